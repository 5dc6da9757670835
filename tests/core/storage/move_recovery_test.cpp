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
#include "filled_cards.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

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
        startrecovery::sweep(startrecovery::ownFolders());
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
        // the main file was replaced: the move is complete, and the start says so
        {rebuild::Replaced, true, {QStringLiteral("Перенос карточек в архив был прерван, когда картотека уже была "
                                                  "записана: перенос завершён, перенесённые карточки лежат в архиве.")}},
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
    QString made;
    {
        // A replacement killed before its rename leaves its temporary file.
        atomicfile::Replacement out(folder.path(QStringLiteral("Baza/Anketi.dat")), QStringLiteral("перезапись"));
        out.write(cards({9}));
        made = QFileInfo(out.temporaryPath()).fileName();
        QFile::copy(out.temporaryPath(), folder.path(QStringLiteral("Baza/") + made));
    }
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {"Temp/Kniga1.xlsx.~tmp-00000000abcd~", true},
        {"Baza.~tmp-0000001z141z~", true},             // a restore's staging folder
        {"REPORT/Otchet.doc.~tmp-zzzzzzzzzzzz~", true},
        {"b0000002.zip.~tmp-00000000005d~.tfj78f", true},   // the archive library's file beside a backup's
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
    for (const auto& c : cases)
        folder.write(QString::fromUtf8(c.name), "x");
    startAgain({});
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(folder.path(QString::fromUtf8(c.name))), !c.ours) << c.name;
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Baza/") + made)));
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 2, 3, 4}));
}

TEST_F(MoveRecoveryTest, TheStartSweepsEveryFolderTheProgramWritesIn)
{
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
    QDir(disk.path()).mkdir(QStringLiteral("Baza.~tmp-0000000000k2~"));
    QFile::link(disk.path() + QStringLiteral("/Baza"), folder.path(QStringLiteral("Linked")));
    QDir(disk.path()).mkdir(QStringLiteral("Linked.~tmp-0000000000k3~"));
    const QDir root(folder.path(QStringLiteral(".")));
    root.mkdir(QStringLiteral("Baza.~tmp-0000000000k1~"));
    root.mkdir(QStringLiteral("Baza.~tmp-0000000000K1~"));
    root.mkdir(QStringLiteral("Temp/Baza.~tmp-0000000000k1~"));
    folder.write(QStringLiteral("Baza.~tmp-0000000000f1~"), "a file");
    QFile::link(folder.path(QStringLiteral("Baza.~tmp-0000000000k1~")), folder.path(QStringLiteral("Baza.~tmp-0000000000l1~")));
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

QByteArray signedRecord(const QByteArray& text)
{
    return text + "sum=" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
}

// The "file=" line the program writes for `path` (relative to the program folder, or absolute).
QByteArray identity(const TempProgramFolder& folder, const QString& path)
{
    struct stat st;
    const QString real = QDir::isAbsolutePath(path) ? path : folder.path(path);
    if (::stat(QFile::encodeName(real).constData(), &st) != 0)
        return {};
    return QStringLiteral("file=%1 %2 %3 %4\n")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(S_ISDIR(st.st_mode) ? 0 : qint64(st.st_size))
        .arg(path)
        .toUtf8();
}

// Records the start must not act on, crafted or damaged: each is set aside whole under the name
// the message gives, and every file stays as it was.
TEST_F(MoveRecoveryTest, ARecordThatDoesNotProveItselfIsSetAsideAndNothingIsTouched)
{
    QTemporaryDir outside;
    const QString stray = outside.path() + QStringLiteral("/Anketi.dat");
    QFile::copy(folder.path(QStringLiteral("Baza/Anketi.dat")), stray);
    const QString climbing = QStringLiteral("Baza/../../%1/Anketi.dat").arg(QFileInfo(outside.path()).fileName());
    QDir(folder.path(QStringLiteral("."))).mkdir(QStringLiteral("../") + QFileInfo(outside.path()).fileName());
    folder.write(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~"), cards({1}));
    const auto ids = [this](const QStringList& paths) {
        QByteArray lines = identity(folder, QStringLiteral("Baza"));
        for (const QString& p : paths)
            lines += identity(folder, p);
        return lines;
    };
    const struct {
        const char* what;
        QByteArray record;
        const char* reason;
    } cases[] = {
        {"a move that would delete the card file",
         "command=move\npending=Baza/Anketi.dat\nappend=0 Baza/ArhAnket.dat\n", "запись повреждена"},
        {"an import that would empty the card file", "command=import\nappend=0 Baza/Anketi.dat\n", "запись повреждена"},
        {"a checksum but no identities", signedRecord("command=import\nappend=0 Baza/Anketi.dat\n"), "не тот"},
        {"a pending name that is no temporary file",
         signedRecord("command=move\npending=Baza/Anketi.dat\nappend=0 Baza/ArhAnket.dat\n"
                      + ids({"Baza/ArhAnket.dat", "Baza/Anketi.dat"})),
         "не временный файл"},
        {"an absolute path outside the program folder",
         signedRecord("command=import\nappend=0 " + stray.toUtf8() + "\n" + ids({stray})), "не файл записей"},
        {"a path that climbs out", signedRecord("command=import\nappend=0 " + climbing.toUtf8() + "\n" + ids({stray})),
         "не файл записей"},
        {"a temporary file the record did not see made",
         signedRecord("command=move\npending=Baza/Anketi.dat.~tmp-000000000abc~\nappend=0 Baza/ArhAnket.dat\n"
                      + ids({"Baza/ArhAnket.dat", "Baza/Anketi.dat"})),
         "не тот"},
    };
    const auto files = [&] {
        QFile outsideFile(stray);
        outsideFile.open(QIODevice::ReadOnly);
        return QList<QByteArray>{folder.bytes(QStringLiteral("Baza/Anketi.dat")),
                                 folder.bytes(QStringLiteral("Baza/ArhAnket.dat")),
                                 folder.bytes(QStringLiteral("Baza/Anketi.dat.~tmp-000000000abc~")), outsideFile.readAll()};
    };
    const auto before = files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(QStringLiteral("Tamrex.jrn"), c.record);
        const QStringList messages = startrecovery::settle();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("ничего не сделано, файлы программы не тронуты")));
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(QFileInfo::exists(intent::path()));
        const QStringList aside = QDir(folder.path(QStringLiteral("."))).entryList({QStringLiteral("Tamrex.jrn.*")});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(folder.path(aside[0])))) << messages[0].toStdString();
        EXPECT_EQ(folder.bytes(aside[0]), c.record);
        QFile::remove(folder.path(aside[0]));
    }
}

TEST_F(MoveRecoveryTest, ARecordOfAnotherFileOfTheSameNameIsNotObeyed)
{
    // The real record of an import, then another file put in the card file's place.
    ASSERT_TRUE(stoppedAt("appended", [&] {
        intent::Record record;
        record.command = QStringLiteral("import");
        record.appends.push_back({folder.path(QStringLiteral("Baza/Anketi.dat")), 4 * qint64(sizeof(AnketaRec))});
        intent::Journal journal(record);
        folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2, 3, 4, 5}));
        crashpoint::reach("appended");
    }));
    folder.write(QStringLiteral("Baza/other.dat"), cards({5, 6, 7, 8, 9}));
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("Baza/Anketi.dat"))));
    ASSERT_TRUE(QFile::rename(folder.path(QStringLiteral("Baza/other.dat")), folder.path(QStringLiteral("Baza/Anketi.dat"))));
    const QStringList messages = startrecovery::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("не тот, что был, когда команда начиналась"))) << messages[0].toStdString();
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), cards({5, 6, 7, 8, 9}));
}

TEST_F(MoveRecoveryTest, AnImportIntoAnEmptyCardFileIsStillUndone)
{
    folder.write(QStringLiteral("Baza/Anketi.dat"), {});
    ASSERT_TRUE(stoppedAt("appended", [&] {
        intent::Record record;
        record.command = QStringLiteral("import");
        record.appends.push_back({folder.path(QStringLiteral("Baza/Anketi.dat")), 0});
        intent::Journal journal(record);
        QFile file(folder.path(QStringLiteral("Baza/Anketi.dat")));
        file.open(QIODevice::Append);
        file.write(cards({1, 2}));
        file.close();
        crashpoint::reach("appended");
    }));
    EXPECT_TRUE(folder.bytes(QStringLiteral("Tamrex.jrn")).contains("append=0 Baza/Anketi.dat"));
    startAgain({QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                               "какой была до долива. Повторите долив.")});
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), QByteArray());
}

TEST_F(MoveRecoveryTest, AnUnreadableIntentRecordIsNamedAndSetAside)
{
    folder.write(QStringLiteral("Tamrex.jrn"), "garbage without an equals sign\n");
    const QStringList messages = startrecovery::settle();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("запись повреждена"))) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(intent::path()));
    EXPECT_EQ(QDir(folder.path(QStringLiteral("."))).entryList({QStringLiteral("Tamrex.jrn.aside-*")}).size(), 1);
}

TEST_F(MoveRecoveryTest, AFolderInTheRecordsPlaceIsSetAsideAndCommandsWorkAgain)
{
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
