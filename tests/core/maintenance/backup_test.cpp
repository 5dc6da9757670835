#include "core/maintenance/backup.h"

#include "core/storage/errors.h"

#include "../temp_program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <zip.h>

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
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile file(f.absoluteFilePath());
        if (f.isDir())
            files[f.fileName() + QLatin1Char('/')] = {};
        else if (file.open(QIODevice::ReadOnly))
            files[f.fileName()] = file.readAll();
    }
    return files;
}

QStringList names(const QString& folder)
{
    QStringList list;
    for (const auto& [name, bytes] : contents(folder))
        list.append(name);
    return list;
}

struct ZipEntry {
    QByteArray name;
    QByteArray bytes;
    std::function<void(zip_t*, zip_uint64_t)> adjust = {};
};

void writeZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const ZipEntry& e : entries) {
        zip_source_t* s = zip_source_buffer(za, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        const zip_int64_t i = zip_file_add(za, e.name.constData(), s, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << e.name.constData();
        if (e.adjust)
            e.adjust(za, zip_uint64_t(i));
    }
    ASSERT_EQ(zip_close(za), 0);
}

class BackupTest : public ::testing::Test {
protected:
    BackupTest()
    {
        folder.write("Baza/Anketi.dat", QByteArray(5000, 'a') + QByteArray(3000, '\0'));
        folder.write("Baza/ArhAnket.dat", QByteArray());
        folder.write("Baza/WidDoc.txt", "\xcf\xe8\xf1\xfc\xec\xee\r\n");
        QDir(folder.path("Baza")).mkdir(QStringLiteral("Sub"));
        folder.write("Baza/Sub/inner.txt", "not archived");
    }
    ~BackupTest() override { backup::setFaultHook({}); }

    QString baza() const { return folder.path("Baza"); }
    QString backups() const { return folder.path("Backup"); }
    void touch(const QString& name) const { folder.write(QStringLiteral("Backup/") + name, name.toUtf8()); }

    TempProgramFolder folder;
};

TEST_F(BackupTest, TheNextNameFollowsTheNumber)
{
    const std::vector<std::pair<const char*, const char*>> cases{
        {"b0000009", "b0000010"}, {"b0000123", "b0000124"}, {"b9999999", "b10000000"},
        {"b10000000", "b10000001"}, {"b0000000", "b0000001"}};
    for (const auto& [name, next] : cases)
        EXPECT_EQ(backup::SledImyaArhiva(QString::fromLatin1(name)), QString::fromLatin1(next)) << name;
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
    const std::vector<Case> cases{
        {"missing folder", {}, "b0000001.zip", {}},
        {"twelve archives", twelve + foreign, "b0000013.zip", {"b0000001.zip", "b0000002.zip", "b0000003.zip"}},
        {"nine archives", twelve.mid(0, 9), "b0000010.zip", {}},
        {"the highest number, not the count", {"b0000041.zip"}, "b0000042.zip", {}},
        {"numbers past seven digits", {"b9999999.zip", "b0000005.zip"}, "b10000000.zip", {}},
    };
    for (const Case& c : cases) {
        QDir(backups()).removeRecursively();
        if (!c.before.isEmpty())
            QDir(folder.path({})).mkdir(QStringLiteral("Backup"));
        for (const QString& name : c.before)
            touch(name);
        if (c.before.size() > 12)
            QDir(backups()).mkdir(QStringLiteral("b0000100.zip"));  // a folder is not an archive
        const Files before = contents(backups());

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
    for (const char* refused : {"Baza", "Baza/", "BAZA", "Baza/Backup", "Baza/../Baza/x"})
        EXPECT_FALSE(backup::folderRefusal(folder.path(QString::fromLatin1(refused)), baza()).isEmpty()) << refused;
    for (const char* fine : {"Backup", "Backup/", "Bazaar"})
        EXPECT_TRUE(backup::folderRefusal(folder.path(QString::fromLatin1(fine)), baza()).isEmpty()) << fine;
    EXPECT_THROW(backup::make(folder.path("Baza/Backup"), baza()), AppError);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/Backup")));
}

TEST_F(BackupTest, ARestoreGivesBackTheArchivedFilesAndKeepsTheOthers)
{
    const Files original = contents(baza());
    std::vector<std::pair<double, double>> progress;
    const QString archive = backup::make(backups() + QLatin1Char('/'), baza(),
                                         [&](double item, double whole) { progress.emplace_back(item, whole); });
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back().second, 1.0);

    folder.write("Baza/Anketi.dat", "changed");
    folder.write("Baza/New.dat", "added after the backup");
    QFile::remove(folder.path("Baza/WidDoc.txt"));
    backup::restore(archive, baza());

    Files expected = original;
    expected[QStringLiteral("New.dat")] = "added after the backup";
    EXPECT_EQ(contents(baza()), expected);
    EXPECT_EQ(names(folder.path({})).filter(QStringLiteral("restore")), QStringList());  // no staging left
}

TEST_F(BackupTest, AnEntryReplacesTheFileOfItsNameInAnyLetterCase)
{
    const QString archive = folder.path("upper.zip");
    writeZip(archive, {{"ANKETI.DAT", "restored"}, {"NEWFILE.TXT", "new"}});
    backup::restore(archive, baza());
    const Files after = contents(baza());
    EXPECT_EQ(after.at(QStringLiteral("Anketi.dat")), "restored");
    EXPECT_EQ(after.count(QStringLiteral("ANKETI.DAT")), 0u);
    EXPECT_EQ(after.at(QStringLiteral("NEWFILE.TXT")), "new");
}

TEST_F(BackupTest, HostileOrDamagedArchivesLeaveTheDataFolderByteIdentical)
{
    const auto unixMode = [](mode_t mode) {
        return [mode](zip_t* za, zip_uint64_t i) {
            zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
        };
    };
    const std::vector<std::pair<const char*, std::vector<ZipEntry>>> archives{
        {"slash", {{"Sub/inner.txt", "x"}}},
        {"backslash", {{"Sub\\inner.txt", "x"}}},
        {"parent", {{"..", "x"}}},
        {"parent in a name", {{"..Anketi.dat", "x"}}},
        {"absolute", {{"/etc/passwd", "x"}}},
        {"drive letter", {{"C:Anketi.dat", "x"}}},
        {"link", {{"Anketi.dat", "/etc/passwd", unixMode(S_IFLNK | 0777)}}},
        {"folder", {{"Anketi.dat", "", unixMode(S_IFDIR | 0755)}}},
        {"case twins", {{"Anketi.dat", "x"}, {"ANKETI.dat", "y"}}},
        {"a subfolder's name", {{"SUB", "x"}}},
        {"encrypted", {{"Anketi.dat", "secret", [](zip_t* za, zip_uint64_t i) {
                            zip_file_set_encryption(za, i, ZIP_EM_AES_256, "password");
                        }}}},
        {"empty", {}},
    };
    const Files before = contents(baza());
    for (const auto& [what, entries] : archives) {
        const QString archive = folder.path("hostile.zip");
        QFile::remove(archive);
        if (entries.empty())
            folder.write("hostile.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        else
            writeZip(archive, entries);
        EXPECT_THROW(backup::check(archive, baza()), AppError) << what;
        EXPECT_THROW(backup::restore(archive, baza()), AppError) << what;
        EXPECT_EQ(contents(baza()), before) << what;
    }

    // Two entries of one name: written under two names, then one renamed in the bytes.
    writeZip(folder.path("twins.zip"), {{"AAAA.dat", "1"}, {"BBBB.dat", "2"}});
    folder.write("twins.zip", folder.bytes("twins.zip").replace("BBBB.dat", "AAAA.dat"));
    EXPECT_THROW(backup::restore(folder.path("twins.zip"), baza()), AppError);

    // A damaged entry is found while extracting, before any file is replaced.
    QByteArray noise(20000, '\0');
    std::uint32_t x = 12345;  // unsigned, so the generator wraps as it should
    for (int i = 0; i < noise.size(); ++i, x = x * 1103515245u + 12345u)
        noise[i] = char(x >> 16);
    writeZip(folder.path("damaged.zip"), {{"WidDoc.txt", "new list"}, {"Anketi.dat", noise}});
    QByteArray damaged = folder.bytes("damaged.zip");
    damaged[damaged.indexOf("Anketi.dat") + 5000] ^= 0x55;  // inside the second entry's data
    folder.write("damaged.zip", damaged);
    EXPECT_THROW(backup::restore(folder.path("damaged.zip"), baza()), AppError);

    folder.write("junk.zip", "this is no archive");
    EXPECT_THROW(backup::restore(folder.path("junk.zip"), baza()), AppError);
    EXPECT_EQ(contents(baza()), before);
    EXPECT_EQ(names(folder.path({})).filter(QStringLiteral("restore")), QStringList());
}

TEST_F(BackupTest, AFailedReplacementPutsBackTheFilesAlreadyReplaced)
{
    const QString archive = backup::make(backups(), baza());
    const Files before = contents(baza());
    folder.write("Baza/Anketi.dat", "changed since");
    const Files changed = contents(baza());
    backup::setFaultHook([](backup::Step step, const QString& name) {
        return step == backup::Step::ReplaceFile && name == QStringLiteral("WidDoc.txt");
    });
    EXPECT_THROW(backup::restore(archive, baza()), IoError);
    EXPECT_EQ(contents(baza()), changed);
    EXPECT_NE(before, changed);
}

TEST_F(BackupTest, ABackupThatFailsMidwayLeavesTheOldArchivesAndNoPartOfTheNewOne)
{
    QDir(folder.path({})).mkdir(QStringLiteral("Backup"));
    for (int i = 1; i <= 10; ++i)
        touch(QStringLiteral("b%1.zip").arg(i, 7, 10, QLatin1Char('0')));
    const Files before = contents(backups());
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
