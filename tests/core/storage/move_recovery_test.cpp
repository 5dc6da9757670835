// A move to the archive, an append under an intent record and the program's temporary files,
// each stopped dead at every moment a kill could stop it, then settled by the next start.
#include "core/maintenance/start_recovery.h"
#include "core/records/anketa_rec.h"
#include "core/storage/atomic_file.h"
#include "core/storage/intent.h"
#include "core/storage/rebuild.h"
#include "core/storage/temp_names.h"

#include "crash_run.h"
#include "filled_cards.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstring>

namespace {

QByteArray cards(std::initializer_list<int> gurNs) { return filledCards(gurNs); }

class MoveRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2, 3, 4}));
        folder.write(QStringLiteral("Baza/ArhAnket.dat"), cards({90}));
        folder.write(QStringLiteral("Temp/RabAnket.dat"), cards({77}));
    }
    // The command as the program runs it, on handles of its own.
    static void moveEvenCardsToTheArchive()
    {
        TypedFile<AnketaRec> main{QStringLiteral("Baza\\Anketi.dat")};
        TypedFile<AnketaRec> archive{QStringLiteral("Baza\\ArhAnket.dat")};
        TypedFile<AnketaRec> scratch{QStringLiteral("Temp\\RabAnket.dat")};
        main.openOrCreate();
        archive.openOrCreate();
        scratch.openOrCreate();
        (void)rebuild::remove(main, [](int, const AnketaRec& r) { return r.GurN % 2 == 1; }, scratch, &archive);
    }
    QStringList leftovers() const { return ::leftovers(folder); }
    void startAgain(const QStringList& expectedMessages)
    {
        EXPECT_EQ(startrecovery::settle(), expectedMessages);
        startrecovery::sweep({folder.path(QStringLiteral(".")), folder.path(QStringLiteral("Baza")),
                              folder.path(QStringLiteral("Temp"))});
        EXPECT_EQ(leftovers(), QStringList());
    }

    TempProgramFolder folder;
};

TEST_F(MoveRecoveryTest, AMoveKilledAtAnyMomentHasHappenedOnceOrNotAtAll)
{
    const QString undone = QStringLiteral("Перенос карточек в архив был прерван: картотека и архив оставлены такими, "
                                          "какими были до него.");
    const struct {
        const char* moment;
        bool moved;
        QStringList messages;
    } cases[] = {
        {rebuild::MovedToArchive, false, {undone}},  // both files hold the even cards at the kill
        {rebuild::Replaced, true, {}},               // the main file was replaced: the move is complete
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        SetUp();
        ASSERT_TRUE(stoppedAt(c.moment, moveEvenCardsToTheArchive));
        EXPECT_TRUE(QFile::exists(intent::path()));
        startAgain(c.messages);
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), c.moved ? cards({1, 3}) : cards({1, 2, 3, 4}));
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ArhAnket.dat")), c.moved ? cards({90, 2, 4}) : cards({90}));
    }
    // Repeated after the undone move, the command moves each card once.
    SetUp();
    ASSERT_TRUE(stoppedAt(rebuild::MovedToArchive, moveEvenCardsToTheArchive));
    startAgain({undone});
    moveEvenCardsToTheArchive();
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ArhAnket.dat")), cards({90, 2, 4}));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(MoveRecoveryTest, AnImportCutOffIsTakenBackWhateverItsRecordsAndAPartialRecordAtTheEnd)
{
    const QString target = folder.path(QStringLiteral("Baza/Anketi.dat"));
    ASSERT_TRUE(stoppedAt("appended", [&] {
        intent::Record record;
        record.command = QStringLiteral("import");
        record.appends.push_back({target, 4 * qint64(sizeof(AnketaRec))});
        intent::Journal journal(record);
        folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2, 3, 4, 5}) + QByteArray(300, 'x'));
        crashpoint::reach("appended");
    }));
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")).size(), 5 * qint64(sizeof(AnketaRec)) + 300);
    startAgain({QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                               "какой была до долива. Повторите долив.")});
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
}

TEST_F(MoveRecoveryTest, TheStartRemovesOnlyTheProgramsOwnTemporaryFiles)
{
    {
        // A replacement killed before its rename leaves its temporary file.
        atomicfile::Replacement out(folder.path(QStringLiteral("Baza/Anketi.dat")), QStringLiteral("перезапись"));
        out.write(cards({9}));
        QFile::copy(out.temporaryPath(), out.temporaryPath() + QStringLiteral("x"));
    }
    folder.write(QStringLiteral("Temp/Kniga1.xlsx.~tmp-abc"), "x");
    folder.write(QStringLiteral("Baza/Anketi.dat.bak"), "keep");  // not the program's: stays
    EXPECT_EQ(leftovers().size(), 2);
    startAgain({});
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat.bak")), QByteArray("keep"));
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
}

TEST_F(MoveRecoveryTest, AnUnreadableIntentRecordIsNamedAndRemoved)
{
    folder.write(QStringLiteral("Tamrex.jrn"), "garbage without an equals sign\n");
    const QStringList messages = startrecovery::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("не удалось прочитать"))) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(intent::path()));
}

}  // namespace
