#include "core/storage/record_keys.h"
#include "core/storage/file_io.h"
#include "core/storage/record_key_index.h"

#include "keyed_records.h"
#include "reads_stop.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

TEST(RecordKeys, FollowEveryWriteAndRebuildOfTheFile)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    file.appendAll(keyedRecords({10, 20, 20, 30}));
    RecordKeys keys(file, int(offsetof(SoispRec, Klu4)));

    EXPECT_TRUE(keys.contains(20));
    EXPECT_FALSE(keys.contains(40));
    file.append(keyedRecord(40));
    EXPECT_TRUE(keys.contains(40));
    file.write(1, keyedRecord(50));      // one of the two 20s overwritten
    EXPECT_TRUE(keys.contains(20));
    EXPECT_TRUE(keys.contains(50));
    file.write(2, keyedRecord(60));
    EXPECT_FALSE(keys.contains(20));
    file.appendAll(keyedRecords({70, 80}));
    EXPECT_TRUE(keys.contains(80));
    file.appendAll(keyedRecords({35, 5, 70}));  // below and among the keys there
    for (int key : {5, 10, 30, 35, 70, 80})
        EXPECT_TRUE(keys.contains(key)) << key;
    file.write(5, keyedRecord(90));  // one of the two 70s
    file.write(8, keyedRecord(91));
    EXPECT_TRUE(keys.contains(70));
    EXPECT_FALSE(keys.contains(5));

    file.replaceAll(keyedRecords({1, 2}));  // a rebuild
    EXPECT_FALSE(keys.contains(10));
    EXPECT_TRUE(keys.contains(2));
    file.truncate(1);
    EXPECT_FALSE(keys.contains(2));
    EXPECT_TRUE(keys.contains(1));
    file.recreate();
    EXPECT_FALSE(keys.contains(1));
}

TEST(RecordKeys, AreTakenFromTheFileWhenFirstAsked)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    RecordKeys keys(file, int(offsetof(SoispRec, Klu4)));
    // Written before anyone asked, and a damaged tail that holds no whole record.
    file.appendAll(keyedRecords({5, 6}));
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(recordbytes::of(keyedRecord(7)).left(10));
    f.close();
    EXPECT_TRUE(keys.contains(6));
    EXPECT_FALSE(keys.contains(7));
}

// Keys handed over from another pass are taken in place of reading the file (told apart here by
// keys the file does not hold), unless the set is current or they are not one a record.
TEST(RecordKeys, TakeTheKeysOfAnotherPassOverTheFile)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    file.appendAll(keyedRecords({5, 6}));
    RecordKeys keys(file, int(offsetof(SoispRec, Klu4)));
    keys.fill({5});
    EXPECT_FALSE(keys.contains(7));
    EXPECT_TRUE(keys.contains(6));
    keys.fill({7, 8});  // current already
    EXPECT_FALSE(keys.contains(7));

    file.recreate();  // not followed: the set is read when next asked
    file.appendAll(keyedRecords({5, 6}));
    keys.fill({7, 8});
    EXPECT_TRUE(keys.contains(7));
    EXPECT_FALSE(keys.contains(5));
    file.append(keyedRecord(9));
    EXPECT_TRUE(keys.contains(9));
}

TEST(RecordKeys, LearnEachRewriteOfAFileOfSeveralBlocks)
{
    SeveralBlocks blocks;
    TypedFile<SoispRec>& file = blocks.keyed.file;
    RecordKeys keys(file, int(offsetof(SoispRec, Klu4)));
    std::set<std::int32_t> asked;
    for (const auto& step : SeveralBlocks::rewrites()) {
        keys.prepare();
        for (int i = 0; i < file.count(); ++i)
            asked.insert(file.at(i).Klu4);
        step.change(file, blocks.scratch);
        const QByteArray now = file.readAll();
        std::set<std::int32_t> held;
        for (int i = 0; i < recordbytes::count<SoispRec>(now); ++i)
            held.insert(recordbytes::at<SoispRec>(now, i).Klu4);
        asked.insert(held.begin(), held.end());
        for (const std::int32_t key : asked)
            ASSERT_EQ(keys.contains(key), held.count(key) == 1) << "key " << key << " after " << step.what;
    }
}

// A bad sector under the file: neither key set takes the keys it could read for all of them, or a
// key past the sector would look free to a new card and its record would not be found.
TEST(RecordKeys, ABadSectorIsAnErrorNotAShorterFile)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    constexpr int kRecords = 20000;  // several blocks of a scan
    file.appendAll(keyedRecords(1, kRecords));
    stopReadsAt(file.path(), qint64(kRecords - 3) * qint64(sizeof(SoispRec)), true);
    RecordKeys keys(file, int(offsetof(SoispRec, Klu4)));
    KeyIndex<SoispRec> index(file);
    EXPECT_THROW(keys.contains(kRecords), IoError);
    EXPECT_THROW(index.positions(kRecords), IoError);
    fileio::setReadFaultHook({});
    // Asked again once the file reads, both know every key.
    EXPECT_TRUE(keys.contains(kRecords));
    EXPECT_EQ(index.positions(kRecords), std::vector<int>{kRecords - 1});
}
