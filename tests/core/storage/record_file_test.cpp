/*
 * Tests the fixed-size record file (RecordFile and its typed form TypedFile) by creating records
 * in a temporary program folder and driving the file through open, append, write, truncate,
 * replace, save and close. Each test then compares the bytes on disk, byte for byte, with records
 * built the same way. Helpers set every byte of a record before setting its fields, so the
 * comparisons also cover bytes no field uses. The failure tests install a full disk, a fault hook
 * or a sync failure. They check that a failed write leaves the file's bytes and count as they
 * were, and that the IoError names the file, the operation and its cause exactly once.
 */
#include "core/storage/record_file.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/record_bytes.h"
#include "core/records/anketa_rec.h"
#include "core/records/soisp_rec.h"

#include "disk_calls.h"
#include "full_disk.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Fills the whole record before setting the key and two text fields, so any byte the file layer
// drops or reorders shows up in a byte comparison.
SoispRec coExecutor(int key, const QString& name)
{
    SoispRec r;
    std::memset(&r, 0xA5, sizeof r);  // unused bytes hold something, as they do in real files
    r.Klu4 = key;
    r.FIO.set(name);
    r.Otdel.set(QStringLiteral("Отдел"));
    return r;
}

// The record's bytes in memory order, which is exactly what the file is expected to hold on disk
// for it.
QByteArray bytesOf(const SoispRec& r) { return QByteArray(reinterpret_cast<const char*>(&r), sizeof r); }

// Card n has every byte set from n and the key 500000 + n; for example, anketa(7) has key 500007.
// Two different cards therefore differ in almost every byte, and a card written to the wrong slot
// shows up at once.
AnketaRec anketa(int n)
{
    AnketaRec r;
    std::memset(&r, 0x30 + n, sizeof r);
    r.Klu4 = 500000 + n;
    return r;
}

// Builds the expected file content as the listed cards back to back in the given order; for
// example, anketi({1, 20}) is card 1 followed by card 20.
QByteArray anketi(std::initializer_list<int> ns)
{
    QByteArray b;
    for (int n : ns)
        b += recordbytes::of(anketa(n));
    return b;
}

// The error names its cause once, and does not wrap itself.
void expectCauseOnce(const IoError& e, const QString& cause)
{
    EXPECT_EQ(e.message().count(cause), 1) << e.message().toStdString();
    // Counting the generic prefix and the path too catches an error that was rethrown inside
    // another one and repeats its text.
    EXPECT_EQ(e.message().count(QStringLiteral("Ошибка ввода-вывода")), 1) << e.message().toStdString();
    EXPECT_EQ(e.message().count(e.file()), 1) << e.message().toStdString();
}

// Returns the IoError that f throws; any other exception propagates. If nothing is thrown, it
// records a failure and returns an empty error so the caller's checks still run.
template <class F>
IoError ioErrorOf(F f)
{
    try {
        f();
    } catch (const IoError& e) {
        return e;
    }
    ADD_FAILURE() << "no IoError";
    return IoError({}, {});
}

// Every test gets a fresh temporary program folder. The file is named by a backslash path relative
// to it, while the test reads the folder with forward slashes.
class RecordFileTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    TypedFile<SoispRec> file{QStringLiteral("Baza\\SpSoisp.dat")};
};

TEST_F(RecordFileTest, AppendReadWriteAndCount)
{
    file.openOrCreate();
    // Opening a file that does not exist creates it empty.
    EXPECT_TRUE(folder.bytes(QStringLiteral("Baza/SpSoisp.dat")).isEmpty());
    EXPECT_EQ(file.count(), 0);
    // append returns the index of the new record, which is the count before the call.
    EXPECT_EQ(file.append(coExecutor(1, QStringLiteral("Иванов"))), 0);
    EXPECT_EQ(file.append(coExecutor(2, QStringLiteral("Петров"))), 1);
    file.write(0, coExecutor(3, QStringLiteral("Сидоров")));
    file.write(2, coExecutor(4, QStringLiteral("Козлов")));  // at the count: appends

    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.at(0).FIO.get(), QStringLiteral("Сидоров"));
    EXPECT_EQ(file.at(1).Klu4, 2);
    EXPECT_EQ(file.at(2).Klu4, 4);
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/SpSoisp.dat")),
              bytesOf(coExecutor(3, QStringLiteral("Сидоров"))) + bytesOf(coExecutor(2, QStringLiteral("Петров")))
                  + bytesOf(coExecutor(4, QStringLiteral("Козлов"))));
    // readAll gives the whole content as raw bytes, equal to the file's bytes here.
    EXPECT_EQ(file.readAll(), folder.bytes(QStringLiteral("Baza/SpSoisp.dat")));

    file.truncate(1);
    EXPECT_EQ(file.count(), 1);
    // recreate empties the file but leaves it open.
    file.recreate();
    EXPECT_EQ(file.count(), 0);
    EXPECT_TRUE(file.isOpen());
}

TEST_F(RecordFileTest, OpenKeepsAnExistingFileAndItsBytes)
{
    const QByteArray existing = bytesOf(coExecutor(7, QStringLiteral("Орлов")));
    folder.write(QStringLiteral("Baza/SpSoisp.dat"), existing);
    file.openOrCreate();
    EXPECT_EQ(file.count(), 1);
    EXPECT_EQ(bytesOf(file.at(0)), existing);  // unused bytes included
}

TEST_F(RecordFileTest, PartialTrailingRecordIsNotCountedAndAnAppendOverwritesIt)
{
    const QByteArray two = bytesOf(coExecutor(1, QStringLiteral("А"))) + bytesOf(coExecutor(2, QStringLiteral("Б")));
    // The 50 trailing bytes are fewer than one record, so the count rounds down to the two whole
    // records.
    folder.write(QStringLiteral("Baza/SpSoisp.dat"), two + QByteArray(50, 'x'));
    file.openOrCreate();
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(file.readAll(), two);
    // Index 2 lies in the partial tail, so it is out of range, not a short read.
    EXPECT_THROW(file.at(2), IoError);

    // The append is placed at count × record size and overwrites the tail. The file ends with
    // exactly three whole records, with nothing of the 50 bytes left.
    EXPECT_EQ(file.append(coExecutor(3, QStringLiteral("В"))), 2);
    EXPECT_EQ(folder.bytes(QStringLiteral("Baza/SpSoisp.dat")), two + bytesOf(coExecutor(3, QStringLiteral("В"))));
}

TEST_F(RecordFileTest, AReplacementTellsTheViewsOnceWithItsNewContent)
{
    file.openOrCreate();
    file.append(coExecutor(1, QStringLiteral("Иванов")));
    const QByteArray content =
        bytesOf(coExecutor(2, QStringLiteral("Петров"))) + bytesOf(coExecutor(3, QStringLiteral("Сидоров")));
    std::vector<RecordFile::Change> told;
    std::vector<QByteArray> toldBytes;
    // A change may carry no bytes. When it does, it carries count records' worth of bytes, which
    // are copied here because the pointer is only read inside the callback.
    const int id = file.listen([&](const RecordFile::Change& c) {
        told.push_back(c);
        toldBytes.push_back(c.bytes ? QByteArray(c.bytes, qsizetype(c.count) * file.recordSize()) : QByteArray());
    });
    file.replaceAll(content);
    // Unlistening before the asserts means the callback, which captures locals, cannot run later.
    file.unlisten(id);
    ASSERT_EQ(told.size(), 1u);
    // whole marks a change of the entire content rather than of a range of records.
    EXPECT_TRUE(told[0].whole);
    EXPECT_EQ(told[0].count, 2);
    EXPECT_EQ(toldBytes[0], content);
}

TEST_F(RecordFileTest, FailuresNameTheFileAndTheOperation)
{
    file.openOrCreate();
    file.append(coExecutor(1, QStringLiteral("А")));
    const QString path = folder.path(QStringLiteral("Baza/SpSoisp.dat"));

    const IoError pastEnd = ioErrorOf([&] { file.at(1); });
    EXPECT_EQ(pastEnd.file(), path);
    EXPECT_EQ(pastEnd.operation(), QStringLiteral("чтение"));
    EXPECT_TRUE(pastEnd.message().contains(path));
    EXPECT_THROW(file.at(-1), IoError);
    // Only an index equal to the count appends. Index 5 with one record is rejected as a write and
    // changes nothing.
    EXPECT_EQ(ioErrorOf([&] { file.write(5, coExecutor(2, {})); }).operation(), QStringLiteral("запись"));
    EXPECT_EQ(file.count(), 1);

    // Once closed, every access throws rather than reopening the file.
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_THROW(file.count(), IoError);
    EXPECT_THROW(file.append(coExecutor(2, {})), IoError);
    EXPECT_THROW(file.readAll(), IoError);
}

TEST_F(RecordFileTest, MissingFolderIsNotCreated)
{
    QDir(folder.path({})).rmdir(QStringLiteral("Temp"));
    TypedFile<AnketaRec> work(QStringLiteral("Temp\\RabAnket.dat"));
    // recreate does not create the parent folder; it fails with the create operation and the full
    // path.
    const IoError e = ioErrorOf([&] { work.recreate(); });
    EXPECT_EQ(e.file(), folder.path(QStringLiteral("Temp/RabAnket.dat")));
    EXPECT_EQ(e.operation(), QStringLiteral("создание"));
    EXPECT_THROW(work.openOrCreate(), IoError);
    EXPECT_FALSE(work.isOpen());
    // Neither failed call left the folder behind.
    EXPECT_FALSE(QDir(folder.path(QStringLiteral("Temp"))).exists());
}

TEST_F(RecordFileTest, NameFindsTheFileWhateverItsLetterCase)
{
    // Both the folder and the file are given letter cases that differ from the requested name, so
    // the lookup must match each path part regardless of case.
    QDir(folder.path({})).rename(QStringLiteral("REPORT"), QStringLiteral("report"));
    folder.write(QStringLiteral("report/shablon.DAT"), QByteArray(448, '\0'));
    // Untyped file with an explicit record size; the 448 bytes written above make exactly one
    // record.
    RecordFile templates(QStringLiteral("REPORT\\Shablon.dat"), 448);
    templates.openOrCreate();
    EXPECT_EQ(templates.path(), folder.path(QStringLiteral("report/shablon.DAT")));
    EXPECT_EQ(templates.count(), 1);
}

TEST_F(RecordFileTest, ACardCopiedFromOneFileToAnotherKeepsEveryByte)
{
    AnketaRec card;
    // Byte i is i * 13 + 5 modulo 256, so nearly every byte differs from its neighbours and a
    // shifted copy would show.
    for (std::size_t i = 0; i < sizeof card; ++i)
        reinterpret_cast<unsigned char*>(&card)[i] = static_cast<unsigned char>(i * 13 + 5);
    TypedFile<AnketaRec> work(QStringLiteral("Temp\\RabAnket.dat"));
    TypedFile<AnketaRec> main(QStringLiteral("Baza\\Anketi.dat"));
    work.recreate();
    main.openOrCreate();
    work.append(card);
    // The card travels through a read and a typed write, which must not touch any padding.
    main.append(work.at(0));

    AnketaRec changed = main.at(0);  // read-modify-write of one field
    changed.Otmetka.set(QStringLiteral("уд"));
    main.write(0, changed);

    const QByteArray before(reinterpret_cast<const char*>(&card), sizeof card);
    const QByteArray after = folder.bytes(QStringLiteral("Baza/Anketi.dat"));
    // One card is 1176 bytes.
    ASSERT_EQ(after.size(), 1176);
    // Everything outside the three bytes at offset 48 must match the original card, so setting the
    // field touched nothing else.
    EXPECT_EQ(after.left(48), before.left(48));
    EXPECT_EQ(after.mid(48, 3), QByteArray("\x02\xF3\xE4", 3));  // "уд"
    EXPECT_EQ(after.mid(51), before.mid(51));
}

// Six cards fill two blocks of 4096 bytes but for 1136 bytes: a seventh card is written in part
// before the disk is full.
TEST(RecordFileFullDisk, FailedWritesLeaveTheFileAsItWasAndLaterWritesLandWhereTheyBelong)
{
    // Skips on machines where a small full disk cannot be set up.
    FullDisk disk;
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << disk.unavailable().toStdString();
    TypedFile<AnketaRec> file(QStringLiteral("Baza\\Anketi.dat"));
    file.openOrCreate();
    file.appendAll(anketi({1, 2, 3, 4, 5, 6}));
    const QByteArray six = disk.folder().bytes(QStringLiteral("Baza/Anketi.dat"));
    // With no free block, card 7 (1176 bytes) fits only its first 1136 bytes into the second block
    // before the disk is full.
    disk.leaveFreeBlocks(0);

    // Trying twice shows that the first failure left no state behind, such as a moved position or
    // stray bytes, that would change the second attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        expectCauseOnce(ioErrorOf([&] { file.append(anketa(7)); }), QStringLiteral("нет места на диске"));
        EXPECT_EQ(disk.folder().bytes(QStringLiteral("Baza/Anketi.dat")), six);
        EXPECT_EQ(file.count(), 6);
    }
    // A two-card append fails as a whole; not even card 7's part of it is kept.
    expectCauseOnce(ioErrorOf([&] { file.appendAll(anketi({7, 8})); }), QStringLiteral("нет места на диске"));
    EXPECT_EQ(disk.folder().bytes(QStringLiteral("Baza/Anketi.dat")), six);

    // An overwrite needs no new block and changes only its own card.
    file.write(1, anketa(20));
    const QByteArray changed = anketi({1, 20, 3, 4, 5, 6});
    EXPECT_EQ(disk.folder().bytes(QStringLiteral("Baza/Anketi.dat")), changed);

    // One block is enough for card 7: 1136 bytes go in the current block and the remaining 40 go
    // in the new one.
    disk.leaveFreeBlocks(1);
    // The card lands at index 6, right after the six, with nothing left from the failed attempts
    // in between.
    EXPECT_EQ(file.append(anketa(7)), 6);
    EXPECT_EQ(disk.folder().bytes(QStringLiteral("Baza/Anketi.dat")), changed + anketi({7}));
    file.close();
    file.openOrCreate();  // nothing failed earlier turns up later
    EXPECT_EQ(file.readAll(), changed + anketi({7}));
}

// Every test starts with three cards on disk, and their bytes are kept in before.
class RecordFileWriteFault : public RecordFileTest {
protected:
    void SetUp() override
    {
        cards.openOrCreate();
        cards.appendAll(anketi({1, 2, 3}));
        before = folder.bytes(QStringLiteral("Baza/Anketi.dat"));
    }
    // Removing the hook keeps faults from leaking into later tests.
    void TearDown() override { fileio::setFaultHook({}); }
    // A write to the card file fails after its first 40 bytes, as on a full disk; `everything`:
    // so does every later write and every cut-back.
    void failWrites(bool everything = false)
    {
        // The hook sees every file operation with its path. A write to the card file stops after
        // 40 bytes with ENOSPC, and any other operation, such as cutting the file back, fails with
        // EIO.
        fileio::setFaultHook([this, everything, failed = false](fileio::Op op, const QString& path) mutable
                             -> std::optional<fileio::Fault> {
            // Other files pass through. After the first failure, later calls pass unless
            // everything is set, which lets the restore step succeed by default.
            if (path != cards.path() || (failed && !everything))
                return std::nullopt;
            failed = true;
            return op == fileio::Op::Write ? fileio::Fault{40, ENOSPC} : fileio::Fault{0, EIO};
        });
    }

    TypedFile<AnketaRec> cards{QStringLiteral("Baza\\Anketi.dat")};
    QByteArray before;
};

TEST_F(RecordFileWriteFault, AFailedWriteChangesNoCardAndTheSecondTryWritesWhereItBelongs)
{
    const struct {
        const char* what;
        std::function<void(TypedFile<AnketaRec>&)> write;
        QByteArray after;
    } cases[] = {
        {"append", [](TypedFile<AnketaRec>& f) { f.append(anketa(7)); }, anketi({1, 2, 3, 7})},
        {"overwrite", [](TypedFile<AnketaRec>& f) { f.write(1, anketa(7)); }, anketi({1, 7, 3})},
        {"append all", [](TypedFile<AnketaRec>& f) { f.appendAll(anketi({7, 8})); }, anketi({1, 2, 3, 7, 8})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the same three cards, because the previous case's retry
        // changed them.
        cards.recreate();
        cards.appendAll(before);
        // The hook is installed after the restore, so only the write under test fails.
        failWrites();
        const IoError e = ioErrorOf([&] { c.write(cards); });
        EXPECT_EQ(e.file(), cards.path());
        EXPECT_EQ(e.operation(), QStringLiteral("запись"));
        expectCauseOnce(e, QStringLiteral("нет места на диске"));
        // The 40 bytes the partial write put on disk are gone again.
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), before);
        EXPECT_EQ(cards.count(), 3);

        // Without the hook, the retry must land at the same index the failed write aimed for.
        fileio::setFaultHook({});
        c.write(cards);
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), c.after);
    }
}

// A save returns once its record is on disk; a sync that fails is a write that failed: reported
// with the file, and the file keeps the records it had.
TEST_F(RecordFileWriteFault, ASaveSyncsItsRecordAndAFailedSyncChangesNoCard)
{
    using What = DiskCalls::What;
    // Index 3 equals the count, so it saves a new record; index 1 saves over a stored one.
    const struct {
        const char* what;
        int index;
        QByteArray after;
    } cases[] = {
        {"new record", 3, anketi({1, 2, 3, 7})},
        {"stored record", 1, anketi({1, 7, 3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cards.recreate();
        cards.appendAll(before);
        {
            // Fails every sync call; it is scoped so that it ends before the second save.
            const DiskCalls failingSync([](const DiskCalls::Call& call) { return call.what == What::Sync; });
            const IoError e = ioErrorOf([&] { cards.save(c.index, anketa(7)); });
            EXPECT_EQ(e.file(), cards.path());
            // The cause reported is the sync's device error, even though the write itself went
            // through.
            expectCauseOnce(e, QStringLiteral("ошибка устройства"));
            EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), before);
            EXPECT_EQ(cards.count(), 3);
        }
        const DiskCalls calls;
        cards.save(c.index, anketa(7));
        // A successful save makes exactly one write and then one sync on the card file.
        EXPECT_EQ(calls.of(QStringLiteral("Anketi.dat")), (std::vector<What>{What::Write, What::Sync}));
        EXPECT_EQ(folder.bytes(QStringLiteral("Baza/Anketi.dat")), c.after);
    }
}

TEST_F(RecordFileWriteFault, WhatCouldNotBePutBackIsReportedToo)
{
    // Every later write and cut-back also fail, so nothing can be put back.
    failWrites(true);
    const IoError appended = ioErrorOf([&] { cards.append(anketa(7)); });
    // After the write's own cause, the message adds what could not be restored (cutting back to 3
    // records) and that step's own cause.
    EXPECT_TRUE(appended.message().endsWith(
        QStringLiteral(": нет места на диске; файл не возвращён к 3 записям: ошибка устройства")))
        << appended.message().toStdString();
    // The overwrite of index 1 appears as record 2 in the message, so its record numbers count
    // from one.
    const IoError overwritten = ioErrorOf([&] { cards.write(1, anketa(7)); });
    EXPECT_TRUE(overwritten.message().contains(
        QStringLiteral(": нет места на диске; прежние записи с 2 по 2 не восстановлены: нет места на диске")))
        << overwritten.message().toStdString();
}

}  // namespace
