// A restore stopped dead at every step a kill could stop it, then settled by the next start (itself
// stopped dead once, in some cases): the data folder is the old one or the restored one byte for
// byte, the message says which, and nothing is left behind.
#include "core/maintenance/backup.h"
#include "core/maintenance/restore.h"
#include "core/maintenance/restore_moves.h"
#include "core/maintenance/restore_recovery.h"
#include "core/maintenance/restore_staging.h"
#include "core/maintenance/start_recovery.h"
#include "core/storage/intent.h"
#include "core/storage/temp_names.h"

#include "crash_run.h"
#include "disk_calls.h"
#include "reads_stop.h"
#include "temp_program_folder.h"
#include "zip_fixtures.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using Files = std::map<QString, QByteArray>;

// The archive's card file: a hundred cards, far beyond the first and last 4 KiB a print covers.
const QByteArray kCards(1176 * 100, '\0');

const QString kUndone = QStringLiteral("Восстановление из архива было прервано: файлы папки данных оставлены такими, "
                                       "какими были до него. Повторите восстановление.");
const QString kCompleted = QStringLiteral("Восстановление из архива было прервано: оно завершено при этом запуске, "
                                          "папка данных восстановлена из архива.");
const QString kPutBack = QStringLiteral("Восстановление из архива не удалось, и программа была прервана, пока "
                                        "возвращала прежние файлы папки данных: при этом запуске они возвращены, "
                                        "файлы папки данных такие, какими были до него. Повторите восстановление.");
// The same when the put-back had failed, for the reason the record keeps.
QString putBackAfterFailure(const char* notBack)
{
    return QStringLiteral("Восстановление из архива не удалось, и прежние файлы папки данных тогда вернуть не удалось "
                          "(%1): при этом запуске они возвращены, файлы папки данных такие, какими были до него. "
                          "Повторите восстановление.")
        .arg(QString::fromUtf8(notBack));
}

class RestoreRecoveryTest : public ::testing::Test {
protected:
    const Files before{{"Anketi.dat", QByteArray(1176 * 2, '\1')}, {"WidDoc.txt", "old list"},
                       {"KartIsh.dat", QByteArray(1136, '\1')}, {"Keep.txt", "not archived"}};
    // The archive names the list in other letters: it replaces the file of the data folder. The
    // outgoing card file comes last, so that a failure to move it finds the others in.
    const Files restored{{"Anketi.dat", kCards}, {"WidDoc.txt", "new list"},
                         {"Added.txt", "new file"}, {"KartIsh.dat", QByteArray(1136 * 2, '\0')},
                         {"Keep.txt", "not archived"}};

    void SetUp() override
    {
        writeZip(folder.path("b0000001.zip"), {{"Anketi.dat", kCards}, {"WIDDOC.TXT", "new list"},
                                               {"Added.txt", "new file"}, {"KartIsh.dat", QByteArray(1136 * 2, '\0')}});
    }
    void TearDown() override
    {
        backup::setFaultHook({});
        crashpoint::setHook({});
        fileio::setReadFaultHook({});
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
    // The staging folder of the restore, beside the data folder (inside it when it is a mount point).
    QString staging() const
    {
        QStringList found;
        for (const QString& place : {QString(), QStringLiteral("Baza/")})
            for (const QString& name : QDir(folder.path(place)).entryList({QStringLiteral("Baza.~tmp-*")}, QDir::Dirs))
                found << folder.path(place + name);
        return found.size() == 1 ? found[0] : QString();
    }
    // The data folder holds the files as they were before the restore, and no other file.
    void fillData() const
    {
        for (const QString& name : QDir(folder.path("Baza")).entryList(QDir::Files))
            QFile::remove(folder.path(QStringLiteral("Baza/") + name));
        for (const auto& [name, bytes] : before)
            folder.write(QStringLiteral("Baza/") + name, bytes);
    }
    void restore() const { backup::restore(folder.path("b0000001.zip"), folder.path("Baza")); }
    // The outgoing card file cannot be moved in, and the old card file has vanished from the
    // staging folder meanwhile (a damaged disk): the restore cannot go back and stops in doubt.
    void failWithTheOldCardFileGone()
    {
        backup::setFaultHook([this](backup::Step step, const QString& name) {
            if (step != backup::Step::ReplaceFile || name != QLatin1String("KartIsh.dat"))
                return false;
            QFile::remove(staging() + QStringLiteral("/old/Anketi.dat"));
            return true;
        });
    }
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
    EXPECT_EQ(start(), QStringList({putBackAfterFailure("\"Anketi.dat\": ошибка устройства")}));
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

    // The put-back's own rename fails (the second rename to the card file's name): the same.
    QDir(folder.path("Baza.прежние-файлы")).removeRecursively();
    layOutData();
    failing("KartIsh.dat");
    {
        int renames = 0;
        const DiskCalls disk([&renames](const DiskCalls::Call& c) {
            return c.what == DiskCalls::What::Rename && c.file == QLatin1String("Anketi.dat") && ++renames == 2;
        });
        EXPECT_THROW(restore(), backup::RestoreNotUndone);
    }
    failing(nullptr);
    EXPECT_EQ(start(), QStringList({putBackAfterFailure("\"Anketi.dat\": ошибка устройства")}));
    EXPECT_EQ(data(), before);
    EXPECT_EQ(leftovers(), QStringList());
}

// Sets or clears a folder's immutable flag (nothing may enter or leave it); false where the file
// system or the user cannot.
bool setImmutable(const QString& folder, bool on)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Another file system (a small tmpfs) mounted on a folder for the test's time; none where mounting
// is not allowed.
class Mounted {
public:
    explicit Mounted(const QString& folder) : point_(QFile::encodeName(folder))
    {
        mounted_ = ::mount("tmpfs", point_.constData(), "tmpfs", 0, "size=4m") == 0;
    }
    ~Mounted()
    {
        if (mounted_)
            ::umount2(point_.constData(), MNT_DETACH);
    }
    Mounted(const Mounted&) = delete;
    Mounted& operator=(const Mounted&) = delete;
    bool operator!() const { return !mounted_; }

private:
    QByteArray point_;
    bool mounted_ = false;
};

// Old files the start can neither put back nor move out of the staging folder stay in it under
// the record, which no sweep passes, and a later start puts them back.
TEST_F(RestoreRecoveryTest, OldFilesThatCannotLeaveTheStagingFolderKeepTheRecordForALaterStart)
{
    layOutData();
    // The restore cannot put the list back; the start can, but not the card file.
    failing("KartIsh.dat", "WIDDOC.TXT");
    EXPECT_THROW(restore(), backup::RestoreNotUndone);
    const QString staged = staging();
    if (!setImmutable(staged, true))
        GTEST_SKIP() << "a folder cannot be made immutable here";
    const std::unique_ptr<const QString, void (*)(const QString*)> unfreeze(&staged, [](const QString* f) { setImmutable(*f, false); });
    failing(nullptr, "Anketi.dat");
    const QStringList said = start();
    setImmutable(staged, false);
    failing(nullptr);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("Программа попробует вернуть их снова при следующем запуске")))
        << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(staged + QStringLiteral("/old")))) << said[0].toStdString();
    EXPECT_TRUE(QFile::exists(intent::path()));
    // The later start says the failure the record keeps, the earlier start's own.
    const QStringList later = start();
    ASSERT_EQ(later.size(), 1);
    EXPECT_TRUE(later[0].startsWith(QStringLiteral("Восстановление из архива не удалось, и прежние файлы папки данных "
                                                   "тогда вернуть не удалось (\"Anketi.dat\": ")))
        << later[0].toStdString();
    EXPECT_TRUE(later[0].endsWith(QStringLiteral("): при этом запуске они возвращены, файлы папки данных такие, какими "
                                                 "были до него. Повторите восстановление.")))
        << later[0].toStdString();
    EXPECT_EQ(data(), before);
    EXPECT_EQ(leftovers(), QStringList());
}

// A failed restore whose record cannot be removed keeps its staging folder too: the next start
// finds the folder its record names and ends the restore as the record says.
TEST_F(RestoreRecoveryTest, AFailedRestoreWhoseRecordStaysKeepsItsStagingFolderForTheNextStart)
{
    layOutData();
    failing("KartIsh.dat");
    const QString root = QDir(folder.path(".")).absolutePath();
    if (!setImmutable(root, true))
        GTEST_SKIP() << "a folder cannot be made immutable here";
    setImmutable(root, false);
    const std::unique_ptr<const QString, void (*)(const QString*)> unfreeze(&root, [](const QString* f) { setImmutable(*f, false); });
    // Once the old files are back, nothing leaves the program folder: the record stays.
    crashpoint::setHook([&root](const char* moment) {
        if (std::strcmp(moment, backup::EntryPutBack) == 0)
            setImmutable(root, true);
    });
    EXPECT_THROW(restore(), IoError);
    crashpoint::setHook({});
    setImmutable(root, false);
    failing(nullptr);
    EXPECT_EQ(data(), before);
    ASSERT_TRUE(QFile::exists(intent::path()));
    EXPECT_FALSE(staging().isEmpty());
    const QStringList said = start();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("файлы папки данных такие, какими были до него"))) << said[0].toStdString();
    EXPECT_EQ(data(), before);
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(intent::setAsideRecords(), QStringList());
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
    // As an earlier build wrote it: each entry's print, without the checksum of its whole content.
    const auto printsAlone = [&](intent::Record r) {
        r.values[QStringLiteral("print")] = QStringList{intent::fingerprint(ours + QStringLiteral("/new/Anketi.dat"))};
        return r;
    };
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
        {"going forward without the entries' prints", record(ours, backup::PhaseForward, {"Anketi.dat"})},
        {"going forward with prints alone", printsAlone(record(ours, backup::PhaseForward, {"Anketi.dat"}))},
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
    // One that cannot be moved aside stays where it is, and the message says so.
    intent::Journal(cases[0].record).keep();
    QString said;
    {
        const DiskCalls disk([](const DiskCalls::Call& c) {
            return c.what == DiskCalls::What::Rename && c.file.startsWith(QLatin1String("Tamrex.jrn.aside"));
        });
        said = backup::settleRestore(cases[0].record, folder.path("Baza"));
    }
    EXPECT_TRUE(said.contains(QStringLiteral("не удалось убрать в сторону"))) << said.toStdString();
    EXPECT_TRUE(QFile::exists(intent::path()));
    ASSERT_TRUE(intent::unfinished().has_value());
    EXPECT_TRUE(intent::unfinished()->contains(QStringLiteral("не удалось убрать в сторону")));
    EXPECT_EQ(intent::clear(), QString());
    EXPECT_EQ(data(), before);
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
    const auto calls = DiskCalls::madeBy([&] { restore(); });
    EXPECT_EQ(data(), restored);
    // The staging folder made outside the program folder is on disk before anything moves into it.
    const auto madeThere = std::find_if(calls.begin(), calls.end(), [&](const DiskCalls::Call& c) {
        return c.what == DiskCalls::What::SyncFolder && c.file == QFileInfo(elsewhere.path()).fileName();
    });
    EXPECT_TRUE(madeThere < std::find_if(calls.begin(), calls.end(), [](const DiskCalls::Call& c) {
        return c.what == DiskCalls::What::Write && c.file == QLatin1String("Anketi.dat");
    }));
    EXPECT_TRUE(QFileInfo(folder.path("Baza")).isSymLink());
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Real"}));

    // A staging folder a kill left there without its record is swept by the next start, outside the
    // program folder as it is; a folder of the person's there is not.
    QDir(elsewhere.path()).mkpath(QStringLiteral("Real.~tmp-000000000009~/old"));
    QFile(elsewhere.filePath(QStringLiteral("Real.~tmp-000000000009~/old/Anketi.dat"))).open(QIODevice::WriteOnly);
    QDir(elsewhere.path()).mkpath(QStringLiteral("Real.~tmp-draft"));
    EXPECT_EQ(start(), QStringList());
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"Real", "Real.~tmp-draft"}));
}

// A restore that cannot write its record's next phase touches no more files: the record still
// says forward, and the next start completes it (the running restore and a start alike).
TEST_F(RestoreRecoveryTest, ARecordThatCannotBeAdvancedStopsTheRestoreAndTheNextStartGoesOnAsItSays)
{
    // The move of the outgoing card file fails, and so does every later write of the record.
    bool moveFailed = false;
    const auto faults = [&moveFailed](const DiskCalls::Call& c) {
        if (c.what == DiskCalls::What::Rename && c.file == QLatin1String("KartIsh.dat"))
            return moveFailed = true;
        return moveFailed && c.what == DiskCalls::What::Rename && c.file == QLatin1String("Tamrex.jrn");
    };
    Files mixed = restored;
    mixed["KartIsh.dat"] = before.at("KartIsh.dat");

    layOutData();
    {
        const DiskCalls disk(faults);
        try {
            restore();
            ADD_FAILURE() << "the restore ended";
        } catch (const backup::RestoreNotUndone& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Программа завершит восстановление при следующем запуске")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(data(), mixed);
    EXPECT_TRUE(folder.bytes("Tamrex.jrn").contains("phase=forward"));
    EXPECT_EQ(start(), QStringList({kCompleted}));
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(leftovers(), QStringList());

    layOutData();
    ASSERT_TRUE(stoppedAt(backup::EntryMoved, [this] { restore(); }));
    moveFailed = false;
    {
        const DiskCalls disk(faults);
        const QStringList said = start();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QStringLiteral("файлы папки данных оставлены как есть")) &&
                    said[0].contains(QStringLiteral("программа закончит его при следующем запуске")))
            << said[0].toStdString();
    }
    EXPECT_EQ(data(), mixed);
    EXPECT_EQ(start(), QStringList({kCompleted}));
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(leftovers(), QStringList());

    // Every entry in, the record cannot say the restore is done: the old files stay in the staging
    // folder, and the next start ends it.
    layOutData();
    ASSERT_TRUE(stoppedAt(backup::AllMoved, [this] { restore(); }));
    {
        const DiskCalls disk([](const DiskCalls::Call& c) {
            return c.what == DiskCalls::What::Rename && c.file == QLatin1String("Tamrex.jrn");
        });
        const QStringList said = start();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QStringLiteral("программа закончит его при следующем запуске"))) << said[0].toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(staging() + QStringLiteral("/old/Anketi.dat")));
    EXPECT_EQ(start(), QStringList({kCompleted}));
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(leftovers(), QStringList());
}

// Files in a state no step of a restore leaves (a damaged disk) stop the start before it touches
// anything: no file of the data folder changes, the staging folder is kept under a name no sweep
// takes, the record is set aside, and the message names the files in doubt and where all lie.
TEST_F(RestoreRecoveryTest, AnEntryInNoStateARestoreLeavesStopsTheStartWithEveryFileKept)
{
    const struct {
        const char* what;
        const char* moment;
        const char* failedMove;
        std::function<void(const QString& staging, const TempProgramFolder& folder)> damage;
        QString doubt;
        const char* keptOld;  // the old file the kept folder must hold, by its entry's name (none yet: null)
        const char* was;      // and by its name in the data folder
        const char* found;    // what the message says lies where
    } cases[] = {
        // An extracted file changed since (a damaged disk, a person in the staging folder) proves
        // nothing of the archive: neither moved in nor taken for moved in.
        {"killed before its first move, the card file extracted then cut to half", backup::AllExtracted, nullptr,
         [](const QString& staging, const TempProgramFolder&) {
             QFile::resize(staging + QStringLiteral("/new/Anketi.dat"), kCards.size() / 2);
         },
         QStringLiteral("\"Anketi.dat\""), nullptr, nullptr,
         "\"Anketi.dat\": файл в \"new\" не тот, что был извлечён из архива, в папке данных - прежний файл, в \"old\" "
         "его нет."},
        {"killed before its first move, one byte in the middle of the card file changed", backup::AllExtracted, nullptr,
         [](const QString& staging, const TempProgramFolder&) {
             QFile cards(staging + QStringLiteral("/new/Anketi.dat"));
             ASSERT_TRUE(cards.open(QIODevice::ReadWrite) && cards.seek(kCards.size() / 2));
             cards.write("\x01");
         },
         QStringLiteral("\"Anketi.dat\""), nullptr, nullptr,
         "\"Anketi.dat\": файл в \"new\" не тот, что был извлечён из архива, в папке данных - прежний файл, в \"old\" "
         "его нет."},
        {"killed after its first move, a text extracted then changed in one letter", backup::EntryMoved, nullptr,
         [](const QString& staging, const TempProgramFolder&) {
             QFile text(staging + QStringLiteral("/new/WIDDOC.TXT"));
             ASSERT_TRUE(text.open(QIODevice::ReadWrite) && text.seek(7));
             text.write("T");  // "new list" becomes "new lisT"
         },
         QStringLiteral("\"WidDoc.txt\""), "Anketi.dat", "Anketi.dat",
         "\"WidDoc.txt\": файл в \"new\" не тот, что был извлечён из архива, в папке данных - прежний файл, в \"old\" "
         "его нет."},
        {"killed after its first move, the card file moved in then cut to half", backup::EntryMoved, nullptr,
         [](const QString&, const TempProgramFolder& folder) { QFile::resize(folder.path("Baza/Anketi.dat"), kCards.size() / 2); },
         QStringLiteral("\"Anketi.dat\""), "Anketi.dat", "Anketi.dat",
         "\"Anketi.dat\": файла из архива нет в \"new\", в папке данных файл этого имени есть, но не тот, что был "
         "извлечён из архива, прежний файл в \"old\"."},
        {"killed between an old file's second name and its move, a third file then in its place", backup::EntryMoved,
         nullptr,
         [](const QString& staging, const TempProgramFolder& folder) {
             ::link(QFile::encodeName(folder.path("Baza/WidDoc.txt")).constData(),
                    QFile::encodeName(staging + QStringLiteral("/old/WIDDOC.TXT")).constData());
             QFile::remove(folder.path("Baza/WidDoc.txt"));
             folder.write("Baza/WidDoc.txt", "the person's own");
         },
         QStringLiteral("\"WidDoc.txt\""), "WIDDOC.TXT", "WidDoc.txt",
         "\"WidDoc.txt\": файл из архива в \"new\", в папке данных файл этого имени есть, в \"old\" - другой файл, а "
         "восстановление оставляет там тот же файл, что в папке данных, под вторым именем."},
        {"killed after its first move, the entries not yet in gone", backup::EntryMoved, nullptr,
         [](const QString& staging, const TempProgramFolder&) {
             for (const QString& name : QDir(staging + QStringLiteral("/new")).entryList(QDir::Files))
                 QFile::remove(staging + QStringLiteral("/new/") + name);
         },
         QStringLiteral("\"WidDoc.txt\", \"Added.txt\", \"KartIsh.dat\""), "Anketi.dat", "Anketi.dat",
         "\"Added.txt\": файла из архива нет в \"new\", в папке данных файла этого имени нет;"},
        {"killed after its first move, the moved entry gone from the data folder", backup::EntryMoved, nullptr,
         [](const QString&, const TempProgramFolder& folder) { QFile::remove(folder.path("Baza/Anketi.dat")); },
         QStringLiteral("\"Anketi.dat\""), "Anketi.dat", "Anketi.dat",
         "\"Anketi.dat\": файла из архива нет в \"new\", в папке данных файла этого имени нет, прежний файл в \"old\"."},
        {"killed between an old file's second name and its move, its extracted file gone", backup::EntryMoved, nullptr,
         [](const QString& staging, const TempProgramFolder& folder) {
             ::link(QFile::encodeName(folder.path("Baza/WidDoc.txt")).constData(),
                    QFile::encodeName(staging + QStringLiteral("/old/WIDDOC.TXT")).constData());
             QFile::remove(staging + QStringLiteral("/new/WIDDOC.TXT"));
         },
         QStringLiteral("\"WidDoc.txt\""), "WIDDOC.TXT", "WidDoc.txt",
         "\"WidDoc.txt\": файла из архива нет в \"new\", в папке данных файл этого имени есть, но не тот, что был "
         "извлечён из архива, в \"old\" - тот же файл, что в папке данных."},
        {"copied without its links (cp -r) between an old file's second name and its move", backup::EntryMoved, nullptr,
         [](const QString& staging, const TempProgramFolder& folder) {
             const QString saved = staging + QStringLiteral("/old/WIDDOC.TXT");
             ::link(QFile::encodeName(folder.path("Baza/WidDoc.txt")).constData(), QFile::encodeName(saved).constData());
             QFile::remove(saved);
             QFile::copy(folder.path("Baza/WidDoc.txt"), saved);
         },
         QStringLiteral("\"WidDoc.txt\""), "WIDDOC.TXT", "WidDoc.txt",
         "\"WidDoc.txt\": файл из архива в \"new\", в папке данных файл этого имени есть, в \"old\" - копия файла "
         "папки данных, а не тот же файл под вторым именем, каким его оставляет восстановление (так бывает, если папку "
         "скопировали без жёстких ссылок, например \"cp -r\")."},
        {"killed after its first move, a file of an added entry's name made since", backup::EntryMoved, nullptr,
         [](const QString&, const TempProgramFolder& folder) { folder.write("Baza/Added.txt", "the person's own"); },
         QStringLiteral("\"Added.txt\""), "Anketi.dat", "Anketi.dat",
         "\"Added.txt\": файл из архива в \"new\", в папке данных есть файл этого имени, которого не было, когда "
         "восстановление начиналось."},
        {"killed going back, an old file gone", backup::EntryPutBack, "KartIsh.dat",
         [](const QString& staging, const TempProgramFolder&) { QFile::remove(staging + QStringLiteral("/old/Anketi.dat")); },
         QStringLiteral("\"Anketi.dat\""), "WIDDOC.TXT", "WidDoc.txt",
         "\"Anketi.dat\": файла из архива нет в \"new\", в папке данных - файл из архива, прежнего файла нет в "
         "\"old\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layOutData();
        failing(c.failedMove);
        ASSERT_TRUE(stoppedAt(c.moment, [this] { restore(); }));
        failing(nullptr);
        c.damage(staging(), folder);
        const Files damaged = data();
        const QStringList said = start();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QStringLiteral("под сомнением ") + c.doubt)) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.found))) << said[0].toStdString();
        EXPECT_FALSE(said[0].contains(QStringLiteral("повреждён диск")));
        EXPECT_EQ(data(), damaged);
        const QString kept = folder.path("Baza.незавершённое-восстановление");
        EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(kept + QStringLiteral("/old")))) << said[0].toStdString();
        if (c.keptOld) {
            EXPECT_EQ(folder.bytes(QStringLiteral("Baza.незавершённое-восстановление/old/") + c.keptOld),
                      before.at(c.was)) << said[0].toStdString();
        }
        EXPECT_FALSE(QFile::exists(intent::path()));
        EXPECT_EQ(QDir(folder.path({})).entryList({QStringLiteral("Tamrex.jrn.aside-*")}).size(), 1);
        EXPECT_EQ(leftovers(), QStringList());
        QDir(kept).removeRecursively();
        for (const QString& aside : QDir(folder.path({})).entryList({QStringLiteral("Tamrex.jrn.aside-*")}))
            QFile::remove(folder.path(aside));
    }
}

// Going back, an extracted file changed since (one never moved in) stands in the way of nothing:
// the old files are all put back and the staging folder goes.
TEST_F(RestoreRecoveryTest, GoingBackAChangedExtractedFileIsOnlyLeftBehind)
{
    layOutData();
    failing("KartIsh.dat");
    ASSERT_TRUE(stoppedAt(backup::EntryPutBack, [this] { restore(); }));
    failing(nullptr);
    QFile::resize(staging() + QStringLiteral("/new/KartIsh.dat"), 1136);
    EXPECT_EQ(start(), QStringList({kPutBack}));
    EXPECT_EQ(data(), before);
    EXPECT_EQ(leftovers(), QStringList());
}

// The running restore checks every entry before it puts files back: one whose old file vanished
// (a damaged disk) stops it with nothing more touched and every file kept for the user.
TEST_F(RestoreRecoveryTest, ARestoreGoingBackWithAnOldFileGoneStopsWithEveryFileKept)
{
    layOutData();
    failWithTheOldCardFileGone();
    Files mixed = restored;
    mixed["KartIsh.dat"] = before.at("KartIsh.dat");
    try {
        restore();
        ADD_FAILURE() << "the restore ended";
    } catch (const backup::RestoreNotUndone& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("под сомнением \"Anketi.dat\""))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(folder.path("Baza.незавершённое-восстановление/old"))))
            << e.message().toStdString();
    }
    failing(nullptr);
    EXPECT_EQ(data(), mixed);
    EXPECT_EQ(folder.bytes("Baza.незавершённое-восстановление/old/WIDDOC.TXT"), before.at("WidDoc.txt"));
    EXPECT_EQ(start().size(), 1);
    EXPECT_EQ(data(), mixed);
    EXPECT_TRUE(QFileInfo::exists(folder.path("Baza.незавершённое-восстановление/new/KartIsh.dat")));
}

// A restore stopped in doubt leaves the data folder mixed: every later start says so, with what
// lies in each folder kept (the numbered ones too), until the person removes them; inside the data
// folder too, where a restore into a mount point keeps it.
TEST_F(RestoreRecoveryTest, EveryStartNamesTheRestoresStoppedInDoubtAndWhatTheyHold)
{
    const auto said = [](const QStringList& kept) {
        QStringList parts;
        for (const QString& k : kept)
            parts << QStringLiteral("\"%1\" (прежние файлы папки данных - в \"old\": KartIsh.dat, WIDDOC.TXT; файлы из "
                                    "архива - в \"new\": KartIsh.dat)")
                         .arg(QDir::toNativeSeparators(k));
        return QStringLiteral("Рядом с папкой данных лежит остановленное восстановление из архива: %1. В папке данных "
                              "могут быть вперемешку файлы из архива и прежние. Программа эти файлы не трогает; "
                              "проверьте папку данных, верните в неё нужные файлы и удалите %2.")
            .arg(parts.join(QStringLiteral(", ")), kept.size() == 1 ? QStringLiteral("эту папку") : QStringLiteral("эти папки"))
            .toStdString();
    };
    const auto stopInDoubt = [this] {
        failWithTheOldCardFileGone();
        EXPECT_THROW(restore(), backup::RestoreNotUndone);
        failing(nullptr);
    };
    for (int run = 0; run < 2; ++run) {
        layOutData();
        stopInDoubt();
    }
    QDir(folder.path({})).mkpath(QStringLiteral("Baza.незавершённое-восстановление-копия/new"));
    const QString kept = folder.path("Baza.незавершённое-восстановление");
    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(this->start().join("|").toStdString(), said({kept, kept + QStringLiteral("-2")}));
    // The records set aside removed, the same.
    for (const QString& record : intent::setAsideRecords())
        QFile::remove(record);
    EXPECT_EQ(start().join("|").toStdString(), said({kept, kept + QStringLiteral("-2")}));
    QDir(kept).removeRecursively();
    QDir(kept + QStringLiteral("-2")).removeRecursively();
    EXPECT_EQ(start(), QStringList());

    const Mounted mounted(folder.path("Baza"));
    if (!mounted)
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    fillData();
    stopInDoubt();
    const QString inside = folder.path("Baza/Baza.незавершённое-восстановление");
    ASSERT_TRUE(QFileInfo(inside).isDir());
    for (const QString& record : intent::setAsideRecords())
        QFile::remove(record);
    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(this->start().join("|").toStdString(), said({inside}));
    QDir(inside).removeRecursively();
    EXPECT_EQ(start(), QStringList());
}

// The record names the staging folder before it is made; each extracted file is on disk before the
// first move into the data folder.
TEST_F(RestoreRecoveryTest, TheRecordComesBeforeTheStagingFolderAndEachFileIsSyncedBeforeTheMoves)
{
    layOutData();
    std::vector<DiskCalls::Call> calls;
    std::vector<bool> stagedAtRecord;
    {
        const DiskCalls disk([&](const DiskCalls::Call& c) {
            calls.push_back(c);
            if (c.what == DiskCalls::What::Rename && c.file == QLatin1String("Tamrex.jrn"))
                stagedAtRecord.push_back(!staging().isEmpty());
            return false;
        });
        restore();
    }
    EXPECT_EQ(data(), restored);
    ASSERT_FALSE(stagedAtRecord.empty());
    EXPECT_FALSE(stagedAtRecord.front());
    const auto firstMove = std::find_if(calls.begin(), calls.end(), [](const DiskCalls::Call& c) {
        return c.what == DiskCalls::What::Rename && c.file == QLatin1String("Anketi.dat");
    });
    ASSERT_NE(firstMove, calls.end());
    for (const char* entry : {"Anketi.dat", "WIDDOC.TXT", "Added.txt", "KartIsh.dat"}) {
        SCOPED_TRACE(entry);
        bool written = false;
        bool synced = false;
        for (auto c = calls.begin(); c != firstMove; ++c) {
            if (c->file != QLatin1String(entry))
                continue;
            written = written || c->what == DiskCalls::What::Write;
            synced = c->what == DiskCalls::What::Sync || (synced && c->what != DiskCalls::What::Write);
        }
        EXPECT_TRUE(written && synced);
    }
}

// A data folder with another file system mounted on it: the staging folder lies on that file system,
// inside the data folder, so the moves are renames; the sweep, the backup and the next start follow.
TEST_F(RestoreRecoveryTest, ADataFolderThatIsAMountPointIsStagedInsideIt)
{
    const Mounted mounted(folder.path("Baza"));
    if (!mounted)
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    const auto stagedInside = [this] {
        return QDir(folder.path("Baza")).entryList({QStringLiteral("Baza.~tmp-*")}, QDir::Dirs);
    };
    fillData();
    ASSERT_TRUE(stoppedAt(backup::AllExtracted, [this] { restore(); }));
    ASSERT_EQ(stagedInside().size(), 1);
    EXPECT_TRUE(tempnames::isStagingFolder(folder.path(QStringLiteral("Baza/") + stagedInside()[0]), folder.path("Baza")));
    // A backup taken now leaves the staging folder out.
    QTemporaryDir backups;
    const QString archive = backup::make(backups.path(), folder.path("Baza"));
    QStringList taken = backup::check(archive, folder.path("Baza")).replaced;
    taken.sort();
    EXPECT_EQ(taken, QStringList({"Anketi.dat", "KartIsh.dat", "Keep.txt", "WidDoc.txt"}));
    EXPECT_EQ(start(), QStringList({kCompleted}));
    EXPECT_EQ(stagedInside(), QStringList());
    Files files = data();
    EXPECT_EQ(files, restored);

    fillData();
    restore();
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(stagedInside(), QStringList());
    backup::restore(archive, folder.path("Baza"));
    Files back = before;
    back["Added.txt"] = restored.at("Added.txt");  // a file the archive does not hold stays
    EXPECT_EQ(data(), back);

    // One a kill left without its record is swept.
    QDir(folder.path("Baza")).mkpath(QStringLiteral("Baza.~tmp-000000000001~/old"));
    folder.write("Baza/Baza.~tmp-000000000001~/old/Anketi.dat", "old");
    EXPECT_EQ(start(), QStringList());
    EXPECT_EQ(stagedInside(), QStringList());
}

}  // namespace

TEST_F(RestoreRecoveryTest, AStartWhoseRemovalOfTheRecordIsNotOnDiskSaysSo)
{
    layOutData();
    ASSERT_TRUE(stoppedAt(backup::AllMoved, [this] { restore(); }));
    const QString rootName = QFileInfo(QDir(folder.path(".")).absolutePath()).fileName();
    QStringList said;
    {
        const DiskCalls disk([&](const DiskCalls::Call& c) { return c.what == DiskCalls::What::SyncFolder && c.file == rootName; });
        said = start();
    }
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(kCompleted)) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("следующий запуск программы проверит её снова"))) << said[0].toStdString();
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(start(), QStringList());
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(leftovers(), QStringList());
}

// A restore whose record's removal does not reach the disk keeps its staging folder, so that when
// a power cut brings the record back, the next start ends the restore as the record says.
TEST_F(RestoreRecoveryTest, ARestoreWhoseRecordStaysKeepsItsStagingFolderForTheNextStart)
{
    layOutData();
    QByteArray record;
    crashpoint::setHook([&](const char* moment) {
        if (std::strcmp(moment, backup::AllMoved) == 0)
            record = folder.bytes("Tamrex.jrn");
    });
    const QString rootName = QFileInfo(QDir(folder.path(".")).absolutePath()).fileName();
    {
        const DiskCalls disk([&](const DiskCalls::Call& c) {
            return !record.isEmpty() && c.what == DiskCalls::What::SyncFolder && c.file == rootName;
        });
        restore();
    }
    crashpoint::setHook({});
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(data(), restored);
    EXPECT_TRUE(QFileInfo::exists(staging() + QStringLiteral("/old/Anketi.dat")));
    folder.write("Tamrex.jrn", record);
    EXPECT_EQ(start(), QStringList({kCompleted}));
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_EQ(intent::setAsideRecords(), QStringList());
}

// A restore killed at its second move whose record then lost a byte: the start follows nothing and
// sweeps nothing the restore left, and says where it lies; so no file of the data folder is lost,
// at that start or at the next one, until the record set aside is removed.
TEST_F(RestoreRecoveryTest, ARestoreWhoseRecordIsDamagedLosesNoFileOfTheDataFolder)
{
    layOutData();
    ASSERT_TRUE(stoppedAt(backup::EntryMoved, [this] { restore(); }, 2));
    const QString stagingFolder = staging();
    ASSERT_FALSE(stagingFolder.isEmpty());
    QByteArray record = folder.bytes("Tamrex.jrn");
    record[record.indexOf("phase=") + 6] ^= 1;
    folder.write("Tamrex.jrn", record);
    // Every byte of the data folder as it was, here or among the staging folder's old files (named
    // as the archive names them).
    const auto everyOldFileKept = [&] {
        QList<QByteArray> old;
        for (const QFileInfo& f : QDir(stagingFolder + QStringLiteral("/old")).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            old << file.readAll();
        }
        for (const auto& [name, bytes] : before) {
            const bool inData = QFileInfo::exists(folder.path("Baza/" + name)) && folder.bytes("Baza/" + name) == bytes;
            EXPECT_TRUE(inData || old.contains(bytes)) << name.toStdString();
        }
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const QStringList said = start();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QDir::toNativeSeparators(stagingFolder))) << said[0].toStdString();
        EXPECT_TRUE(QFileInfo(stagingFolder).isDir());
        everyOldFileKept();
    }
    // Once the person has removed the record set aside, the next start sweeps what it kept.
    for (const QString& aside : QDir(folder.path({})).entryList({QStringLiteral("Tamrex.jrn.aside-*")}))
        QFile::remove(folder.path(aside));
    EXPECT_EQ(start(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(stagingFolder));
}

// An extracted file that vanishes while the others are moved in (a damaged disk) is not taken for
// moved in: neither the restore nor the start that completes it says the data folder is restored.
TEST_F(RestoreRecoveryTest, AnExtractedFileThatVanishesDuringTheMovesIsNotTakenForMovedIn)
{
    const auto vanishing = [this] {
        backup::setFaultHook([this](backup::Step step, const QString& name) {
            if (step == backup::Step::ReplaceFile && name == QLatin1String("Anketi.dat"))
                QFile::remove(staging() + QStringLiteral("/new/Added.txt"));
            return false;
        });
    };
    layOutData();
    vanishing();
    try {
        restore();
        ADD_FAILURE() << "the restore ended";
    } catch (const backup::RestoreNotUndone& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("под сомнением \"Added.txt\""))) << e.message().toStdString();
    }
    failing(nullptr);
    QDir(folder.path("Baza.незавершённое-восстановление")).removeRecursively();
    for (const QString& aside : intent::setAsideRecords())
        QFile::remove(aside);

    layOutData();
    ASSERT_TRUE(stoppedAt(backup::AllExtracted, [this] { restore(); }));
    vanishing();
    const QStringList said = start();
    failing(nullptr);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("под сомнением \"Added.txt\""))) << said[0].toStdString();
}

// The running restore, too, moves in only what it extracted: a file changed after it was extracted
// stops it before the first move, every file of the data folder as it was.
TEST_F(RestoreRecoveryTest, ARunningRestoreMovesInNoExtractedFileChangedSince)
{
    const struct {
        const char* entry;
        std::function<void(const QString& file)> change;
        qsizetype size;  // of the file kept in the staging folder
    } cases[] = {
        {"KartIsh.dat", [](const QString& file) { QFile::resize(file, 1136); }, 1136},
        // Beyond the first and last 4 KiB: only a read of every byte sees it.
        {"Anketi.dat",
         [](const QString& file) {
             QFile cards(file);
             ASSERT_TRUE(cards.open(QIODevice::ReadWrite) && cards.seek(kCards.size() / 2));
             cards.write("\x01");
         },
         kCards.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        layOutData();
        crashpoint::setHook([&](const char* moment) {
            if (std::strcmp(moment, backup::AllExtracted) == 0)
                c.change(staging() + QStringLiteral("/new/") + c.entry);
        });
        try {
            restore();
            ADD_FAILURE() << "the restore ended";
        } catch (const backup::RestoreNotUndone& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("под сомнением \"%1\"").arg(c.entry))) << e.message().toStdString();
        }
        crashpoint::setHook({});
        EXPECT_EQ(data(), before);
        const QString kept = QStringLiteral("Baza.незавершённое-восстановление");
        EXPECT_EQ(folder.bytes(kept + QStringLiteral("/new/") + c.entry).size(), c.size);
        EXPECT_FALSE(QFile::exists(intent::path()));
        QDir(folder.path(kept)).removeRecursively();
        for (const QString& aside : intent::setAsideRecords())
            QFile::remove(aside);
    }
}

// An extracted file that cannot be read (a bad sector under it) is a read error, never a doubt: the
// running restore fails with nothing left of it, and the start keeps the record as it is and
// completes the restore once the file reads again.
TEST_F(RestoreRecoveryTest, AnExtractedFileThatCannotBeReadFailsTheRestoreAndKeepsTheRecordAtStart)
{
    const auto badSector = [this] { stopReadsAt(staging() + QStringLiteral("/new/Anketi.dat"), kCards.size() / 2, true); };
    layOutData();
    crashpoint::setHook([&](const char* moment) {
        if (std::strcmp(moment, backup::AllExtracted) == 0)
            badSector();
    });
    try {
        restore();
        ADD_FAILURE() << "the restore ended";
    } catch (const backup::RestoreNotUndone& e) {
        ADD_FAILURE() << e.message().toStdString();
    } catch (const IoError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Anketi.dat"))) << e.message().toStdString();
    }
    crashpoint::setHook({});
    fileio::setReadFaultHook({});
    EXPECT_EQ(data(), before);
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza.незавершённое-восстановление")));
    EXPECT_EQ(intent::setAsideRecords(), QStringList());

    ASSERT_TRUE(stoppedAt(backup::AllExtracted, [this] { restore(); }));
    const QByteArray record = folder.bytes("Tamrex.jrn");
    const QString stagingFolder = staging();
    badSector();
    const QStringList said = start();
    fileio::setReadFaultHook({});
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("не удалось прочитать")) && said[0].contains(intent::wayOut()))
        << said[0].toStdString();
    EXPECT_FALSE(said[0].contains(QStringLiteral("под сомнением"))) << said[0].toStdString();
    EXPECT_EQ(folder.bytes("Tamrex.jrn"), record);
    EXPECT_EQ(staging(), stagingFolder);
    EXPECT_EQ(data(), before);
    EXPECT_EQ(start(), QStringList({kCompleted}));
    EXPECT_EQ(data(), restored);
    EXPECT_EQ(leftovers(), QStringList());
}

// Out of an unfinished command, the restore leaves that command's record as it stands until every
// entry is extracted and on disk; then it sets the record aside, writes its own, and moves the
// entries in. Whatever stops it before the set-aside leaves that record, and the data folder, as
// they were, and no staging folder.
TEST_F(RestoreRecoveryTest, ARestoreOutOfAnUnfinishedCommandSetsItsRecordAsideOnlyOnceEverythingIsExtracted)
{
    using What = DiskCalls::What;
    const auto unfinishedImport = [this] {
        intent::Record import;
        import.command = QStringLiteral("import");
        import.phase = QStringLiteral("forward");
        import.appends.push_back({folder.path("Baza/Anketi.dat"), qint64(before.at("Anketi.dat").size()), 1176});
        intent::Journal(import).keep();
        return folder.bytes("Tamrex.jrn");
    };
    const auto restoreSettingAside = [this] {
        backup::restore(folder.path("b0000001.zip"), folder.path("Baza"), {}, backup::Unfinished::SetAside);
    };
    const struct {
        const char* what;
        std::function<bool(const DiskCalls::Call&)> failing;
        const char* said;
    } failures[] = {
        {"the record cannot be set aside",
         [](const DiskCalls::Call& c) { return c.what == What::Rename && c.file.startsWith(QLatin1String("Tamrex.jrn.aside")); },
         "не удалось отложить"},
        {"an entry cannot be written", [](const DiskCalls::Call& c) { return c.what == What::Write && c.file == QLatin1String("KartIsh.dat"); },
         "KartIsh.dat"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        layOutData();
        const QByteArray record = unfinishedImport();
        try {
            const DiskCalls disk(f.failing);
            restoreSettingAside();
            ADD_FAILURE() << "the restore ended";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(f.said))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("отложена"))) << e.message().toStdString();
        }
        EXPECT_EQ(data(), before);
        EXPECT_EQ(folder.bytes("Tamrex.jrn"), record);
        EXPECT_EQ(intent::setAsideRecords(), QStringList());
        EXPECT_EQ(staging(), QString());
        EXPECT_EQ(intent::clear(), QString());
    }

    // Killed while extracting: the record stands as it stood, and the start settles it and sweeps
    // the staging folder no record names.
    layOutData();
    const QByteArray record = unfinishedImport();
    ASSERT_TRUE(stoppedAt(backup::EntryExtracted, restoreSettingAside, 2));
    EXPECT_EQ(folder.bytes("Tamrex.jrn"), record);
    EXPECT_EQ(start().size(), 1);
    EXPECT_EQ(data(), before);
    EXPECT_EQ(leftovers(), QStringList());

    // Every entry synced, then the record set aside, then the restore's own written, then the moves.
    unfinishedImport();
    const auto calls = DiskCalls::madeBy([&] { restoreSettingAside(); });
    EXPECT_EQ(data(), restored);
    ASSERT_EQ(intent::setAsideRecords().size(), 1);
    const auto at = [&](What what, const std::function<bool(const QString&)>& file) {
        return std::find_if(calls.begin(), calls.end(), [&](const DiskCalls::Call& c) { return c.what == what && file(c.file); });
    };
    const auto aside = at(What::Rename, [](const QString& f) { return f.startsWith(QLatin1String("Tamrex.jrn.aside")); });
    const auto ownRecord = at(What::Rename, [](const QString& f) { return f == QLatin1String("Tamrex.jrn"); });
    const auto firstMove = at(What::Rename, [](const QString& f) { return f == QLatin1String("Anketi.dat"); });
    for (const char* entry : {"Anketi.dat", "WIDDOC.TXT", "Added.txt", "KartIsh.dat"})
        EXPECT_LT(at(What::Sync, [entry](const QString& f) { return f == QLatin1String(entry); }), aside) << entry;
    EXPECT_LT(aside, ownRecord);
    EXPECT_LT(ownRecord, firstMove);
    EXPECT_NE(firstMove, calls.end());
}

// What the restore's renames did is on disk before it goes on: the extracted files' folder before
// the first move, each old file's second name before its file is replaced, the data folder after
// the put-back and before the record goes.
TEST_F(RestoreRecoveryTest, TheStagingFoldersAndThePutBackAreSyncedInTurn)
{
    using What = DiskCalls::What;
    layOutData();
    failing("KartIsh.dat");
    const auto calls = DiskCalls::madeBy([&] { EXPECT_THROW(restore(), IoError); });
    failing(nullptr);
    EXPECT_EQ(data(), before);
    const auto is = [](const DiskCalls::Call& c, What what, const char* file) {
        return c.what == what && c.file == QLatin1String(file);
    };
    const auto first = [&](What what, const char* file) {
        return std::find_if(calls.begin(), calls.end(), [&](const DiskCalls::Call& c) { return is(c, what, file); });
    };
    const auto firstMove = first(What::Rename, "Anketi.dat");
    ASSERT_NE(firstMove, calls.end());
    EXPECT_LT(first(What::SyncFolder, "new"), firstMove);
    // The replaced files moved in: the card file, then the list under its name in the data folder.
    auto from = calls.begin();
    for (const char* target : {"Anketi.dat", "WidDoc.txt"}) {
        SCOPED_TRACE(target);
        const auto move = std::find_if(from, calls.end(), [&](const DiskCalls::Call& c) { return is(c, What::Rename, target); });
        ASSERT_NE(move, calls.end());
        EXPECT_TRUE(std::any_of(from, move, [&](const DiskCalls::Call& c) { return is(c, What::SyncFolder, "old"); }));
        from = move + 1;
    }
    const auto lastRename = std::find_if(calls.rbegin(), calls.rend(), [](const DiskCalls::Call& c) {
        return c.what == What::Rename && c.file != QLatin1String("Tamrex.jrn");
    });
    ASSERT_NE(lastRename, calls.rend());
    EXPECT_TRUE(std::any_of(calls.rbegin(), lastRename, [&](const DiskCalls::Call& c) { return is(c, What::SyncFolder, "Baza"); }));
}
