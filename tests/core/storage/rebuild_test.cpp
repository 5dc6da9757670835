#include "core/storage/atomic_file.h"
#include "core/storage/rebuild.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_key_index.h"
#include "core/storage/record_keys.h"
#include "core/records/anketa_rec.h"

#include "copy_in_parts.h"
#include "full_disk.h"
#include "filled_cards.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

AnketaRec card(int gurN) { return filledCard(gurN); }
QByteArray cards(std::initializer_list<int> gurNs) { return filledCards(gurNs); }

class RebuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target.openOrCreate();
        scratch.recreate();
        archive.openOrCreate();
        for (int g : {1, 2, 3})
            target.append(card(g));
        archive.append(card(90));
        scratch.append(card(77));  // the working selection before the rebuild
    }
    void TearDown() override
    {
        atomicfile::setFaultHook({});
        fileio::setFaultHook({});
        fileio::setCallHook({});
    }

    QByteArray targetBytes() const { return folder.bytes(QStringLiteral("Baza/Anketi.dat")); }
    QByteArray scratchBytes() const { return folder.bytes(QStringLiteral("Temp/RabAnket.dat")); }
    QByteArray archiveBytes() const { return folder.bytes(QStringLiteral("Baza/ArhAnket.dat")); }
    QStringList bazaEntries() const { return QDir(folder.path(QStringLiteral("Baza"))).entryList(QDir::Files, QDir::Name); }

    TempProgramFolder folder;
    TypedFile<AnketaRec> target{QStringLiteral("Baza\\Anketi.dat")};
    TypedFile<AnketaRec> scratch{QStringLiteral("Temp\\RabAnket.dat")};
    TypedFile<AnketaRec> archive{QStringLiteral("Baza\\ArhAnket.dat")};
};

TEST_F(RebuildTest, ByRenameDeletesToTheArchiveAndEmptiesTheScratchFile)
{
    const auto result = rebuild::remove(target, [](int i, const AnketaRec&) { return i != 1; }, scratch, &archive);
    EXPECT_EQ(result.removed, 1);
    EXPECT_EQ(result.warning, QString());

    EXPECT_EQ(targetBytes(), cards({1, 3}));
    EXPECT_EQ(archiveBytes(), cards({90, 2}));
    EXPECT_TRUE(scratch.isOpen());
    EXPECT_TRUE(scratchBytes().isEmpty());
    EXPECT_EQ(bazaEntries(), (QStringList{QStringLiteral("Anketi.dat"), QStringLiteral("ArhAnket.dat")}));
}

TEST_F(RebuildTest, ByRenameWithoutArchiveDropsTheCard)
{
    EXPECT_EQ(rebuild::remove(target, [](int, const AnketaRec& r) { return r.GurN != 3; }, scratch).warning, QString());
    EXPECT_EQ(targetBytes(), cards({1, 2}));
    EXPECT_EQ(archiveBytes(), cards({90}));
}

TEST_F(RebuildTest, AfterARebuildTheSameFileIsReadWrittenAndRebuiltAgain)
{
    const QString path = target.path();
    EXPECT_EQ(rebuild::remove(target, [](int i, const AnketaRec&) { return i != 0; }, scratch).warning, QString());
    EXPECT_EQ(target.path(), path);
    EXPECT_EQ(target.count(), 2);
    EXPECT_EQ(target.at(0).GurN, 2);
    target.write(1, card(30));
    EXPECT_EQ(target.append(card(4)), 2);
    scratch.append(card(5));  // the scratch handle is open on the new empty file
    EXPECT_EQ(scratchBytes(), cards({5}));

    EXPECT_EQ(rebuild::remove(target, [](int i, const AnketaRec&) { return i != 1; }, scratch).warning, QString());
    EXPECT_EQ(targetBytes(), cards({2, 4}));
    EXPECT_EQ(target.readAll(), cards({2, 4}));
}

TEST_F(RebuildTest, InsertLeavesACopyInTheScratchFile)
{
    const AnketaRec inserted[] = {card(25), card(0), card(9)};
    EXPECT_EQ(rebuild::insert(target, 2, &inserted[0], scratch), QString());
    EXPECT_EQ(targetBytes(), cards({1, 2, 25, 3}));
    EXPECT_EQ(scratchBytes(), targetBytes());
    EXPECT_EQ(target.at(2).GurN, 25);

    scratch.append(card(78));  // longer than the new content: the copy leaves nothing of it
    scratch.append(card(79));
    EXPECT_EQ(rebuild::insert(target, 0, &inserted[1], scratch), QString());
    EXPECT_EQ(targetBytes(), cards({0, 1, 2, 25, 3}));
    EXPECT_EQ(rebuild::insert(target, 99, &inserted[2], scratch), QString());
    EXPECT_EQ(targetBytes(), cards({0, 1, 2, 25, 3, 9}));
    EXPECT_EQ(scratchBytes(), targetBytes());
}

TEST_F(RebuildTest, ACutOffArchivesTheOldCardsInOrder)
{
    const auto result = rebuild::remove(target, [](int, const AnketaRec& r) { return r.GurN > 2; }, scratch, &archive);
    EXPECT_EQ(result.removed, 2);
    EXPECT_EQ(targetBytes(), cards({3}));
    EXPECT_EQ(archiveBytes(), cards({90, 1, 2}));
    EXPECT_TRUE(scratchBytes().isEmpty());
}

// The 2nd and the 100th card of a register leave: a short run of kept cards before them and, in
// the same read block, a run after them longer than half the write buffer (which goes to the file
// other than through the buffer). Every byte of both files is where it belongs, also on a file
// system that copies in parts.
TEST_F(RebuildTest, ADeletionOfAShortAndALongRunInOneBlockKeepsEveryByte)
{
    constexpr qsizetype kSize = sizeof(AnketaRec);
    const int perBlock = int(rebuild::kBlockBytes / kSize);
    ASSERT_GT((perBlock - 100) * kSize, fileio::kWriteChunk / 2);
    const int n = 2 * perBlock + 5;
    QByteArray all;
    for (int g = 0; g < n; ++g)
        all += recordbytes::of(card(g));
    for (const bool inParts : {false, true}) {
        SCOPED_TRACE(inParts ? "copied in parts" : "copied whole");
        target.replaceAll(all);
        const QByteArray archiveBefore = archiveBytes();
        std::optional<CopyInParts> parts;
        if (inParts)
            parts.emplace(100003);

        const auto result = rebuild::remove(target, [](int i, const AnketaRec&) { return i != 1 && i != 99; }, scratch, &archive);
        EXPECT_EQ(result.removed, 2);
        if (parts) {
            EXPECT_GT(parts->calls(), 2 * perBlock * kSize / 100003);
        }
        const QByteArray expected = all.left(kSize) + all.mid(2 * kSize, 97 * kSize) + all.mid(100 * kSize);
        const QByteArray after = targetBytes();
        ASSERT_EQ(after.size(), expected.size());
        EXPECT_TRUE(after == expected);
        EXPECT_TRUE(archiveBytes() == archiveBefore + all.mid(kSize, kSize) + all.mid(99 * kSize, kSize));
        EXPECT_TRUE(target.readAll() == expected);
    }
}

TEST_F(RebuildTest, GatherWritesTheChosenRecordsInTheirOrder)
{
    RecordView source(target);
    rebuild::gather<AnketaRec>(scratch, source, {2, 0, 2, 7});  // 7: no such record, left out
    EXPECT_EQ(scratchBytes(), cards({3, 1, 3}));
    // A view over the target itself: the old content is read while the new one is written.
    RecordView own(scratch);
    rebuild::gather<AnketaRec>(scratch, own, {1});
    EXPECT_EQ(scratchBytes(), cards({1}));
}

TEST_F(RebuildTest, PartialTrailingRecordIsDroppedByARebuild)
{
    target.close();
    folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2}) + QByteArray(100, 'x'));
    target.openOrCreate();
    EXPECT_EQ(rebuild::remove(target, [](int, const AnketaRec&) { return true; }, scratch).removed, 0);
    EXPECT_EQ(targetBytes(), cards({1, 2}));
}

TEST_F(RebuildTest, AFailedStepLeavesTheTargetAsItWas)
{
    const QByteArray before = targetBytes();
    const QStringList entriesBefore = bazaEntries();
    const AnketaRec inserted = card(25);

    const struct {
        atomicfile::Step step;
        bool insert;
    } cases[] = {
        {atomicfile::Step::Write, false},
        {atomicfile::Step::Write, true},
        {atomicfile::Step::Sync, false},  // a replacement that never reached the disk is no replacement
        {atomicfile::Step::Sync, true},
        {atomicfile::Step::Commit, false},
        {atomicfile::Step::Commit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " insert " << c.insert);
        atomicfile::setFaultHook([&](atomicfile::Step step, const QString& path) {
            return step == c.step && path == target.path();
        });
        const QByteArray archiveBefore = archiveBytes();
        try {
            if (c.insert)
                EXPECT_EQ(rebuild::insert(target, 1, &inserted, scratch), QString());
            else
                EXPECT_EQ(rebuild::remove(target, [](int i, const AnketaRec&) { return i != 1; }, scratch, &archive).warning, QString());
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), target.path());
        }
        EXPECT_EQ(targetBytes(), before);
        EXPECT_EQ(bazaEntries(), entriesBefore);  // no temporary file left behind
        EXPECT_EQ(scratchBytes(), cards({77}));    // the working selection is not lost either
        EXPECT_EQ(archiveBytes(), archiveBefore);  // the card is in one file: the main one
        EXPECT_FALSE(QFile::exists(intent::path()));
        EXPECT_EQ(target.readAll(), before);  // the handle still works
    }
}

// A streamed rewrite shows the key sets its records as it writes them; one that fails at its commit
// has not happened, and neither set may take what it was shown at the next whole change that is
// no rewrite (a cut-back): every key the file holds is still found, none it lost.
TEST_F(RebuildTest, AfterARewriteThatFailedAtItsCommitACutBackLeavesBothKeySetsTrue)
{
    target.appendAll(cards({4, 5}));
    RecordKeys keys(target, int(offsetof(AnketaRec, Klu4)));
    RecordKeyIndex index(target, int(offsetof(AnketaRec, Klu4)));
    keys.prepare();
    index.prepare();
    atomicfile::setFaultHook([&](atomicfile::Step step, const QString& path) {
        return step == atomicfile::Step::Commit && path == target.path();
    });
    EXPECT_THROW(static_cast<void>(rebuild::remove(target, [](int i, const AnketaRec&) { return i != 1; }, scratch)), IoError);
    atomicfile::setFaultHook({});
    target.truncate(4);
    ASSERT_EQ(targetBytes(), cards({1, 2, 3, 4}));
    for (int g = 1; g <= 4; ++g) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(keys.contains(1000 + g));
        EXPECT_EQ(index.positions(1000 + g), std::vector<int>{g - 1});
    }
    EXPECT_FALSE(keys.contains(1005));
    EXPECT_TRUE(index.positions(1005).empty());
}

// Writes to one file fail after their first 40 bytes, as on a full disk.
void failWritesTo(const QString& path)
{
    fileio::setFaultHook([path](fileio::Op op, const QString& written) -> std::optional<fileio::Fault> {
        if (op == fileio::Op::Write && written == path)
            return fileio::Fault{40, ENOSPC};
        return std::nullopt;
    });
}

TEST_F(RebuildTest, AFailedWriteOfTheNewContentOrOfTheArchiveChangesNothingAndTheRetrySucceeds)
{
    const QByteArray before = targetBytes();
    const QByteArray archiveBefore = archiveBytes();
    const QStringList entriesBefore = bazaEntries();
    for (RecordFile* failing : {static_cast<RecordFile*>(&target), static_cast<RecordFile*>(&archive)}) {
        SCOPED_TRACE(failing->name().toStdString());
        target.replaceAll(before);
        archive.replaceAll(archiveBefore);
        scratch.replaceAll(cards({77}));
        const auto without2 = [](int i, const AnketaRec&) { return i != 1; };
        failWritesTo(failing->path());
        try {
            static_cast<void>(rebuild::remove(target, without2, scratch, &archive));
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), failing->path());  // the archive is named when its append fails
            EXPECT_EQ(e.message().count(QStringLiteral("нет места на диске")), 1) << e.message().toStdString();
            EXPECT_EQ(e.message().count(QStringLiteral("Ошибка ввода-вывода")), 1) << e.message().toStdString();
        }
        EXPECT_EQ(targetBytes(), before);
        EXPECT_EQ(archiveBytes(), archiveBefore);
        EXPECT_EQ(scratchBytes(), cards({77}));
        EXPECT_EQ(bazaEntries(), entriesBefore);

        fileio::setFaultHook({});
        EXPECT_EQ(rebuild::remove(target, without2, scratch, &archive).warning, QString());
        EXPECT_EQ(targetBytes(), cards({1, 3}));
        EXPECT_EQ(archiveBytes(), archiveBefore + cards({2}));  // once
        EXPECT_EQ(target.readAll(), cards({1, 3}));
    }
}

// A move whose archive part is larger than a block: the intent record is on disk before the
// archive's first byte, the archive is written while the main file streams (not gathered to the
// end), and a failure once the main file was replaced keeps what the archive received.
TEST_F(RebuildTest, AMoveOfMoreThanABlockRecordsItsIntentFirstAndStreamsTheArchive)
{
    constexpr int kCards = 3 * (4 << 20) / int(sizeof(AnketaRec));
    QByteArray all;
    for (int g = 1; g <= kCards; ++g)
        all += recordbytes::of(card(g));
    const auto moved = [](int i, const AnketaRec&) { return i % 3 == 0; };  // two thirds leave
    QByteArray kept;
    QByteArray archived = archiveBytes();
    for (int i = 0; i < kCards; ++i)
        (moved(i, {}) ? kept : archived) += all.mid(qsizetype(i) * int(sizeof(AnketaRec)), sizeof(AnketaRec));
    ASSERT_GT(archived.size() - archiveBytes().size(), 4 << 20);

    for (const bool failAfterRename : {false, true}) {
        SCOPED_TRACE(failAfterRename ? "reopening fails after the rename" : "straight through");
        target.replaceAll(all);
        archive.replaceAll(cards({90}));
        QStringList writes;
        bool recordedFirst = false;
        fileio::setFaultHook([&](fileio::Op op, const QString& path) -> std::optional<fileio::Fault> {
            if (op == fileio::Op::Write && path == archive.path() && !writes.contains(path))
                recordedFirst = QFile::exists(intent::path());
            if (op == fileio::Op::Write)
                writes << path;
            return std::nullopt;
        });
        const QString targetPath = target.path();
        // A folder put in its place once it is renamed there, the main file cannot be opened again.
        fileio::setCallHook([&, renamed = false](fileio::Call call, const QString& path) mutable {
            if (failAfterRename && renamed && call == fileio::Call::SyncFolder && QFile::remove(targetPath))
                QDir().mkdir(targetPath);
            renamed = renamed || (call == fileio::Call::Rename && path == targetPath);
            return 0;
        });
        if (failAfterRename) {
            EXPECT_THROW(static_cast<void>(rebuild::remove(target, moved, scratch, &archive)), IoError);
        } else {
            static_cast<void>(rebuild::remove(target, moved, scratch, &archive));
        }
        fileio::setFaultHook({});
        fileio::setCallHook({});

        EXPECT_TRUE(recordedFirst);
        ASSERT_TRUE(writes.contains(archive.path()));
        EXPECT_LT(writes.indexOf(archive.path()), writes.lastIndexOf(target.path()));
        EXPECT_TRUE(archiveBytes() == archived) << archiveBytes().size() << " bytes instead of " << archived.size();
        if (!failAfterRename) {
            EXPECT_TRUE(targetBytes() == kept);
        }
        EXPECT_FALSE(QFile::exists(intent::path()));
        QDir().rmdir(targetPath);
    }
}

TEST_F(RebuildTest, AScratchCopyThatFailsAfterTheCommitIsAWarningNotAFailure)
{
    failWritesTo(scratch.path());
    const AnketaRec inserted = card(15);
    const QString warning = rebuild::insert(target, 1, &inserted, scratch);
    EXPECT_TRUE(warning.contains(scratch.path())) << warning.toStdString();
    EXPECT_EQ(warning.count(QStringLiteral("нет места на диске")), 1) << warning.toStdString();
    EXPECT_EQ(targetBytes(), cards({1, 15, 2, 3}));
    EXPECT_TRUE(scratchBytes().isEmpty());  // nothing half-copied
    EXPECT_EQ(target.count(), 4);
}

// The real thing: the new content does not fit, then it fits but the archive's next card does not.
TEST(RebuildFullDisk, ADeletionToTheArchiveOnAFullDiskChangesNothingAndSucceedsOnceThereIsRoom)
{
    FullDisk disk;
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << disk.unavailable().toStdString();
    TypedFile<AnketaRec> target{QStringLiteral("Baza\\Anketi.dat")};
    TypedFile<AnketaRec> scratch{QStringLiteral("Temp\\RabAnket.dat")};
    TypedFile<AnketaRec> archive{QStringLiteral("Baza\\ArhAnket.dat")};
    target.openOrCreate();
    scratch.recreate();
    archive.openOrCreate();
    target.appendAll(cards({1, 2, 3, 4, 5, 6}));
    archive.appendAll(cards({91, 92, 93}));  // 3528 bytes: the next card needs a second block
    const QByteArray before = disk.folder().bytes(QStringLiteral("Baza/Anketi.dat"));
    const QByteArray archiveBefore = disk.folder().bytes(QStringLiteral("Baza/ArhAnket.dat"));
    const auto without2 = [](int i, const AnketaRec&) { return i != 1; };

    // 0: not even the intent record fits; 3: room for it and the new content (5880 bytes), none
    // for the archive.
    for (int freeBlocks : {0, 3}) {
        SCOPED_TRACE(freeBlocks);
        disk.leaveFreeBlocks(freeBlocks);
        const QString failing = freeBlocks == 0 ? intent::path() : archive.path();
        try {
            static_cast<void>(rebuild::remove(target, without2, scratch, &archive));
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), failing);
            EXPECT_EQ(e.message().count(QStringLiteral("нет места на диске")), 1) << e.message().toStdString();
        }
        EXPECT_EQ(disk.folder().bytes(QStringLiteral("Baza/Anketi.dat")), before);
        EXPECT_EQ(disk.folder().bytes(QStringLiteral("Baza/ArhAnket.dat")), archiveBefore);
        EXPECT_EQ(QDir(disk.folder().path(QStringLiteral("Baza"))).entryList(QDir::Files).size(), 2);
        EXPECT_FALSE(QFile::exists(intent::path()));
    }
    // The record, the new content, the archive's second block and the sealed record's replacement.
    disk.leaveFreeBlocks(5);
    EXPECT_EQ(rebuild::remove(target, without2, scratch, &archive).warning, QString());
    EXPECT_EQ(disk.folder().bytes(QStringLiteral("Baza/Anketi.dat")), cards({1, 3, 4, 5, 6}));
    EXPECT_EQ(disk.folder().bytes(QStringLiteral("Baza/ArhAnket.dat")), archiveBefore + cards({2}));
}

}  // namespace
