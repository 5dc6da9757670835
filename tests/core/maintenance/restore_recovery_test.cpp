// A restore stopped dead at every step a kill could stop it, then settled by the next start (itself
// stopped dead once, in some cases): the data folder is the old one or the restored one byte for
// byte, the message says which, and nothing is left behind.
#include "core/maintenance/restore.h"
#include "core/maintenance/restore_moves.h"
#include "core/maintenance/restore_recovery.h"
#include "core/maintenance/restore_staging.h"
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

const QString kUndone = QStringLiteral("Восстановление из архива было прервано: файлы папки данных оставлены такими, "
                                       "какими были до него. Повторите восстановление.");
const QString kCompleted = QStringLiteral("Восстановление из архива было прервано: оно завершено при этом запуске, "
                                          "папка данных восстановлена из архива.");
const QString kPutBack = QStringLiteral("Восстановление из архива не удалось, и программа была прервана, пока "
                                        "возвращала прежние файлы папки данных: при этом запуске они возвращены, "
                                        "файлы папки данных такие, какими были до него. Повторите восстановление.");

class RestoreRecoveryTest : public ::testing::Test {
protected:
    const Files before{{"Anketi.dat", QByteArray(1176 * 2, '\1')}, {"WidDoc.txt", "old list"},
                       {"KartIsh.dat", QByteArray(1136, '\1')}, {"Keep.txt", "not archived"}};
    // The archive names the list in other letters: it replaces the file of the data folder. The
    // outgoing card file comes last, so that a failure to move it finds the others in.
    const Files restored{{"Anketi.dat", QByteArray(1176 * 3, '\0')}, {"WidDoc.txt", "new list"},
                         {"Added.txt", "new file"}, {"KartIsh.dat", QByteArray(1136 * 2, '\0')},
                         {"Keep.txt", "not archived"}};

    void SetUp() override
    {
        writeZip(folder.path("b0000001.zip"), {{"Anketi.dat", QByteArray(1176 * 3, '\0')}, {"WIDDOC.TXT", "new list"},
                                               {"Added.txt", "new file"}, {"KartIsh.dat", QByteArray(1136 * 2, '\0')}});
    }
    void TearDown() override { backup::setFaultHook({}); }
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
    // The start: the record settled, the temporary files swept.
    QStringList start() const
    {
        const QStringList said = startrecovery::settle();
        startrecovery::sweep({folder.path("."), folder.path("Baza"), folder.path("Temp")});
        return said;
    }
    // The move of one entry fails (nullptr: none); the put-back of another fails (nullptr: none).
    static void failing(const char* moved, const char* putBack = nullptr)
    {
        backup::setFaultHook([moved, putBack](backup::Step step, const QString& name) {
            return (step == backup::Step::ReplaceFile && moved && name == QLatin1String(moved))
                || (step == backup::Step::PutBack && putBack && name == QLatin1String(putBack));
        });
    }

    TempProgramFolder folder;
};

TEST_F(RestoreRecoveryTest, ARestoreKilledAtAnyStepIsUndoneOrCompletedByTheNextStart)
{
    const QString notCompleted = QStringLiteral("Восстановление из архива было прервано: завершить его не удалось "
                                                "(\"KartIsh.dat\": ошибка устройства): прежние файлы возвращены при "
                                                "этом запуске, файлы папки данных такие, какими были до него. "
                                                "Повторите восстановление.");
    const struct {
        const char* moment;
        const char* failedMove;     // the entry whose move fails before the kill
        const char* failedAtStart;  // the entry whose move fails at the start
        QString said;
        bool done;
    } cases[] = {
        {backup::EntryExtracted, nullptr, nullptr, kUndone, false},  // during extraction: the data folder untouched
        {backup::AllExtracted, nullptr, nullptr, kCompleted, true},  // every entry on disk, none moved
        {backup::EntryMoved, nullptr, nullptr, kCompleted, true},    // between two moves
        {backup::AllMoved, nullptr, nullptr, kCompleted, true},      // after the last move
        // The move of the outgoing card file failed, and the kill came while the others went back.
        {backup::EntryPutBack, "KartIsh.dat", nullptr, kPutBack, false},
        // The start cannot complete it either: it goes back.
        {backup::EntryMoved, nullptr, "KartIsh.dat", notCompleted, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        layOutData();
        failing(c.failedMove);
        ASSERT_TRUE(stoppedAt(c.moment, [this] { restore(); }));
        failing(c.failedAtStart);
        EXPECT_TRUE(QFile::exists(intent::path()));
        EXPECT_EQ(start(), QStringList({c.said}));
        failing(nullptr);
        EXPECT_EQ(data(), c.done ? restored : before);
        EXPECT_EQ(leftovers(), QStringList());
    }
    // Killed while its staging folder went, the restore had ended: nothing to say, nothing left.
    layOutData();
    ASSERT_TRUE(stoppedAt(backup::StagingFileRemoved, [this] { restore(); }));
    EXPECT_EQ(start(), QStringList());
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(leftovers(), QStringList());
    // A restore run to its end leaves nothing to settle.
    layOutData();
    restore();
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(startrecovery::settle(), QStringList());
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(RestoreRecoveryTest, AStartKilledWhileSettlingARestoreGoesOnTheSameWayAtTheNextStart)
{
    const struct {
        const char* restoreKilled;
        const char* failedMove;   // while the restore ran
        const char* startKilled;
        const char* failedAtStart;  // the move that fails at the first start
        QString said;
    } cases[] = {
        {backup::EntryExtracted, nullptr, backup::StagingFileRemoved, nullptr, kUndone},
        {backup::AllExtracted, nullptr, backup::EntryMoved, nullptr, kCompleted},
        {backup::AllMoved, nullptr, backup::StagingFileRemoved, nullptr, kCompleted},
        {backup::EntryPutBack, "KartIsh.dat", backup::EntryPutBack, nullptr, kPutBack},
        {backup::EntryPutBack, "KartIsh.dat", backup::StagingFileRemoved, nullptr, kPutBack},
        // The first start cannot complete it either, and is killed while it puts the files back.
        {backup::AllExtracted, nullptr, backup::EntryPutBack, "KartIsh.dat", kPutBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.restoreKilled) + " / " + c.startKilled);
        layOutData();
        failing(c.failedMove);
        ASSERT_TRUE(stoppedAt(c.restoreKilled, [this] { restore(); }));
        failing(c.failedAtStart);
        ASSERT_TRUE(stoppedAt(c.startKilled, [] { startrecovery::settle(); }));
        failing(nullptr);
        EXPECT_EQ(start(), QStringList({c.said}));
        EXPECT_EQ(data(), c.said == kCompleted ? restored : before);
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(RestoreRecoveryTest, OldFilesARestoreCouldNotPutBackArePutBackByTheNextStart)
{
    layOutData();
    failing("KartIsh.dat", "Anketi.dat");
    EXPECT_THROW(restore(), backup::RestoreNotUndone);
    failing(nullptr);
    EXPECT_NE(data(), before);
    EXPECT_EQ(start(), QStringList({kPutBack}));
    EXPECT_EQ(data(), before);
    EXPECT_EQ(leftovers(), QStringList());

    // Nor can the start: the old card file waits beside the data folder, and the message says where.
    failing("KartIsh.dat", "Anketi.dat");
    EXPECT_THROW(restore(), backup::RestoreNotUndone);
    const QStringList said = start();
    failing(nullptr);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("не удалось вернуть прежние файлы (\"Anketi.dat\": ошибка устройства)")))
        << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(folder.path("Baza.прежние-файлы")))) << said[0].toStdString();
    EXPECT_EQ(folder.bytes("Baza.прежние-файлы/Anketi.dat"), before.at("Anketi.dat"));
}

TEST_F(RestoreRecoveryTest, ARecordThatNamesNoStagingFolderOfOursOrWhatNoBackupHoldsTouchesNothing)
{
    const auto record = [](const QString& staging, const QString& phase, const QStringList& entries) {
        intent::Record r;
        r.command = QStringLiteral("restore");
        r.phase = phase;
        r.pending = staging.contains(QStringLiteral("/old")) ? staging : staging + QStringLiteral("/new");
        for (const QString& e : entries) {
            r.values[QStringLiteral("entry")].append(e);
            r.values[QStringLiteral("target")].append(e);
            r.values[QStringLiteral("replaces")].append(QStringLiteral("1"));
        }
        return r;
    };
    QDir(folder.path({})).mkpath(QStringLiteral("Temp/Baza.~tmp-000000000001~/new"));
    QDir(folder.path({})).mkpath(QStringLiteral("Other.~tmp-000000000001~/new"));
    QDir(folder.path({})).mkpath(QStringLiteral("Baza.~tmp-000000000001~/new"));
    folder.write("Baza.~tmp-000000000001~/new/Anketi.dat", "planted");
    const QString ours = folder.path("Baza.~tmp-000000000001~");
    const struct {
        const char* what;
        intent::Record record;
    } cases[] = {
        {"staging beside another folder", record(folder.path("Temp/Baza.~tmp-000000000001~"), backup::PhaseForward, {"Anketi.dat"})},
        {"staging of another name", record(folder.path("Other.~tmp-000000000001~"), backup::PhaseExtract, {"Anketi.dat"})},
        {"the data folder itself", record(folder.path("Baza"), backup::PhaseExtract, {"Anketi.dat"})},
        {"another folder of the staging folder", record(ours + QStringLiteral("/old"), backup::PhaseExtract, {"Anketi.dat"})},
        {"an entry with a path", record(ours, backup::PhaseForward, {"../Keep.txt"})},
        {"an unknown direction", record(ours, QStringLiteral("sideways"), {"Anketi.dat"})},
        {"no direction", record(ours, QString(), {"Anketi.dat"})},
    };
    layOutData();
    const QStringList folders = QDir(folder.path({})).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        intent::Journal(c.record).keep();
        const QString said = backup::settleRestore(c.record, folder.path("Baza"));
        EXPECT_TRUE(said.contains(QStringLiteral("ни один файл не тронут"))) << c.what << ": " << said.toStdString();
        // The record is not followed, nor lost: it lies aside, named in the message.
        EXPECT_FALSE(QFile::exists(intent::path())) << c.what;
        const QStringList aside = QDir(folder.path({})).entryList({QStringLiteral("Tamrex.jrn.aside-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << c.what;
        EXPECT_TRUE(said.contains(aside[0])) << c.what << ": " << said.toStdString();
        QFile::remove(folder.path(aside[0]));
        EXPECT_EQ(data(), before) << c.what;
        EXPECT_EQ(QDir(folder.path({})).entryList(QDir::Dirs | QDir::NoDotAndDotDot), folders) << c.what;
        EXPECT_EQ(folder.bytes("Baza.~tmp-000000000001~/new/Anketi.dat"), "planted") << c.what;
    }
}

TEST_F(RestoreRecoveryTest, ARestoreIntoADataFolderThatIsALinkStagesBesideTheRealFolder)
{
    // The real data folder lies elsewhere; the program folder's "Baza" is a link to it.
    QTemporaryDir elsewhere;
    const QString real = elsewhere.filePath(QStringLiteral("Real"));
    layOutData();
    ASSERT_TRUE(QDir().rename(folder.path("Baza"), real));
    ASSERT_TRUE(QFile::link(real, folder.path("Baza")));

    QStringList staged;
    ASSERT_TRUE(stoppedAt(backup::AllExtracted, [&] { restore(); }));
    for (const QString& name : QDir(elsewhere.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        staged << name;
    ASSERT_EQ(staged.size(), 2) << staged.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(staged.last().startsWith(QStringLiteral("Real.~tmp-")));
    EXPECT_EQ(start(), QStringList({kCompleted}));
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Real"}));

    for (const auto& [name, bytes] : before)  // through the link
        folder.write(QStringLiteral("Baza/") + name, bytes);
    restore();
    EXPECT_EQ(data(), restored);
    EXPECT_TRUE(QFileInfo(folder.path("Baza")).isSymLink());
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Real"}));
}

}  // namespace
