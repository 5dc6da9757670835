/*
 * Tests making and restoring ZIP backups of the data folder. The fixture writes a small data
 * folder with cards and a stray tail, an empty archive file, a text list and a subfolder; helpers
 * take a folder's direct contents as names and bytes so each test compares before and after. The
 * cases cover archive naming and pruning, refusal of hostile or damaged archives before the data
 * folder changes, undoing a failed replacement, finishing a cut-off restore from the intent
 * record, Russian messages, and the order of disk calls around a new archive. Fault hooks a test
 * sets are cleared in the destructor.
 */
#include "core/maintenance/backup.h"
#include "core/maintenance/restore.h"
#include "core/maintenance/restore_recovery.h"

#include "core/records/anketa_rec.h"
#include "core/records/directory_recs.h"
#include "core/records/ishod_rec.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/record_bytes.h"
#include "core/storage/temp_names.h"

#include "crash_run.h"
#include "disk_calls.h"
#include "full_disk.h"
#include "temp_program_folder.h"
#include "zip_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

using Files = std::map<QString, QByteArray>;

// What a folder holds directly: file names with their bytes, subfolders with a "/".
Files contents(const QString& folder)
{
    Files files;
    // Hidden entries are included so temporary files are caught; subfolders map to empty bytes so
    // one appearing or vanishing still shows, and files that cannot be opened are left out.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile file(f.absoluteFilePath());
        if (f.isDir())
            files[f.fileName() + QLatin1Char('/')] = {};
        else if (file.open(QIODevice::ReadOnly))
            files[f.fileName()] = file.readAll();
    }
    return files;
}

// Names come out in the map's sorted order, so comparisons with literal lists do not depend on
// directory order.
QStringList names(const QString& folder)
{
    QStringList list;
    for (const auto& [name, bytes] : contents(folder))
        list.append(name);
    return list;
}

class BackupTest : public ::testing::Test {
protected:
    // The card file is 3 * 1176 + 300 = 3828 bytes, not a whole number of records, so the archive
    // must carry such a file unchanged.
    BackupTest()
    {
        // Three cards and the trailing bytes of an append cut off.
        folder.write("Baza/Anketi.dat", QByteArray(3 * 1176, '\0') + QByteArray(300, 'a'));
        folder.write("Baza/ArhAnket.dat", QByteArray());
        folder.write("Baza/WidDoc.txt", "\xcf\xe8\xf1\xfc\xec\xee\r\n");
        // The subfolder lets tests check that backups skip subfolders and that an entry named like
        // it is refused.
        QDir(folder.path("Baza")).mkdir(QStringLiteral("Sub"));
        folder.write("Baza/Sub/inner.txt", "not archived");
    }
    // The hook set through backup::setFaultHook outlives the test object, so it is cleared here
    // even when a test stops midway.
    ~BackupTest() override { backup::setFaultHook({}); }

    QString baza() const { return folder.path("Baza"); }
    QString backups() const { return folder.path("Backup"); }
    // The program's temporary files and folders and the intent record, wherever a command puts them.
    QStringList leftovers() const
    {
        // Looks in the program, data and backup folders for names the temporary-name scheme claims
        // or for the intent record itself; a finished command leaves none.
        QStringList found;
        for (const QString& sub : {QString(), QStringLiteral("Baza"), QStringLiteral("Backup")})
            for (const QString& name : names(folder.path(sub)))
                if (tempnames::isOurs(name) || QFileInfo(folder.path(sub + QLatin1Char('/') + name)) == QFileInfo(intent::path()))
                    found << sub + QLatin1Char('/') + name;
        return found;
    }
    // Each dummy archive holds its own name as bytes, so a wrong file kept or removed shows in a
    // byte comparison.
    void touch(const QString& name) const { folder.write(QStringLiteral("Backup/") + name, name.toUtf8()); }

    TempProgramFolder folder;
};

TEST_F(BackupTest, TheNextNameFollowsTheNumber)
{
    // The result is the number plus one, padded to at least seven digits whatever the input's
    // width: 27 digits ending in 123 give b0000124, 9999999 gives the eight-digit 10000000, and
    // numbers wider than 64 bits still increment exactly.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"b0000009", "b0000010"}, {"b0000123", "b0000124"}, {"b9999999", "b10000000"},
        {"b10000000", "b10000001"}, {"b0000000", "b0000001"},
        {"b9999999999999999999", "b10000000000000000000"},
        {"b000000000000000000000000123", "b0000124"},
        {"b123456789012345678901234567899", "b123456789012345678901234567900"}};
    for (const auto& [name, next] : cases)
        EXPECT_EQ(backup::SledImyaArhiva(QString::fromLatin1(name)), QString::fromLatin1(next)) << name;
    // An empty name, a missing number, a wrong letter, a non-digit or a suffix each throw
    // ConvertError.
    for (const char* bad : {"", "b", "x0000001", "b00a0001", "b0000001.zip"})
        EXPECT_THROW(backup::SledImyaArhiva(QString::fromLatin1(bad)), ConvertError) << bad;
}

TEST_F(BackupTest, NamingAndCleanUpTouchOnlyTheProgramsOwnArchives)
{
    struct Case {
        const char* what;
        QStringList before;
        QString written;
        QStringList removed;
    };
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.append(QStringLiteral("b%1.zip").arg(i, 7, 10, QLatin1Char('0')));
    const QStringList foreign{"notes.txt", "b0000099.zip.bak", "a.zip", "b12x.zip"};
    // The next number is the highest present plus one, not the count; after writing, at most ten
    // of the program's archives stay, so twelve plus the new one lose numbers 1 to 3. Foreign
    // names are neither counted nor removed.
    const std::vector<Case> cases{
        {"missing folder", {}, "b0000001.zip", {}},
        {"twelve archives", twelve + foreign, "b0000013.zip", {"b0000001.zip", "b0000002.zip", "b0000003.zip"}},
        {"nine archives", twelve.mid(0, 9), "b0000010.zip", {}},
        {"the highest number, not the count", {"b0000041.zip"}, "b0000042.zip", {}},
        {"numbers past seven digits", {"b9999999.zip", "b0000005.zip"}, "b10000000.zip", {}},
        {"numbers past nineteen digits", {"b9999999999999999999.zip", "b99999999999999999999.zip", "b0000005.zip"},
         "b100000000000000000000.zip", {}},
    };
    for (const Case& c : cases) {
        QDir(backups()).removeRecursively();
        if (!c.before.isEmpty())
            QDir(folder.path({})).mkdir(QStringLiteral("Backup"));
        for (const QString& name : c.before)
            touch(name);
        // A folder named like archive 100 would be the highest number if it were counted.
        if (c.before.size() > 12)
            QDir(backups()).mkdir(QStringLiteral("b0000100.zip"));  // a folder is not an archive
        const Files before = contents(backups());

        // The new archive is taken out of the after-snapshot and the expected removals out of the
        // before-snapshot, so any other file touched still shows up.
        const QString written = backup::make(backups(), baza());
        EXPECT_EQ(QFileInfo(written).fileName(), c.written) << c.what;
        Files expected = before;
        for (const QString& name : c.removed)
            expected.erase(name);
        Files after = contents(backups());
        after.erase(c.written);
        EXPECT_EQ(after, expected) << c.what;
    }
}

TEST_F(BackupTest, ABackupFolderInTheDataFolderIsRefused)
{
    // Any path that resolves into the data folder is refused, whatever its letter case, trailing
    // slash or ".." steps; a sibling whose name merely starts with Baza is allowed.
    for (const char* refused : {"Baza", "Baza/", "BAZA", "Baza/Backup", "Baza/../Baza/x"})
        EXPECT_FALSE(backup::folderRefusal(folder.path(QString::fromLatin1(refused)), baza()).isEmpty()) << refused;
    for (const char* fine : {"Backup", "Backup/", "Bazaar"})
        EXPECT_TRUE(backup::folderRefusal(folder.path(QString::fromLatin1(fine)), baza()).isEmpty()) << fine;
    // make refuses such a folder before creating it.
    EXPECT_THROW(backup::make(folder.path("Baza/Backup"), baza()), AppError);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/Backup")));
}

TEST_F(BackupTest, ARestoreGivesBackTheArchivedFilesAndKeepsTheOthers)
{
    const Files original = contents(baza());
    std::vector<std::pair<double, double>> progress;
    // The trailing slash on the backup folder must not change the result; the last progress report
    // has a whole of 1.0.
    const QString archive = backup::make(backups() + QLatin1Char('/'), baza(),
                                         [&](double item, double whole) { progress.emplace_back(item, whole); });
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back().second, 1.0);

    // After the backup one file changes, one is added and one removed; the restore brings back the
    // archived files and keeps the added one, since files the archive lacks are left alone.
    folder.write("Baza/Anketi.dat", "changed");
    folder.write("Baza/New.dat", "added after the backup");
    QFile::remove(folder.path("Baza/WidDoc.txt"));
    backup::restore(archive, baza());

    Files expected = original;
    expected[QStringLiteral("New.dat")] = "added after the backup";
    EXPECT_EQ(contents(baza()), expected);
    EXPECT_EQ(leftovers(), QStringList());  // no staging folder
}

TEST_F(BackupTest, AnEntryReplacesTheFileOfItsNameInAnyLetterCase)
{
    const QString archive = folder.path("upper.zip");
    const QByteArray card = recordbytes::of(AnketaRec{});
    // Entry names in capitals replace the existing file under its existing name, so no second file
    // appears; a name with no match is created as written.
    writeZip(archive, {{"ANKETI.DAT", card}, {"NEWFILE.TXT", "new"}});
    backup::restore(archive, baza());
    const Files after = contents(baza());
    EXPECT_EQ(after.at(QStringLiteral("Anketi.dat")), card);
    EXPECT_EQ(after.count(QStringLiteral("ANKETI.DAT")), 0u);
    EXPECT_EQ(after.at(QStringLiteral("NEWFILE.TXT")), "new");

    // Names are read composed: a letter and its mark apart on one side, as one letter on the other,
    // are one name ("Йод.txt" kept composed in the data folder, "Ёж.txt" apart); a file the archive
    // adds under a name with its marks apart ("Йогурт.txt") is made under the composed name.
    const QString iodine = QString::fromUtf8("\xd0\x99\xd0\xbe\xd0\xb4.txt");
    const QString hedgehog = QString::fromUtf8("\xd0\x95\xcc\x88\xd0\xb6.txt");
    const QString yoghurt = QString::fromUtf8("\xd0\x99\xd0\xbe\xd0\xb3\xd1\x83\xd1\x80\xd1\x82.txt");
    folder.write(QStringLiteral("Baza/") + iodine, "old iodine");
    folder.write(QStringLiteral("Baza/") + hedgehog, "old hedgehog");
    writeZip(archive, {{"\xd0\xb8\xcc\x86\xd0\xbe\xd0\xb4.txt", "new iodine"}, {"\xd1\x91\xd0\xb6.txt", "new hedgehog"},
                       {"\xd0\x98\xcc\x86\xd0\xbe\xd0\xb3\xd1\x83\xd1\x80\xd1\x82.txt", "new yoghurt"}});
    Files expected = contents(baza());
    expected[iodine] = "new iodine";
    expected[hedgehog] = "new hedgehog";
    expected[yoghurt] = "new yoghurt";
    backup::restore(archive, baza());
    EXPECT_EQ(contents(baza()), expected);
    // Cut off, such a restore is completed by the next start as its record says.
    folder.write(QStringLiteral("Baza/") + hedgehog, "old hedgehog");
    QFile::remove(folder.path(QStringLiteral("Baza/") + yoghurt));
    // stoppedAt halts the restore once every entry is extracted, leaving the intent record;
    // settleRestore then finishes it, says so in its Russian report, and the folder ends as after
    // a complete restore.
    ASSERT_TRUE(stoppedAt(backup::AllExtracted, [&] { backup::restore(archive, baza()); }));
    const std::optional<intent::Record> left = intent::left();
    ASSERT_TRUE(left && left->command == QLatin1String("restore"));
    EXPECT_TRUE(backup::settleRestore(*left, baza()).contains(QStringLiteral("оно завершено при этом запуске")));
    EXPECT_EQ(contents(baza()), expected);
}

TEST_F(BackupTest, HostileOrDamagedArchivesLeaveTheDataFolderByteIdentical)
{
    // The mode goes into the upper 16 bits of the external attributes with the Unix host set, so
    // an entry can claim to be a link or a folder.
    const auto unixMode = [](mode_t mode) {
        return [mode](zip_t* za, zip_uint64_t i) {
            zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
        };
    };
    // A record of a known record file with one field spoilt.
    const auto spoilt = [](const auto& clean, auto spoil) {
        // A copy of a zeroed record with one change applied, so only that field is out of range.
        auto record = clean;
        spoil(record);
        return recordbytes::of(record);
    };
    const struct {
        const char* what;
        std::vector<ZipEntry> entries;
        const char* reason;
        bool found = true;  // by the check before anything is extracted; else while extracting
    } archives[] = {
        {"slash", {{"Sub/inner.txt", "x"}}, "имя с путём"},
        {"backslash", {{"Sub\\inner.txt", "x"}}, "имя с путём"},
        {"parent", {{"..", "x"}}, "имя с путём"},
        {"parent in a name", {{"..Anketi.dat", "x"}}, "имя с путём"},
        {"absolute", {{"/etc/passwd", "x"}}, "имя с путём"},
        {"drive letter", {{"C:Anketi.dat", "x"}}, "имя с путём"},
        {"blank name", {{"   ", "x"}}, "пустое имя"},
        {"control character", {{"Anketi\x7f.dat", "x"}}, "управляющий знак"},
        // Stored without the UTF-8 flag, read as an old DOS code page where 0x01 is a picture.
        {"control character in a DOS name", {{"c\x01d.txt", "x"}}, "управляющий знак"},
        {"an invisible character alone", {{"\xe2\x80\x8b", "x"}}, "невидимый или служебный знак"},
        {"right-to-left override", {{"a\xe2\x80\xaetxt.exe", "x"}}, "невидимый или служебный знак"},
        {"byte order mark", {{"\xef\xbb\xbf" "Anketi.dat", "x"}}, "невидимый или служебный знак"},
        {"no-break space", {{"Widdoc\xc2\xa0.txt", "x"}}, "невидимый или служебный знак"},
        {"trailing blank beside the name", {{"Anketi.dat", recordbytes::of(AnketaRec{})}, {"Anketi.dat ", "x"}},
         "пробел в начале или в конце имени"},
        {"leading blank", {{" WidDoc.txt", "x"}}, "пробел в начале или в конце имени"},
        {"link", {{"Anketi.dat", "/etc/passwd", unixMode(S_IFLNK | 0777)}}, "ссылка или папка"},
        {"folder", {{"Anketi.dat", "", unixMode(S_IFDIR | 0755)}}, "ссылка или папка"},
        {"case twins", {{"WidDoc.txt", "x"}, {"WIDDOC.txt", "y"}}, "имя повторяется"},
        {"a subfolder's name", {{"SUB", "x"}}, "так называется папка"},
        // Names that read as another: a character that shows nothing, a filler, a blank pattern or a
        // mark on nothing after the name of a file of the program, or of another entry.
        {"variation selector beside the card file", {{"Anketi.dat", recordbytes::of(AnketaRec{})},
                                                     {"Anketi.dat\xef\xb8\x8f", "x"}}, "читается как имя файла программы"},
        {"grapheme joiner", {{"WidDoc.txt\xcd\x8f", "x"}}, "читается как имя файла программы \"WidDoc.txt\""},
        {"hangul filler", {{"Zvania.txt\xe3\x85\xa4", "x"}}, "читается как имя файла программы"},
        {"halfwidth filler", {{"Goroda.txt\xef\xbe\xa0", "x"}}, "читается как имя файла программы"},
        {"choseong filler", {{"\xe1\x85\x9fKartIsh.dat", "x"}}, "читается как имя файла программы"},
        {"braille blank", {{"Anketi.dat\xe2\xa0\x80", "x"}}, "читается как имя файла программы"},
        {"a mark on nothing", {{"Anketi.dat\xcc\x81", "x"}}, "читается как имя файла программы"},
        {"another entry's name", {{"notes.txt", "x"}, {"NOTES\xcd\x8f.txt", "y"}}, "имя повторяется"},
        // "Йод.txt" with its letter composed, and with the letter and its mark apart.
        {"a composed and a decomposed twin", {{"\xd0\x99\xd0\xbe\xd0\xb4.txt", "x"}, {"\xd0\x98\xcc\x86\xd0\xbe\xd0\xb4.txt", "y"}},
         "имя повторяется"},
        {"a mark alone", {{"\xcc\x81", "x"}}, "нет ни одного видимого знака"},
        {"a blank pattern alone", {{"\xe2\xa0\x80", "x"}}, "нет ни одного видимого знака"},
        {"the program's temporary name", {{"Anketi.dat.~tmp-000000000abc~", "x"}}, "временного файла программы"},
        {"encrypted", {{"Anketi.dat", "secret", [](zip_t* za, zip_uint64_t i) {
                            zip_file_set_encryption(za, i, ZIP_EM_AES_256, "password");
                        }}}, "зашифрован"},
        {"empty", {}, "нет файлов"},
        // The record files of every known record type, each with a text longer than its field or a
        // date that is no date somewhere after good records; a file with no whole record.
        {"card text", {{"anketi.DAT", recordbytes::of(AnketaRec{}) + spoilt(AnketaRec{}, [](AnketaRec& r) {
                            r.Fabula.length = 201;
                        })}}, "запись 2: текст длиннее своего поля", false},
        {"history date", {{"Istor.dat", spoilt(AnketaRec{}, [](AnketaRec& r) { r.DeloDat = 1e300; })}},
         "запись 1: дата не является датой", false},
        {"outgoing date", {{"KartIsh.dat", spoilt(IshodRec{}, [](IshodRec& r) { r.IshDatKor = -1e9; })}},
         "дата не является датой", false},
        {"employee text", {{"SotrKod.dat", spoilt(SotrRec{}, [](SotrRec& r) { r.EMail.length = 255; })}},
         "текст длиннее своего поля", false},
        {"correspondent date", {{"FirmKod.dat", spoilt(FirmRec{}, [](FirmRec& r) { r.DaWrSozd = std::nan(""); })}},
         "дата не является датой", false},
        {"no whole card", {{"Anketi.dat", QByteArray(1175, '\0')}}, "нет ни одной целой записи"},
    };
    const Files before = contents(baza());
    for (const auto& [what, entries, reason, found] : archives) {
        const QString archive = folder.path("hostile.zip");
        QFile::remove(archive);
        // An archive with no entries is written by hand as only the end-of-central-directory
        // record: a 4-byte signature and 18 zero bytes.
        if (entries.empty())
            folder.write("hostile.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        else
            writeZip(archive, entries);
        // Every archive must be refused by restore; those the pre-check should catch are also run
        // through check, while the others must pass check and fail only while extracting.
        std::vector<std::function<void()>> commands{[&] { backup::restore(archive, baza()); }};
        if (found)
            commands.push_back([&] { backup::check(archive, baza()); });
        else
            EXPECT_NO_THROW(backup::check(archive, baza())) << what;
        for (const auto& command : commands) {
            try {
                command();
                ADD_FAILURE() << what << ": not refused";
            } catch (const AppError& error) {
                EXPECT_TRUE(error.message().contains(QString::fromUtf8(reason))) << what << ": " << error.message().toStdString();
            }
        }
        // Whatever the reason, the data folder stays byte-identical and no intent record is left
        // behind.
        EXPECT_EQ(contents(baza()), before) << what;
        EXPECT_FALSE(QFileInfo::exists(intent::path())) << what;
    }

    // Two entries of one name: written under two names, then one renamed in the bytes.
    writeZip(folder.path("twins.zip"), {{"AAAA.dat", "1"}, {"BBBB.dat", "2"}});
    // The two names have equal length, so the byte replacement keeps every offset and length in
    // the archive valid.
    folder.write("twins.zip", folder.bytes("twins.zip").replace("BBBB.dat", "AAAA.dat"));
    for (const auto& command : {std::function<void()>([&] { backup::restore(folder.path("twins.zip"), baza()); }),
                                std::function<void()>([&] { backup::check(folder.path("twins.zip"), baza()); })}) {
        try {
            command();
            ADD_FAILURE() << "twins: not refused";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("два файла с одним именем"))) << error.message().toStdString();
        }
    }

    // A damaged entry is found while extracting, before any file is replaced.
    QByteArray noise(20000, '\0');
    std::uint32_t x = 12345;  // unsigned, so the generator wraps as it should
    // A fixed linear congruential sequence gives noise that does not compress away, so the entry's
    // data reaches well past 5000 bytes after its name.
    for (int i = 0; i < noise.size(); ++i, x = x * 1103515245u + 12345u)
        noise[i] = char(x >> 16);
    writeZip(folder.path("damaged.zip"), {{"WidDoc.txt", "new list"}, {"Anketi.dat", noise}});
    QByteArray damaged = folder.bytes("damaged.zip");
    // Flipping bits inside the compressed data makes the entry fail to extract; WidDoc.txt,
    // extracted first, must still not be replaced.
    damaged[damaged.indexOf("Anketi.dat") + 5000] ^= 0x55;  // inside the second entry's data
    folder.write("damaged.zip", damaged);
    EXPECT_THROW(backup::restore(folder.path("damaged.zip"), baza()), AppError);

    // Bytes that are no archive at all are refused as well, and the folder stays as it was after
    // every case above.
    folder.write("junk.zip", "this is no archive");
    EXPECT_THROW(backup::restore(folder.path("junk.zip"), baza()), AppError);
    EXPECT_EQ(contents(baza()), before);
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(BackupTest, AFailedReplacementPutsBackTheFilesAlreadyReplacedAndRemovesTheFilesAdded)
{
    // The archive replaces the card file and adds a file before its move of the list fails.
    const QString archive = folder.path("added.zip");
    writeZip(archive, {{"Anketi.dat", recordbytes::of(AnketaRec{})}, {"Added.txt", "new file"}, {"WidDoc.txt", "new list"}});
    const Files before = contents(baza());
    // The hook fails the move of WidDoc.txt after Anketi.dat was replaced and Added.txt created;
    // the restore must undo both.
    backup::setFaultHook([](backup::Step step, const QString& name) {
        return step == backup::Step::ReplaceFile && name == QStringLiteral("WidDoc.txt");
    });
    EXPECT_THROW(backup::restore(archive, baza()), IoError);
    EXPECT_EQ(contents(baza()), before);
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(BackupTest, ABackupThatFailsMidwayLeavesTheOldArchivesAndNoPartOfTheNewOne)
{
    QDir(folder.path({})).mkdir(QStringLiteral("Backup"));
    for (int i = 1; i <= 10; ++i)
        touch(QStringLiteral("b%1.zip").arg(i, 7, 10, QLatin1Char('0')));
    const Files before = contents(backups());
    // Reading WidDoc.txt fails while archiving; the error must name that file and the ten old
    // archives must be unchanged, so nothing was pruned.
    backup::setFaultHook([](backup::Step step, const QString& name) {
        return step == backup::Step::ReadFile && name == QStringLiteral("WidDoc.txt");
    });
    try {
        backup::make(backups(), baza());
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        EXPECT_TRUE(error.file().endsWith(QStringLiteral("WidDoc.txt"))) << error.message().toStdString();
    }
    EXPECT_EQ(contents(backups()), before);
}

}  // namespace

namespace {

QStringList zipNames(const QString& path)
{
    QStringList list;
    int code = 0;
    // An archive that cannot be opened gives the single name "unreadable", so a comparison fails
    // visibly; zip_discard closes without writing anything back.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!za)
        return {QStringLiteral("unreadable")};
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        list << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    zip_discard(za);
    return list;
}

}  // namespace

TEST_F(BackupTest, ABackupKilledMidwayLeavesOnlyTemporaryFilesThatTheNextBackupRemoves)
{
    QDir(folder.path({})).mkdir(QStringLiteral("Backup"));
    touch(QStringLiteral("b0000010.zip"));
    // Killed while archiving, make leaves only files in the temporary form with the library's
    // suffix next to the old archive.
    ASSERT_TRUE(stoppedAt(backup::FileArchiving, [&] { backup::make(backups(), baza()); }));
    QStringList left = names(backups());
    left.removeAll(QStringLiteral("b0000010.zip"));
    ASSERT_FALSE(left.isEmpty());
    for (const QString& name : left)
        EXPECT_TRUE(tempnames::isOurs(name, tempnames::Form::WithLibrarySuffix)) << name.toStdString();

    // The next backup removes those leftovers and takes number 11 from the one real archive.
    EXPECT_EQ(QFileInfo(backup::make(backups(), baza())).fileName(), QStringLiteral("b0000011.zip"));
    EXPECT_EQ(names(backups()), QStringList({"b0000010.zip", "b0000011.zip"}));
}

TEST_F(BackupTest, ABackupTakesNeitherTheProgramsTemporaryFilesNorTheIntentRecord)
{
    folder.write("Baza/Anketi.dat.~tmp-00000000000k~", "half of a rewrite");
    QDir(baza()).mkdir(QStringLiteral("Baza.~tmp-00000000000k~"));
    // The program's temporary file and temporary folder in the data folder are skipped, as is the
    // subfolder Sub.
    EXPECT_EQ(zipNames(backup::make(backups(), baza())), QStringList({"Anketi.dat", "ArhAnket.dat", "WidDoc.txt"}));

    // A data folder that also holds the intent record.
    folder.write("Tamrex.jrn", "command=import\n");
    folder.write("notes.txt", "kept");
    QTemporaryDir elsewhere;
    // With the program folder as data folder the only direct files are the intent record and
    // notes.txt, and only notes.txt is taken; the archive goes elsewhere so the backup folder is
    // not inside the data folder.
    EXPECT_EQ(zipNames(backup::make(elsewhere.path(), folder.path({}))), QStringList({"notes.txt"}));
}

TEST_F(BackupTest, ADataFolderThatARestoreWouldRefuseStopsTheBackupNamingTheFile)
{
    const struct {
        QStringList files;
        const char* said;
    } cases[] = {
        {{"goroda.txt", "Goroda.txt"}, "\"Goroda.txt\" и \"goroda.txt\" папки данных различаются только регистром"},
        {{"a:b.txt"}, "\"a:b.txt\""},
        {{"Otdel..txt"}, "\"Otdel..txt\""},
        {{"a\\b.txt"}, "\"a\\b.txt\""},
        {{"tab\tname.txt"}, "управляющий знак"},
        {{"   "}, "пустое имя"},
        {{"Anketi.dat", "Anketi.dat "}, "\"Anketi.dat \" папки данных нельзя взять в резервную копию (пробел в начале"},
        {{"a\u202etxt.exe"}, "\"a\u202etxt.exe\" папки данных нельзя взять в резервную копию (в имени невидимый"},
        {{"notes.txt", "notes.txt\u034f"}, "различаются только регистром букв или знаками, которых не видно"},
        {{"Anketi.dat\ufe0f"}, "читается как имя файла программы"},
    };
    for (const auto& c : cases) {
        QTemporaryDir data;
        // Opening for writing creates an empty file under each name.
        for (const QString& name : c.files)
            QFile(data.filePath(name)).open(QIODevice::WriteOnly);
        try {
            backup::make(backups(), data.path());
            ADD_FAILURE() << c.said << ": no refusal";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.said))) << error.message().toStdString();
        }
        // A refused backup leaves no archive in the backup folder.
        EXPECT_TRUE(QDir(backups()).entryList(QDir::Files).isEmpty()) << c.said;
    }

    QTemporaryDir many;
    // The loop runs from 0 to maxFiles inclusive, one file more than allowed; removing one lets
    // exactly maxFiles files be archived.
    for (int i = 0; i <= backup::maxFiles; ++i)
        QFile(many.filePath(QStringLiteral("f%1.txt").arg(i))).open(QIODevice::WriteOnly);
    EXPECT_THROW(backup::make(backups(), many.path()), AppError);
    QFile::remove(many.filePath(QStringLiteral("f0.txt")));
    EXPECT_EQ(zipNames(backup::make(backups(), many.path())).size(), backup::maxFiles);
}

// A person's names that only look like the program's: an emoji with its variation selector, names
// with the temporary marker in them but not the program's form. Backed up and restored as they are.
TEST_F(BackupTest, APersonsNamesNearTheProgramsFormsAreBackedUpAndRestored)
{
    const QStringList names{"notes\U0001F642\uFE0F.txt", "letter.~tmp-draft", "notes.~tmp-2024.backup",
                            "a.~tmp-000000000001"};
    for (const QString& name : names)
        folder.write(QStringLiteral("Baza/") + name, name.toUtf8());
    const QString archive = backup::make(backups(), baza());
    QStringList taken = zipNames(archive);
    QStringList all = QStringList{"Anketi.dat", "ArhAnket.dat", "WidDoc.txt"} + names;
    // Entry order is not fixed here, so both lists are sorted before they are compared.
    taken.sort();
    all.sort();
    EXPECT_EQ(taken, all);
    for (const QString& name : names)
        QFile::remove(folder.path(QStringLiteral("Baza/") + name));
    backup::restore(archive, baza());
    for (const QString& name : names)
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/") + name), name.toUtf8()) << name.toStdString();
}

TEST_F(BackupTest, ACardFileWithTheTrailingBytesOfACutOffAppendIsRestored)
{
    // Two cards and 300 stray bytes, 2 * 1176 + 300 = 2652 bytes; check must set full, and restore
    // brings the bytes back with the tail.
    const QByteArray cards = recordbytes::of(AnketaRec{}) + recordbytes::of(AnketaRec{}) + QByteArray(300, 'x');
    folder.write("Baza/Anketi.dat", cards);
    const QString archive = backup::make(backups(), baza());
    folder.write("Baza/Anketi.dat", "changed");
    EXPECT_TRUE(backup::check(archive, baza()).full);
    backup::restore(archive, baza());
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), cards);
}

TEST_F(BackupTest, SizesThatLieAreRefusedWithoutWritingPastWhatTheArchiveDeclares)
{
    const struct {
        const char* what;
        QByteArray archive;
        const char* reason;
    } cases[] = {
        // A few kilobytes that unpack to 4 MB under a header that says 1176 bytes.
        {"lying entry", zipbytes::lyingAboutSize(folder.path("made.zip"), "Anketi.dat", QByteArray(4 << 20, '\0'), 1176),
         "\"Anketi.dat\" в нём длиннее, чем указано в оглавлении архива (1176 байт)"},
        // One card under a header that says two.
        {"short entry", zipbytes::lyingAboutSize(folder.path("made2.zip"), "Anketi.dat", QByteArray(1176, '\0'), 2 * 1176),
         "\"Anketi.dat\" в нём короче, чем указано в оглавлении"},
        {"near 2^63", zipbytes::withHugeSize("Anketi.dat", "abc", (std::uint64_t(1) << 63) - 10), "свободного места"},
        {"2^64 - 1", zipbytes::withHugeSize("Anketi.dat", "abc", ~std::uint64_t(0)), "свободного места"},
    };
    const Files before = contents(baza());
    for (const auto& c : cases) {
        folder.write("hostile.zip", c.archive);
        double most = 0;
        try {
            // Progress follows the bytes written, so its highest value staying at or below 1.0
            // shows nothing was written past the declared size.
            backup::restore(folder.path("hostile.zip"), baza(), [&](double item, double) { most = std::max(most, item); });
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << c.what << ": " << error.message().toStdString();
        }
        // What reached the disk: the progress follows the bytes written.
        EXPECT_LE(most, 1.0) << c.what;
        EXPECT_EQ(contents(baza()), before) << c.what;
        EXPECT_EQ(leftovers(), QStringList()) << c.what;
    }
}

TEST_F(BackupTest, TheLibrarysAndTheSystemsFailuresAreToldInRussian)
{
    // Every text the library has of its own, and the system's own text of a full disk.
    QStringList english{QString::fromLocal8Bit(std::strerror(ENOSPC))};
    // Collects the system's text for a full disk and libzip's messages for codes 1 to 32, cut at
    // any colon, so no such English text may appear in an error message.
    for (int code = 1; code <= 32; ++code) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        english << QString::fromLocal8Bit(zip_error_strerror(&error)).section(QLatin1Char(':'), 0, 0);
        zip_error_fini(&error);
    }
    const auto told = [&](const std::function<void()>& command) {
        try {
            command();
        } catch (const AppError& error) {
            return error.message();
        }
        return QStringLiteral("no failure");
    };
    const auto inRussian = [&](const QString& message, const char* reason) {
        EXPECT_TRUE(message.contains(QString::fromUtf8(reason))) << message.toStdString();
        for (const QString& text : english)
            EXPECT_FALSE(message.contains(text)) << message.toStdString();
    };

    folder.write("junk.zip", "this is no archive");
    inRussian(told([&] { backup::restore(folder.path("junk.zip"), baza()); }), "это не архив ZIP");
    backup::make(backups(), baza());
    const QByteArray made = folder.bytes("Backup/b0000001.zip");
    // Cutting the last 30 bytes takes away the archive's closing record, so the restore must fail
    // with a message about the archive.
    folder.write("cut.zip", made.left(made.size() - 30));
    inRussian(told([&] { backup::restore(folder.path("cut.zip"), baza()); }), "архив");

    FullDisk disk;
    // FullDisk reports why it cannot be set up; in that case the rest of the test is skipped.
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << disk.unavailable().toStdString();
    // 2 MiB of noise that does not compress, so the archive needs real space on the disk.
    QByteArray noise(2 << 20, '\0');
    std::uint32_t x = 7;
    for (char& c : noise)
        c = char((x = x * 1103515245u + 12345u) >> 16);
    folder.write("Baza/Big.dat", noise);
    const QString full = disk.folder().path("Backup");
    inRussian(told([&] { backup::make(full, baza()); }), "нет места на диске");
    EXPECT_TRUE(QDir(full).entryList(QDir::Files).isEmpty());
}

namespace {

// The new archive reaches the disk before its name, its name before the oldest archive goes: a
// power cut a moment after the backup leaves the new archive whole beside the old ones. A failure
// of any of these steps leaves the old archives and no part of the new one; a removal that fails
// is passed over.
TEST_F(BackupTest, TheNewArchiveIsOnDiskBeforeTheOldestGoes)
{
    using What = DiskCalls::What;
    // Resets the backup folder to archives 1 to 10, so each run writes b0000011.zip and prunes
    // b0000001.zip.
    const auto layOut = [this] {
        QDir(backups()).removeRecursively();
        QDir(folder.path({})).mkdir(QStringLiteral("Backup"));
        for (int i = 1; i <= 10; ++i)
            touch(QStringLiteral("b%1.zip").arg(i, 7, 10, QLatin1Char('0')));
    };
    layOut();
    std::vector<DiskCalls::Call> seen;
    {
        const DiskCalls calls;
        backup::make(backups(), baza());
        // Only calls on archive names and on the backup folder are kept: sync of the temporary
        // archive, rename to b0000011.zip, sync of the folder, then removal of the oldest.
        for (const DiskCalls::Call& c : calls.all())
            if (c.file.startsWith(QLatin1String("b00000")) || c.file == QLatin1String("Backup"))
                seen.push_back(c);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].what, What::Sync);
    EXPECT_TRUE(seen[0].file.startsWith(QLatin1String("b0000011.zip")) && tempnames::isOurs(seen[0].file))
        << seen[0].file.toStdString();
    EXPECT_EQ(seen[1].what, What::Rename);
    EXPECT_EQ(seen[1].file, QStringLiteral("b0000011.zip"));
    EXPECT_EQ(seen[2].what, What::SyncFolder);
    EXPECT_EQ(seen[2].file, QStringLiteral("Backup"));
    EXPECT_EQ(seen[3].what, What::Remove);
    EXPECT_EQ(seen[3].file, QStringLiteral("b0000001.zip"));
    EXPECT_EQ(names(backups()).size(), 10);
    EXPECT_FALSE(names(backups()).contains(QStringLiteral("b0000001.zip")));

    // Failing any of the first three calls throws IoError and leaves the backup folder as it was.
    for (const What failing : {What::Sync, What::Rename, What::SyncFolder}) {
        SCOPED_TRACE(int(failing));
        layOut();
        const Files before = contents(backups());
        {
            const DiskCalls calls([failing](const DiskCalls::Call& c) { return c.what == failing; });
            EXPECT_THROW(backup::make(backups(), baza()), IoError);
        }
        EXPECT_EQ(contents(backups()), before);
    }

    layOut();
    {
        // A failing removal is passed over: the backup succeeds and eleven archives remain.
        const DiskCalls calls([](const DiskCalls::Call& c) { return c.what == What::Remove; });
        EXPECT_EQ(QFileInfo(backup::make(backups(), baza())).fileName(), QStringLiteral("b0000011.zip"));
    }
    EXPECT_EQ(names(backups()).size(), 11);
}

}  // namespace
