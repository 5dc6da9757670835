// A restore stopped dead at every step a kill could stop it, then settled by the next start: the
// data folder is the old one or the restored one byte for byte, and nothing is left behind.
#include "core/maintenance/restore.h"
#include "core/maintenance/start_recovery.h"
#include "core/storage/intent.h"
#include "core/storage/temp_names.h"

#include "crash_run.h"
#include "temp_program_folder.h"
#include "zip_fixtures.h"

#include <gtest/gtest.h>

#include <QDir>

#include <map>

namespace {

using Files = std::map<QString, QByteArray>;

class RestoreRecoveryTest : public ::testing::Test {
protected:
    const Files before{{"Anketi.dat", QByteArray(1176 * 2, '\1')}, {"WidDoc.txt", "old list"}, {"Keep.txt", "not archived"}};
    // The archive names the list in other letters: it replaces the file of the data folder.
    const Files restored{{"Anketi.dat", QByteArray(1176 * 3, '\0')}, {"WidDoc.txt", "new list"},
                         {"Added.txt", "new file"}, {"Keep.txt", "not archived"}};

    void SetUp() override
    {
        writeZip(folder.path("b0000001.zip"),
                 {{"Anketi.dat", QByteArray(1176 * 3, '\0')}, {"WIDDOC.TXT", "new list"}, {"Added.txt", "new file"}});
    }
    void layOutData()
    {
        QDir(folder.path("Baza")).removeRecursively();
        QDir(folder.path({})).mkdir(QStringLiteral("Baza"));
        for (const auto& [name, bytes] : before)
            folder.write(QStringLiteral("Baza/") + name, bytes);
    }
    Files data() const
    {
        Files files;
        for (const QString& name : QDir(folder.path("Baza")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            files[name] = folder.bytes(QStringLiteral("Baza/") + name);
        return files;
    }
    QStringList leftovers() const { return ::leftovers(folder); }
    void restore() const { backup::restore(folder.path("b0000001.zip"), folder.path("Baza")); }

    TempProgramFolder folder;
};

TEST_F(RestoreRecoveryTest, ARestoreKilledAtAnyStepIsUndoneOrCompletedByTheNextStart)
{
    const QString undone = QStringLiteral("Восстановление из архива было прервано: файлы папки данных оставлены такими, "
                                          "какими были до него. Повторите восстановление.");
    const QString completed = QStringLiteral("Восстановление из архива было прервано: оно завершено при этом запуске, "
                                             "папка данных восстановлена из архива.");
    const struct {
        const char* moment;
        bool done;
    } cases[] = {
        {backup::EntryExtracted, false},  // during extraction: the data folder is untouched
        {backup::AllExtracted, true},     // every entry on disk, none moved
        {backup::EntryMoved, true},       // between two moves
        {backup::AllMoved, true},         // after the last move
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        layOutData();
        ASSERT_TRUE(stoppedAt(c.moment, [this] { restore(); }));
        EXPECT_TRUE(QFile::exists(intent::path()));
        EXPECT_EQ(startrecovery::settle(), QStringList({c.done ? completed : undone}));
        startrecovery::sweep({folder.path("."), folder.path("Baza"), folder.path("Temp")});
        EXPECT_EQ(data(), c.done ? restored : before);
        EXPECT_EQ(leftovers(), QStringList());
    }
    // A restore run to its end leaves nothing to settle.
    layOutData();
    restore();
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(startrecovery::settle(), QStringList());
    EXPECT_EQ(leftovers(), QStringList());
}

}  // namespace
