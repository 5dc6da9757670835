// A move to the archive, an append under an intent record and the program's temporary files,
// each stopped dead at every moment a kill could stop it, then settled by the next start.
#include "core/maintenance/start_recovery.h"
#include "core/records/anketa_rec.h"
#include "core/storage/atomic_file.h"
#include "core/storage/intent.h"
#include "core/storage/program_folder.h"
#include "core/storage/rebuild.h"
#include "core/storage/temp_names.h"

#include "crash_run.h"
#include "disk_calls.h"
#include "filled_cards.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Card-file bytes for the given GurN values in order; the tests compare files against equal calls,
// so the same list always gives the same bytes.
QByteArray cards(std::initializer_list<int> gurNs) { return filledCards(gurNs); }
// One card's size; starts and lengths in intent records count in it. For example, 4 * kCard is
// where a fifth card begins.
constexpr qint64 kCard = sizeof(AnketaRec);

// Each case starts from card file 1..4, archive 90 and scratch 77. Loops call SetUp again to
// rewrite these three files for every case.
class MoveRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp rewrites only these three files, so anything else a case made stays unless the
        // case removes it.
        folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2, 3, 4}));
        folder.write(QStringLiteral("Baza/ArhAnket.dat"), cards({90}));
        folder.write(QStringLiteral("Temp/RabAnket.dat"), cards({77}));
    }
    // The command as the program runs it, on handles of its own.
    static void moveEvenCardsToTheArchive()
    {
        // The names use backslashes, as the program itself names its files.
        TypedFile<AnketaRec> main{QStringLiteral("Baza\\Anketi.dat")};
        TypedFile<AnketaRec> archive{QStringLiteral("Baza\\ArhAnket.dat")};
        TypedFile<AnketaRec> scratch{QStringLiteral("Temp\\RabAnket.dat")};
        main.openOrCreate();
        archive.openOrCreate();
        // The predicate returns true for odd GurN, so cards 1 and 3 stay in the main file. Cards 2
        // and 4 are expected after 90 in the archive.
        scratch.openOrCreate();
        (void)rebuild::remove(main, [](int, const AnketaRec& r) { return r.GurN % 2 == 1; }, scratch, &archive);
    }
    // An import of card 5 killed once the card is appended, its record left; whether it stopped there.
    bool importCutOffAfterItsAppend()
    {
        // stoppedAt runs the body until crashpoint::reach names the given moment and reports
        // whether it stopped there. The Journal is still alive at that point, so its record stays
        // as a kill would leave it.
        return stoppedAt("appended", [this] {
            intent::Record record;
            record.command = QStringLiteral("import");
            // The card file's length before the append is four cards, and the most the import may
            // add is one card.
            record.appends.push_back({folder.path(QStringLiteral("Baza/Anketi.dat")), 4 * kCard, kCard});
            intent::Journal journal(record);
            folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2, 3, 4, 5}));
            // Nothing after this point runs; the card file holds five cards and the record still
            // stands.
            crashpoint::reach("appended");
        });
    }
    // Passes this test's folder to the free function of the same name.
    QStringList leftovers() const { return ::leftovers(folder); }
    // A next start as the program runs it. It settles the intent record and checks its messages,
    // then sweeps the program's folders for temporary files. Afterwards nothing may be left.
    void startAgain(const QStringList& expectedMessages)
    {
        EXPECT_EQ(startrecovery::settle(), expectedMessages);
        startrecovery::sweep(startrecovery::ownFolders());
        EXPECT_EQ(leftovers(), QStringList());
    }

    // The program folder that the code under test resolves its paths in, for the life of the test.
    TempProgramFolder folder;
};

// The move is stopped at each named moment. Killed before the main file is replaced, it is undone;
// killed after, it is completed. The start says which.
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
        // the main file was replaced: the move is complete, and the start says so
        {rebuild::Replaced, true, {QStringLiteral("Перенос карточек в архив был прерван, когда картотека уже была "
                                                  "записана: перенос завершён, перенесённые карточки лежат в архиве.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        // The fixture ran SetUp once before the body; running it again restores the layout that
        // the previous case changed.
        SetUp();
        ASSERT_TRUE(stoppedAt(c.moment, moveEvenCardsToTheArchive));
        // The record must outlive the kill, or the start would have nothing to settle.
        EXPECT_TRUE(QFile::exists(intent::path()));
        startAgain(c.messages);
        // Undone means cards 1..4 and an archive of 90 alone. Completed means 1 and 3, and an
        // archive of 90, 2, 4.
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), c.moved ? cards({1, 3}) : cards({1, 2, 3, 4}));
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ArhAnket.dat")), c.moved ? cards({90, 2, 4}) : cards({90}));
    }
    // Repeated after the undone move, the command moves each card once.
    SetUp();
    // Undo the killed move, then run it to its end. The archive gains 2 and 4 exactly once, so the
    // undo removed what the killed run had appended.
    ASSERT_TRUE(stoppedAt(rebuild::MovedToArchive, moveEvenCardsToTheArchive));
    startAgain({undone});
    moveEvenCardsToTheArchive();
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ArhAnket.dat")), cards({90, 2, 4}));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(MoveRecoveryTest, AnImportCutOffIsTakenBackWhateverItsRecordsAndAPartialRecordAtTheEnd)
{
    // The record below allows up to two cards after the first four. The file gets five cards and
    // 300 stray bytes, as a write cut off midway would leave.
    const QString target = folder.path(QStringLiteral("Baza/Anketi.dat"));
    ASSERT_TRUE(stoppedAt("appended", [&] {
        intent::Record record;
        record.command = QStringLiteral("import");
        record.appends.push_back({target, 4 * qint64(sizeof(AnketaRec)), 2 * qint64(sizeof(AnketaRec))});
        intent::Journal journal(record);
        folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2, 3, 4, 5}) + QByteArray(300, 'x'));
        crashpoint::reach("appended");
    }));
    // The partial tail is on disk before the start, so the cut-back has to remove it along with
    // the fifth card.
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")).size(), 5 * qint64(sizeof(AnketaRec)) + 300);
    startAgain({QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                               "какой была до долива. Повторите долив.")});
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
}

// A real Replacement supplies the temporary-name form. Other names test which look-alikes the
// sweep must spare.
TEST_F(MoveRecoveryTest, TheStartRemovesOnlyTheProgramsOwnTemporaryFiles)
{
    QString made;
    {
        // A replacement killed before its rename leaves its temporary file.
        atomicfile::Replacement out(folder.path(QStringLiteral("Baza/Anketi.dat")), QStringLiteral("перезапись"));
        out.write(cards({9}));
        made = QFileInfo(out.temporaryPath()).fileName();
        // A copy of its temporary file under the same name in Baza is what the sweep is expected
        // to remove.
        QFile::copy(out.temporaryPath(), folder.path(QStringLiteral("Baza/") + made));
    }
    // Names the program owns end in '.~tmp-', twelve lowercase letters or digits, and '~'. In
    // Backup, such a name may carry one more extension. Names that are shorter, longer,
    // unterminated, trailed by anything, or outside Backup with an extension are kept.
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {"Temp/Kniga1.xlsx.~tmp-00000000abcd~", true},
        {"Baza.~tmp-0000001z141z~", true},             // a restore's staging folder
        {"REPORT/Otchet.doc.~tmp-zzzzzzzzzzzz~", true},
        {"Backup/b0000002.zip.~tmp-00000000005d~.tfj78f", true},   // the archive library's file beside a backup's
        {"b0000002.zip.~tmp-00000000005d~.tfj78f", false},  // a person's look-alike outside the backup folder
        {"Temp/notes.~tmp-00000000abcd~.backup", false},
        {"Temp/notes.~tmp-00000000abcd~\n", false},
        {"Baza/Anketi.dat.bak", false},
        {"Temp/notes.~tmp-", false},
        {"Temp/notes.~tmp-ABC", false},
        {"Temp/notes.~tmp-abc.bak", false},
        {"Temp/notes.~tmp-abc def", false},
        {"Temp/notes.~tmp-12345678", false},
        {"Temp/letter.~tmp-draft", false},      // a person's names, which the old form took
        {"Temp/notes.~tmp-2024.backup", false},
        {"Temp/notes.~tmp-0000000000abc~", false},  // longer than the program writes
        {"Temp/notes.~tmp-00000000abc~", false},
        {"Temp/notes.~tmp-00000000abcd", false},
        {"Temp/.~tmp-abc", false},
        {"Baza/Anketi.dat.~tmp-abc-copy", false},
    };
    // Each file holds one byte, so only its name decides whether it goes.
    for (const auto& c : cases)
        folder.write(QString::fromUtf8(c.name), "x");
    // No intent record lies in the folder, so the start has nothing to say and only the sweep
    // acts.
    startAgain({});
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(folder.path(QString::fromUtf8(c.name))), !c.ours) << c.name;
    // The copied temporary file goes, and the card file it would have replaced keeps cards 1..4.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Baza/") + made)));
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
}

TEST_F(MoveRecoveryTest, TheStartSweepsEveryFolderTheProgramWritesIn)
{
    // Eleven newlines put a path ending in Arhivy on the file's twelfth line. ownFolders must
    // still list Arhivy, resolved in the program folder, with the fixed folders and the root.
    folder.write(QStringLiteral("NoKor.ozt"), QByteArray("\n").repeated(11) + "c:\\Tamrex\\Arhivy\n");
    const QStringList folders = startrecovery::ownFolders();
    for (const char* name : {"Baza", "Temp", "REPORT", "WhodWord", "Otveti", "Arhivy"})
        EXPECT_TRUE(folders.contains(programfolder::resolve(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(folders.contains(programfolder::root()));
}

// What a restore's recovery may take for its staging folder, and nothing else.
TEST_F(MoveRecoveryTest, AStagingFolderIsAFolderOfTheProgramsFormBesideTheDataFolder)
{
    QTemporaryDir disk;  // the data folder's real place when it is a link
    QDir(disk.path()).mkdir(QStringLiteral("Baza"));
    // A staging name sits beside the data folder's real place and is built from the real folder's
    // name. Beside a linked data folder, a name built from the link's name does not count.
    QDir(disk.path()).mkdir(QStringLiteral("Baza.~tmp-0000000000k2~"));
    QFile::link(disk.path() + QStringLiteral("/Baza"), folder.path(QStringLiteral("Linked")));
    QDir(disk.path()).mkdir(QStringLiteral("Linked.~tmp-0000000000k3~"));
    const QDir root(folder.path(QStringLiteral(".")));
    // An upper-case twin of the k1 staging folder, which must not count.
    root.mkdir(QStringLiteral("Baza.~tmp-0000000000k1~"));
    root.mkdir(QStringLiteral("Baza.~tmp-0000000000K1~"));
    // A k1 staging name inside Temp, a plain file and a link to k1 each fail the test for a
    // staging folder.
    root.mkdir(QStringLiteral("Temp/Baza.~tmp-0000000000k1~"));
    folder.write(QStringLiteral("Baza.~tmp-0000000000f1~"), "a file");
    QFile::link(folder.path(QStringLiteral("Baza.~tmp-0000000000k1~")), folder.path(QStringLiteral("Baza.~tmp-0000000000l1~")));
    // The last row asks about k1 for data folder Temp; a staging folder belongs only to the data
    // folder whose name it carries.
    const struct {
        QString folder;
        QString data;
        bool staging;
    } cases[] = {
        {folder.path(QStringLiteral("Baza.~tmp-0000000000k1~")), folder.path(QStringLiteral("Baza")), true},
        {disk.path() + QStringLiteral("/Baza.~tmp-0000000000k2~"), folder.path(QStringLiteral("Linked")), true},
        {disk.path() + QStringLiteral("/Linked.~tmp-0000000000k3~"), folder.path(QStringLiteral("Linked")), false},
        {folder.path(QStringLiteral("Baza.~tmp-0000000000K1~")), folder.path(QStringLiteral("Baza")), false},
        {folder.path(QStringLiteral("Temp/Baza.~tmp-0000000000k1~")), folder.path(QStringLiteral("Baza")), false},
        {folder.path(QStringLiteral("Baza.~tmp-0000000000f1~")), folder.path(QStringLiteral("Baza")), false},
        {folder.path(QStringLiteral("Baza.~tmp-0000000000l1~")), folder.path(QStringLiteral("Baza")), false},
        {folder.path(QStringLiteral("Baza.~tmp-0000000000k1~")), folder.path(QStringLiteral("Temp")), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tempnames::isStagingFolder(c.folder, c.data), c.staging) << c.folder.toStdString();
}

// Appends a sum= line holding the SHA-256 hex of the text before it, so a crafted record's
// checksum matches its own text.
QByteArray signedRecord(const QByteArray& text)
{
    return text + "sum=" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
}

// The record the program writes for `record` as the files now stand (then removed again).
QByteArray written(const intent::Record& record)
{
    // keep() leaves the record on disk when the temporary Journal is destroyed. It is then read
    // back and removed, so later steps start with no record.
    intent::Journal(record).keep();
    QFile file(intent::path());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.remove();
    return bytes;
}

// The record's text with `from` replaced by `to`: signed again, or with its old checksum.
QByteArray changed(const QByteArray& record, const QByteArray& from, const QByteArray& to, bool signAgain = true)
{
    // Everything before the last sum= is the signed text; from there on is the old checksum line.
    const qsizetype sum = record.lastIndexOf("sum=");
    QByteArray text = record.left(sum);
    // A pattern missing from the record would leave it unchanged and its case would prove nothing,
    // so the absence fails the test.
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    text.replace(from, to);
    // Without re-signing, the old checksum stays; one digit changed in a length then no longer
    // matches it.
    return signAgain ? signedRecord(text) : text + record.mid(sum);
}

// Records the start must not act on, crafted, damaged, or written for files that have changed
// since: each is set aside whole under the name the message gives, and every file stays as it is.
TEST_F(MoveRecoveryTest, ARecordThatDoesNotProveItselfIsSetAsideAndNothingIsTouched)
{
    // A copy of the card file outside the program folder. An absolute path to it must be refused
    // although a real card file lies there.
    QTemporaryDir outside;
    const QString stray = outside.path() + QStringLiteral("/Anketi.dat");
    QFile::copy(folder.path(QStringLiteral("Baza/Anketi.dat")), stray);
    // From Baza, two '..' steps reach the program folder's parent, then a sibling named like the
    // outside folder.
    const QString climbing = QStringLiteral("Baza/../../%1/Anketi.dat").arg(QFileInfo(outside.path()).fileName());
    // Makes that sibling folder, so the climbing path leads into a folder that exists.
    QDir(folder.path(QStringLiteral("."))).mkdir(QStringLiteral("../") + QFileInfo(outside.path()).fileName());
    // A temporary file of the program's form beside the card file; the move record names it as
    // pending.
    const QString pending = folder.path(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~"));
    folder.write(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~"), cards({1}));

    // Genuine records of an import of two cards and of a move not yet committed, written for
    // the files as the fixture lays them out.
    intent::Record import;
    import.command = QStringLiteral("import");
    import.appends.push_back({folder.path(QStringLiteral("Baza/Anketi.dat")), 4 * kCard, 2 * kCard});
    // The archive was one card long and may grow to four; the card file's replacement waits in the
    // pending file.
    intent::Record move;
    move.command = QStringLiteral("move");
    move.appends.push_back({folder.path(QStringLiteral("Baza/ArhAnket.dat")), kCard, 4 * kCard});
    move.pending = pending;
    // A cut-off between its passes: the files it has yet to change as it found them, or absent.
    intent::Record cutOff;
    // Recorded between passes: the card file is present and KartIsh.dat is not, which the record
    // writes as absent=.
    cutOff.command = QStringLiteral("cut-off");
    cutOff.phase = QStringLiteral("outgoing");
    cutOff.found = {folder.path(QStringLiteral("Baza/Anketi.dat")), folder.path(QStringLiteral("Baza/KartIsh.dat"))};
    // Each record's prints are taken of the files as they stand now, the fixture layout.
    const QByteArray importRecord = written(import);
    const QByteArray moveRecord = written(move);
    const QByteArray cutOffRecord = written(cutOff);
    // The same for a card file longer than the two windows its print covers at either end, and that
    // file changed only in the last window before the length the record names.
    const QByteArray longCards = cards({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The file outruns both windows, so a change outside them is caught only by the window ending
    // at the named length.
    ASSERT_GT(longCards.size(), 8192);
    folder.write(QStringLiteral("Baza/Anketi.dat"), longCards);
    intent::Record longImport = import;
    // The length before the import becomes ten cards, so the import starts at the end of
    // longCards.
    longImport.appends[0].length = longCards.size();
    const QByteArray longImportRecord = written(longImport);
    // The move record is written again while the card file is long, so its prints are of the long
    // file.
    const QByteArray longMoveRecord = written(move);
    QByteArray longChanged = longCards;
    // Flipping the low bit of the byte 100 from the end changes content but not length.
    longChanged[longCards.size() - 100] = char(longChanged[longCards.size() - 100] ^ 1);
    // Back to the four-card layout before the cases run.
    SetUp();
    // Lengths as decimal text, used to find four cards' length in a signed record and change it to
    // one byte more.
    const QByteArray lengthBefore = QByteArray::number(4 * kCard);
    const QByteArray nearLength = QByteArray::number(4 * kCard + 1);

    const auto keep = [] {};
    // Returns a deferred write of the given file, run per case after the fixture is reset.
    const auto rewrite = [this](const char* file, const QByteArray& bytes) {
        return [this, file, bytes] { folder.write(QString::fromUtf8(file), bytes); };
    };
    const struct {
        const char* what;
        QByteArray record;
        std::function<void()> after;  // what happened to the files after the record was written
        const char* reason;
    } cases[] = {
        {"a move that would delete the card file", "command=move\npending=Baza/Anketi.dat\nappend=0 0 Baza/ArhAnket.dat\n",
         keep, "запись повреждена"},
        {"an import that would empty the card file", "command=import\nappend=0 0 Baza/Anketi.dat\n", keep,
         "запись повреждена"},
        {"an import record with one digit changed, its checksum kept",
         changed(importRecord, "append=" + lengthBefore, "append=" + nearLength, false), keep, "запись повреждена"},
        {"a move record with one digit changed, its checksum kept",
         changed(moveRecord, "append=" + QByteArray::number(kCard), "append=" + QByteArray::number(kCard - 1), false),
         keep, "запись повреждена"},
        {"a checksum but no prints of the files",
         signedRecord("command=import\ndata=Baza\nappend=0 100000 " + QByteArray(64, '0') + ' ' + QByteArray(64, '0')
                      + " Baza/Anketi.dat\n"),
         keep, "не тот"},
        {"a pending name that is no temporary file",
         changed(moveRecord, "pending=Baza/Anketi.dat.~tmp-000000000abc~", "pending=Baza/Anketi.dat"), keep, "не временный файл"},
        {"an absolute path outside the program folder", changed(importRecord, " Baza/Anketi.dat", ' ' + stray.toUtf8()),
         keep, "не файл записей"},
        {"a path that climbs out", changed(importRecord, " Baza/Anketi.dat", ' ' + climbing.toUtf8()), keep,
         "не файл записей"},
        {"a temporary file the record did not see made", changed(moveRecord, "seen=1\n", ""), keep, "не тот"},
        {"an append to a file of the data folder of another suffix",
         changed(importRecord, " Baza/Anketi.dat", " Baza/Anketi.txt"), rewrite("Baza/Anketi.txt", cards({1, 2, 3, 4})),
         "не файл записей"},
        {"a file found outside the data folder", changed(cutOffRecord, " Baza/Anketi.dat", ' ' + stray.toUtf8()), keep,
         "не файл записей"},
        {"a file absent outside the data folder",
         changed(cutOffRecord, "absent=Baza/KartIsh.dat", "absent=" + outside.path().toUtf8() + "/KartIsh.dat"), keep,
         "не файл записей"},
        {"a record written for another data folder", changed(importRecord, "data=Baza\n", "data=Temp\n"), keep, "не тот"},
        {"a card file shortened in place below the import's start", importRecord,
         rewrite("Baza/Anketi.dat", cards({1, 2, 3})), "не тот"},
        {"a card file grown by more than the import appends", importRecord,
         rewrite("Baza/Anketi.dat", cards({1, 2, 3, 4, 5, 6, 7})), "не тот"},
        {"a card file of another content, the import's length", importRecord,
         rewrite("Baza/Anketi.dat", cards({9, 2, 3, 4, 5})), "не тот"},
        {"an archive shortened in place below the move's start", moveRecord, rewrite("Baza/ArhAnket.dat", {}), "не тот"},
        {"the move's card file shortened in place", moveRecord, rewrite("Baza/Anketi.dat", cards({1, 2, 3})), "не тот"},
        {"a long card file changed near the import's start only", longImportRecord,
         rewrite("Baza/Anketi.dat", longChanged + cards({11})), "не тот"},
        {"the move's long card file changed near its end only", longMoveRecord, rewrite("Baza/Anketi.dat", longChanged),
         "не тот"},
        {"the move's temporary file vanished and the card file is no longer the one it found", moveRecord,
         [&] {
             // No pending file is left, and the card file holds only 1 and 3. The record cannot be
             // matched against either, so it is set aside.
             QFile::remove(pending);
             folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 3}));
         },
         "не тот"},
    };
    // Snapshot of the card file, the archive, the pending file and the outside copy, compared
    // before and after the start.
    const auto files = [&] {
        QFile outsideFile(stray);
        outsideFile.open(QIODevice::ReadOnly);
        return QList<QByteArray>{folder.bytes(QStringLiteral("Baza/Anketi.dat")),
                                 folder.bytes(QStringLiteral("Baza/ArhAnket.dat")),
                                 folder.bytes(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~")), outsideFile.readAll()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture and the pending file are restored for each case, because a case may have
        // removed or rewritten them.
        SetUp();
        folder.write(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~"), cards({1}));
        // The change comes before the record is placed, as if the files had changed after the
        // command wrote it.
        c.after();
        const auto before = files();
        folder.write(QStringLiteral("Tamrex.jrn"), c.record);
        // A cause set before the start; the record written after this case must not carry it.
        intent::stoppedBy(QStringLiteral("прежняя причина"));
        QStringList messages;
        {
            // DiskCalls notes each disk call while it lives; built without a predicate, it makes
            // none fail.
            const DiskCalls disk;
            messages = startrecovery::settle();
            // The record moved aside stays aside after a power cut: its folder is synced after the rename.
            const auto& calls = disk.all();
            // The rename to the aside name must be followed later by a folder sync, or a power cut
            // could leave the record under its old name.
            const auto renamed = std::find_if(calls.begin(), calls.end(), [](const DiskCalls::Call& call) {
                return call.what == DiskCalls::What::Rename && call.file.startsWith(QLatin1String("Tamrex.jrn.aside-"));
            });
            ASSERT_NE(renamed, calls.end());
            EXPECT_TRUE(std::any_of(renamed, calls.end(),
                                    [](const DiskCalls::Call& call) { return call.what == DiskCalls::What::SyncFolder; }));
        }
        // One message, naming this case's reason and saying that nothing was done.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("ничего не сделано, файлы программы не тронуты")));
        // Every file, inside and outside the program folder, is byte for byte as before the start.
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(QFileInfo::exists(intent::path()));
        // Exactly one record lies aside. The message gives its native path, and it holds the
        // record's bytes unchanged.
        const QStringList aside = QDir(folder.path(QStringLiteral("."))).entryList({QStringLiteral("Tamrex.jrn.*")});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(folder.path(aside[0])))) << messages[0].toStdString();
        EXPECT_EQ(folder.bytes(aside[0]), c.record);
        // Removing it keeps the next case's count of set-aside records at one.
        QFile::remove(folder.path(aside[0]));
        // What stopped the record set aside is not said of the next one.
        folder.write(QStringLiteral("Tamrex.jrn"), "command=move\n");
        EXPECT_FALSE(intent::standing().contains(QStringLiteral("прежняя причина"))) << intent::standing().toStdString();
        QFile::remove(intent::path());
    }
    // The genuine records themselves are obeyed.
    SetUp();
    // The genuine import record, with the card file grown by one card, is obeyed and the file is
    // cut back to four cards.
    folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2, 3, 4, 5}));
    folder.write(QStringLiteral("Tamrex.jrn"), importRecord);
    EXPECT_EQ(startrecovery::settle().size(), 1);
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
    SetUp();
    // The long record is obeyed too: card 11 goes and the ten cards remain.
    folder.write(QStringLiteral("Baza/Anketi.dat"), longCards + cards({11}));
    folder.write(QStringLiteral("Tamrex.jrn"), longImportRecord);
    EXPECT_EQ(startrecovery::settle().size(), 1);
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), longCards);
}

TEST_F(MoveRecoveryTest, ARecordOfAnotherFileOfTheSameNameIsNotObeyed)
{
    // The real record of an import, then another file put in the card file's place.
    ASSERT_TRUE(stoppedAt("appended", [&] {
        // The record's prints are of the four-card file; another file is then renamed into that
        // name.
        intent::Record record;
        record.command = QStringLiteral("import");
        // Only the length before the append is given; the entry's other values keep their
        // defaults.
        record.appends.push_back({folder.path(QStringLiteral("Baza/Anketi.dat")), 4 * qint64(sizeof(AnketaRec))});
        intent::Journal journal(record);
        folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2, 3, 4, 5}));
        crashpoint::reach("appended");
    }));
    folder.write(QStringLiteral("Baza/other.dat"), cards({5, 6, 7, 8, 9}));
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("Baza/Anketi.dat"))));
    ASSERT_TRUE(QFile::rename(folder.path(QStringLiteral("Baza/other.dat")), folder.path(QStringLiteral("Baza/Anketi.dat"))));
    // The new file's content differs from the prints, so the start leaves it as it is and says so.
    const QStringList messages = startrecovery::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("не тот, что был, когда команда начиналась"))) << messages[0].toStdString();
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({5, 6, 7, 8, 9}));
}

TEST_F(MoveRecoveryTest, AnImportIntoAnEmptyCardFileIsStillUndone)
{
    // An empty card file gives a record whose start is 0; the import must still be undone down to
    // nothing.
    folder.write(QStringLiteral("Baza/Anketi.dat"), {});
    ASSERT_TRUE(stoppedAt("appended", [&] {
        intent::Record record;
        record.command = QStringLiteral("import");
        record.appends.push_back({folder.path(QStringLiteral("Baza/Anketi.dat")), 0, 2 * qint64(sizeof(AnketaRec))});
        intent::Journal journal(record);
        QFile file(folder.path(QStringLiteral("Baza/Anketi.dat")));
        file.open(QIODevice::Append);
        file.write(cards({1, 2}));
        file.close();
        crashpoint::reach("appended");
    }));
    // The record written by the program really holds a zero start.
    EXPECT_TRUE(folder.bytes(QStringLiteral("Tamrex.jrn")).contains("append=0 "));
    startAgain({QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                               "какой была до долива. Повторите долив.")});
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), QByteArray());
}

TEST_F(MoveRecoveryTest, AnUnreadableIntentRecordIsNamedAndSetAside)
{
    // A line with no '=' cannot be read, so the start reports the record damaged and renames it
    // with an aside- suffix.
    folder.write(QStringLiteral("Tamrex.jrn"), "garbage without an equals sign\n");
    const QStringList messages = startrecovery::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("запись повреждена"))) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(intent::path()));
    EXPECT_EQ(QDir(folder.path(QStringLiteral("."))).entryList({QStringLiteral("Tamrex.jrn.aside-*")}).size(), 1);
}

TEST_F(MoveRecoveryTest, AFolderInTheRecordsPlaceIsSetAsideAndCommandsWorkAgain)
{
    // A directory under the record's name is moved aside, so a second start finds nothing and
    // commands can write records again.
    ASSERT_TRUE(QDir(folder.path(QStringLiteral("."))).mkdir(QStringLiteral("Tamrex.jrn")));
    const QStringList messages = startrecovery::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("лежит не файл"))) << messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(intent::path()));
    EXPECT_EQ(startrecovery::settle(), QStringList());
    moveEvenCardsToTheArchive();
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ArhAnket.dat")), cards({90, 2, 4}));
}

}  // namespace

namespace {

// What a reboot may do to the files of a program folder: the same content under other device
// and inode numbers (a disk mounted again through another device, a FAT disk numbering anew).
void renumber(const QString& folder)
{
    // Each file is copied, the original removed and the copy renamed to its name. Content and name
    // stay; device and inode numbers may change. Subfolders are not touched.
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        const QString copy = file.absoluteFilePath() + QStringLiteral(".copy");
        ASSERT_TRUE(QFile::copy(file.absoluteFilePath(), copy));
        ASSERT_TRUE(QFile::remove(file.absoluteFilePath()));
        ASSERT_TRUE(QFile::rename(copy, file.absoluteFilePath()));
    }
}

}  // namespace

// Renumbering must not stop the start from matching the files its record names, for either moment
// of a move or for an import.
TEST_F(MoveRecoveryTest, ACommandCutOffByAPowerCutIsSettledAfterARebootThatNumbersTheFilesAnew)
{
    const QString undone = QStringLiteral("Перенос карточек в архив был прерван: картотека и архив оставлены такими, "
                                          "какими были до него.");
    const QString complete = QStringLiteral("Перенос карточек в архив был прерван, когда картотека уже была записана: "
                                            "перенос завершён, перенесённые карточки лежат в архиве.");
    for (const auto& [moment, moved] : {std::pair{rebuild::MovedToArchive, false}, std::pair{rebuild::Replaced, true}}) {
        SCOPED_TRACE(moment);
        SetUp();
        ASSERT_TRUE(stoppedAt(moment, moveEvenCardsToTheArchive));
        renumber(folder.path(QStringLiteral("Baza")));
        startAgain({moved ? complete : undone});
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), moved ? cards({1, 3}) : cards({1, 2, 3, 4}));
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ArhAnket.dat")), moved ? cards({90, 2, 4}) : cards({90}));
    }
    // An import the same.
    SetUp();
    ASSERT_TRUE(importCutOffAfterItsAppend());
    renumber(folder.path(QStringLiteral("Baza")));
    // The root is renumbered too, and the record's own file goes with it.
    renumber(folder.path(QStringLiteral(".")));
    startAgain({QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                               "какой была до долива. Повторите долив.")});
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
}

TEST_F(MoveRecoveryTest, AMoveWhoseTemporaryFileVanishedBeforeItsRenameIsUndoneAndSaysSo)
{
    ASSERT_TRUE(stoppedAt(rebuild::MovedToArchive, moveEvenCardsToTheArchive));
    // One temporary file for the card file exists at the kill. Once it is removed, the start can
    // judge only by the unchanged card file.
    const QStringList temporary = QDir(folder.path(QStringLiteral("Baza"))).entryList({QStringLiteral("Anketi.dat.~tmp-*")});
    ASSERT_EQ(temporary.size(), 1);
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("Baza/") + temporary[0])));
    startAgain({QStringLiteral("Перенос карточек в архив был прерван до записи картотеки, и её временный файл пропал, "
                               "но картотека та же, что до переноса: картотека и архив оставлены такими, какими были "
                               "до него.")});
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ArhAnket.dat")), cards({90}));
}

// A damaged record cannot say what its command left: while it lies set aside, the staging
// folders beside the data folder and the temporary files in it stay, and each start names them.
TEST_F(MoveRecoveryTest, WhileARecordIsSetAsideTheStartKeepsWhatItsCommandMayHaveLeft)
{
    const QDir root(folder.path(QStringLiteral(".")));
    // A staging folder with an old card file inside, a temporary card file, a temporary file in
    // Temp, and a damaged restore record.
    root.mkpath(QStringLiteral("Baza.~tmp-0000000000k1~/old"));
    folder.write(QStringLiteral("Baza.~tmp-0000000000k1~/old/Anketi.dat"), cards({5, 6}));
    folder.write(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~"), cards({1}));
    folder.write(QStringLiteral("Temp/Kniga1.xlsx.~tmp-000000000abc~"), "x");
    folder.write(QStringLiteral("Tamrex.jrn"), "command=restore\ndamaged\n");
    // The staging folder and the data folder's temporary file must each be named in quotes; the
    // Temp file is not among them and may go.
    const QStringList kept{QDir::toNativeSeparators(folder.path(QStringLiteral("Baza.~tmp-0000000000k1~"))),
                           QDir::toNativeSeparators(folder.path(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~")))};
    const auto names = [&](const QString& message) {
        for (const QString& entry : kept)
            EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(entry))) << message.toStdString();
    };
    QStringList messages = startrecovery::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("запись повреждена")));
    names(messages[0]);
    startrecovery::sweep(startrecovery::ownFolders());
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza.~tmp-0000000000k1~/old/Anketi.dat")), cards({5, 6}));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Temp/Kniga1.xlsx.~tmp-000000000abc~"))));
    // The next start keeps them too, and says so again.
    messages = startrecovery::settle();
    ASSERT_EQ(messages.size(), 1);
    names(messages[0]);
    startrecovery::sweep(startrecovery::ownFolders());
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza.~tmp-0000000000k1~/old/Anketi.dat")), cards({5, 6}));
    // Once the person has removed the record set aside, they go.
    for (const QString& aside : intent::setAsideRecords())
        QFile::remove(aside);
    startAgain({});
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Baza.~tmp-0000000000k1~"))));
}

// The start's cut-back and the record's removal are on disk before the start goes on; a removal
// that cannot be made, or not made durable, is said, and the record is checked again by the next
// start.
TEST_F(MoveRecoveryTest, TheCutBackAndTheRecordsRemovalAreSyncedAndAFailureIsSaid)
{
    using What = DiskCalls::What;
    // Disk calls carry only a file name, so the root and the record are matched by their last path
    // part.
    const QString root = QDir(folder.path(QStringLiteral("."))).absolutePath();
    const QString rootName = QFileInfo(root).fileName();
    const QString recordName = QFileInfo(intent::path()).fileName();
    const struct {
        const char* what;
        std::optional<What> failing;  // on the record or its folder
        const char* said;
    } cases[] = {
        {"nothing fails", std::nullopt, nullptr},
        {"the folder's sync fails", What::SyncFolder, "не удалось записать на диск"},
        {"the removal fails", What::Remove, "не удалось удалить"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(importCutOffAfterItsAppend());
        QStringList messages;
        {
            // The chosen kind of call fails only on the root or the record. With no kind chosen,
            // nullopt equals no call and nothing fails.
            DiskCalls calls([&](const DiskCalls::Call& call) {
                return call.what == c.failing && (call.file == rootName || call.file == recordName);
            });
            messages = startrecovery::settle();
            ASSERT_EQ(messages.size(), 1);
            // The card file is first resized, then synced.
            EXPECT_EQ(calls.of(QStringLiteral("Anketi.dat")), (std::vector<What>{What::Resize, What::Sync}));
            EXPECT_EQ(calls.of(recordName), std::vector<What>{What::Remove});
            // A failed removal leaves nothing to sync, so the root is synced only when the removal
            // went through.
            EXPECT_EQ(calls.of(rootName), c.failing == What::Remove ? std::vector<What>{} : std::vector<What>{What::SyncFolder});
        }
        // Either failure adds that the next start will check the record again; success adds
        // nothing.
        EXPECT_EQ(messages[0].contains(QStringLiteral("следующий запуск программы проверит её снова")), c.said != nullptr)
            << messages[0].toStdString();
        if (c.said) {
            EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.said))) << messages[0].toStdString();
        }
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
        // A record whose removal failed stays, and the next start, with nothing left to cut back, removes it.
        EXPECT_EQ(QFileInfo::exists(intent::path()), c.failing == What::Remove);
        // After a failed removal the record stays; the next start finds four cards already and
        // only removes it, giving one message.
        EXPECT_EQ(startrecovery::settle().size(), c.failing == What::Remove ? 1 : 0);
        EXPECT_FALSE(QFileInfo::exists(intent::path()));
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
    }
}

// A data folder copied from the old system keeps its names in capitals: the start knows its card
// files as record files all the same, and settles a move of theirs.
TEST_F(MoveRecoveryTest, AMoveOnCardFilesNamedInCapitalsIsSettledToo)
{
    const QString undone = QStringLiteral("Перенос карточек в архив был прерван: картотека и архив оставлены такими, "
                                          "какими были до него.");
    for (const auto& [moment, moved] : {std::pair{rebuild::MovedToArchive, false}, std::pair{rebuild::Replaced, true}}) {
        SCOPED_TRACE(moment);
        SetUp();
        // Upper-case names, as a data folder copied from the old system has them, must still be
        // known as card files.
        for (const char* name : {"Anketi.dat", "ArhAnket.dat"})
            ASSERT_TRUE(QFile::rename(folder.path(QStringLiteral("Baza/") + QLatin1String(name)),
                                      folder.path(QStringLiteral("Baza/") + QString::fromLatin1(name).toUpper())));
        ASSERT_TRUE(stoppedAt(moment, moveEvenCardsToTheArchive));
        const QStringList said = startrecovery::settle();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(moved ? said[0].contains(QStringLiteral("перенос завершён")) : said[0] == undone) << said[0].toStdString();
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ANKETI.DAT")), moved ? cards({1, 3}) : cards({1, 2, 3, 4}));
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/ARHANKET.DAT")), moved ? cards({90, 2, 4}) : cards({90}));
        // SetUp writes lower-case names, so the capitalised files are removed to keep both
        // spellings from lying side by side.
        QFile::remove(folder.path(QStringLiteral("Baza/ANKETI.DAT")));
        QFile::remove(folder.path(QStringLiteral("Baza/ARHANKET.DAT")));
    }
}

// A record the start cannot move aside stays where it is, and the start says so rather than name
// a place it does not lie in; commands that would write a record are refused, naming why.
TEST_F(MoveRecoveryTest, ARecordThatCannotBeSetAsideIsSaidToStay)
{
    folder.write(QStringLiteral("Tamrex.jrn"), "command=move\ndamaged\n");
    QStringList said;
    {
        // Only the rename to the aside name fails, so the record stays under its own name.
        const DiskCalls disk([](const DiskCalls::Call& c) {
            return c.what == DiskCalls::What::Rename && c.file.startsWith(QLatin1String("Tamrex.jrn.aside"));
        });
        said = startrecovery::settle();
    }
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("не удалось убрать в сторону"))) << said[0].toStdString();
    // The message must not claim that the record was moved aside.
    EXPECT_FALSE(said[0].contains(QStringLiteral("Запись отложена"))) << said[0].toStdString();
    EXPECT_EQ(folder.bytes(QStringLiteral("Tamrex.jrn")), "command=move\ndamaged\n");
    // With the record still standing, the refusal names its command and why the record could not
    // be moved aside.
    const auto refusal = intent::unfinished();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->startsWith(QStringLiteral("Не завершена команда \"Перенос карточек в архив\". Ей мешает: ")))
        << refusal->toStdString();
    EXPECT_TRUE(refusal->contains(QStringLiteral("не удалось убрать в сторону"))) << refusal->toStdString();
    // clear() is expected to return empty text, since nothing fails while removing the record.
    EXPECT_EQ(intent::clear(), QString());
}
