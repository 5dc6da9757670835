/*
 * Tests KeyIndex, which answers where each key of a SoispRec file sits. Every answer is checked
 * against a full scan of the file's bytes. The index is checked after each kind of change the
 * program makes through the file, and after changes another program makes through its own handle,
 * including ones that keep size and modification time unchanged. It is also checked across
 * rewrites of a file of several blocks. Several tests call prepare before the change, so they
 * check that a built index follows the change rather than building a fresh one afterwards.
 */
#include "core/storage/record_key_index.h"

#include "keyed_records.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstddef>
#include <functional>
#include <map>
#include <set>

namespace {

using Positions = std::map<std::int32_t, std::vector<int>>;

// Every key of the file with its positions, as a scan of the whole file finds them.
Positions scanned(const RecordFile& file)
{
    Positions all;
    // A closed file counts as holding no records.
    const QByteArray bytes = file.isOpen() ? file.readAll() : QByteArray();
    // Positions are pushed in file order, so each key's list is ascending; the index's answers
    // must match that order.
    for (int i = 0; i < recordbytes::count<SoispRec>(bytes); ++i)
        all[recordbytes::at<SoispRec>(bytes, i).Klu4].push_back(i);
    return all;
}

// The index agrees with a scan for every key asked: the positions, and the records read through
// it are the file's own.
void expectAgrees(KeyIndex<SoispRec>& index, const std::set<std::int32_t>& keys, const char* after)
{
    const Positions expected = scanned(index.file());
    const QByteArray bytes = index.file().isOpen() ? index.file().readAll() : QByteArray();
    for (const std::int32_t key : keys) {
        const auto it = expected.find(key);
        // A key held by no record must come back as an empty list.
        const std::vector<int> want = it == expected.end() ? std::vector<int>() : it->second;
        EXPECT_EQ(index.positions(key), want) << "key " << key << " after " << after;
        const RecordKeyIndex::Found found = index.records(key);
        EXPECT_EQ(found.positions, want) << "key " << key << " after " << after;
        QByteArray records;
        for (const int p : want)
            records += bytes.mid(qsizetype(p) * qsizetype(sizeof(SoispRec)), sizeof(SoispRec));
        EXPECT_EQ(found.records, records) << "key " << key << " after " << after;
        // last gives the highest position holding the key, or -1 when none does.
        EXPECT_EQ(index.last(key), want.empty() ? -1 : want.back()) << "key " << key << " after " << after;
    }
}

std::set<std::int32_t> keysOf(const RecordFile& file)
{
    std::set<std::int32_t> keys;
    for (const auto& [key, positions] : scanned(file))
        keys.insert(key);
    return keys;
}

// Wraps struct stat so that a Stat always starts zero-initialised.
struct Stat {
    struct stat st {};
};

Stat statOf(const QString& path)
{
    // The result of stat is not checked; if the call fails, the fields stay zero.
    Stat s;
    ::stat(QFile::encodeName(path).constData(), &s.st);
    return s;
}

// Puts the file's modification time back to what it was: a change another program made within
// the same tick of the clock leaves size and time as they were.
void keepTime(const QString& path, const Stat& before)
{
    // The order is access time and then modification time, as utimensat expects; both are taken
    // from before.
    const struct timespec times[2] = {before.st.st_atim, before.st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Writes record `index` of the file through a handle of another program.
void writeUnderneath(const QString& path, int index, const SoispRec& record)
{
    // Uses its own QFile rather than the TypedFile, so the index hears nothing about the change.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(index) * qint64(sizeof(SoispRec))));
    ASSERT_EQ(f.write(recordbytes::of(record)), qint64(sizeof(SoispRec)));
}

}  // namespace

TEST(RecordKeyIndex, FollowsEveryChangeTheProgramMakes)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    // Released (-1) and extreme keys among them.
    file.appendAll(keyedRecords({10, 20, -1, 20, 30, 2147483647, -2147483647 - 1, -1}));
    // Built after the records are written, so the first question reads them all.
    KeyIndex<SoispRec> index(file);
    std::set<std::int32_t> keys = keysOf(file);
    // A key held by no record must stay empty throughout.
    keys.insert(99);  // held by no record
    expectAgrees(index, keys, "the first question");

    using File = TypedFile<SoispRec>;
    const struct {
        const char* what;
        std::function<void(File&)> change;
    } steps[] = {
        {"an append", [](File& f) { f.append(keyedRecord(40)); }},
        {"an overwrite of one of two equal keys", [](File& f) { f.write(1, keyedRecord(50)); }},
        {"an overwrite giving a record a key held before it", [](File& f) { f.write(3, keyedRecord(10)); }},
        {"an overwrite keeping the key", [](File& f) { f.write(0, keyedRecord(10)); }},
        {"an overwrite of the last record", [](File& f) { f.write(f.count() - 1, keyedRecord(20)); }},
        {"several records appended at once", [](File& f) { f.appendAll(keyedRecords({70, 10, 80})); }},
        {"more records at once than are followed one by one, then a write before any question",
         [](File& f) {
             f.appendAll(keyedRecords(1000, 400));
             // The write comes before any question, so the next question must account for both the
             // bulk append and this write.
             f.write(2, keyedRecord(1200));
         }},
        {"a replacement", [](File& f) { f.replaceAll(keyedRecords({1, 2, 2})); }},
        {"a write after the replacement", [](File& f) { f.write(0, keyedRecord(2)); }},
        {"a cut-back", [](File& f) { f.truncate(2); }},
        {"a scratch overwrite", [](File& f) { f.overwriteAll(keyedRecords({3, 4, 3})); }},
        {"emptying", [](File& f) { f.recreate(); }},
        {"an append to the empty file", [](File& f) { f.append(keyedRecord(5)); }},
        {"closing", [](File& f) { f.close(); }},
        {"opening again", [](File& f) { f.openOrCreate(); }},
    };
    for (const auto& step : steps) {
        step.change(file);
        // Keys from earlier steps stay in the set, so a key that disappears is checked to come
        // back empty.
        keys.merge(keysOf(file));
        expectAgrees(index, keys, step.what);
    }
}

TEST(RecordKeyIndex, EmptyAndClosedFilesHoldNoKeys)
{
    TempProgramFolder folder;
    TypedFile<SoispRec> file(QStringLiteral("Baza\\SpSoisp.dat"));
    KeyIndex<SoispRec> index(file);
    // A file that was never opened answers empty and does not throw.
    EXPECT_TRUE(index.positions(0).empty());  // never opened
    file.recreate();
    EXPECT_TRUE(index.positions(0).empty());
    EXPECT_TRUE(index.records(0).records.isEmpty());
    EXPECT_EQ(index.last(0), -1);
    file.append(keyedRecord(0));
    // The first record added after recreate is found at position 0.
    EXPECT_EQ(index.last(0), 0);
}

TEST(RecordKeyIndex, FindsWhatAnotherProgramChanged)
{
    // Appends through another handle, so the file grows without the index being told.
    const auto appendUnderneath = [](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(recordbytes::of(keyedRecord(90)));
    };
    const struct {
        const char* what;
        std::function<void(TypedFile<SoispRec>&)> change;
    } cases[] = {
        {"a record appended", [&](TypedFile<SoispRec>& f) { appendUnderneath(f.path()); }},
        {"a record appended, then one by the program",
         [&](TypedFile<SoispRec>& f) {
             appendUnderneath(f.path());
             f.append(keyedRecord(91));
         }},
        {"a record appended, then one written by the program",
         [&](TypedFile<SoispRec>& f) {
             appendUnderneath(f.path());
             f.write(0, keyedRecord(91));
         }},
        {"a record overwritten at another time",
         [](TypedFile<SoispRec>& f) {
             // The overwrite keeps the size, but the modification time moves one second on, so the
             // time is the only sign of the change.
             Stat before = statOf(f.path());
             writeUnderneath(f.path(), 1, keyedRecord(90));
             before.st.st_mtim.tv_sec += 1;
             keepTime(f.path(), before);
         }},
    };
    for (const auto& c : cases) {
        KeyedFile keyed;
        TypedFile<SoispRec>& file = keyed.file;
        file.appendAll(keyedRecords({10, 20, 20, 30}));
        KeyIndex<SoispRec> index(file);
        // Builds the index before the change, so the test checks that a built index notices the
        // change.
        index.prepare();
        c.change(file);
        const Positions expected = scanned(file);
        // Keys 90 and 91 come only from the changes.
        for (const std::int32_t key : {10, 20, 30, 90, 91}) {
            const auto it = expected.find(key);
            EXPECT_EQ(index.positions(key), it == expected.end() ? std::vector<int>() : it->second)
                << c.what << ", key " << key;
        }
    }
}

TEST(RecordKeyIndex, NeverHandsOutARecordThatLostItsKeyUnseen)
{
    // Another program takes the last free slot and gives the card's first record another key,
    // within the same tick of the clock: size and time stay as they were. The first question
    // finds that out by the records it reads.
    const struct {
        const char* what;
        std::function<void(KeyIndex<SoispRec>&)> ask;
    } cases[] = {
        {"the last free slot", [](KeyIndex<SoispRec>& index) { EXPECT_EQ(index.last(0), 0); }},
        {"the card's records",
         [](KeyIndex<SoispRec>& index) {
             // Record 1 now has key 6, so only position 3 still holds key 5.
             const RecordKeyIndex::Found found = index.records(5);
             EXPECT_EQ(found.positions, std::vector<int>{3});
             EXPECT_EQ(found.records, recordbytes::of(keyedRecord(5)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyedFile keyed;
        TypedFile<SoispRec>& file = keyed.file;
        file.appendAll(keyedRecords({0, 5, 7, 5, 0}));
        KeyIndex<SoispRec> index(file);
        index.prepare();
        const Stat before = statOf(file.path());
        writeUnderneath(file.path(), 4, keyedRecord(8));
        writeUnderneath(file.path(), 1, keyedRecord(6));
        // With size and time restored, only the records the index reads can show that they
        // changed.
        keepTime(file.path(), before);

        c.ask(index);
        // Having seen the change, the index took the file again.
        EXPECT_EQ(index.positions(6), std::vector<int>{1});
        EXPECT_EQ(index.positions(8), std::vector<int>{4});
    }
}

TEST(RecordKeyIndex, LearnsEachRewriteOfAFileOfSeveralBlocks)
{
    SeveralBlocks blocks;
    TypedFile<SoispRec>& file = blocks.keyed.file;
    KeyIndex<SoispRec> index(file);
    std::set<std::int32_t> asked;
    for (const auto& step : SeveralBlocks::rewrites()) {
        // Builds the index before each rewrite, so every step tests following a change rather than
        // a fresh build.
        index.prepare();
        // Keys held before the rewrite stay asked, so one that vanishes must come back empty.
        asked.merge(keysOf(file));
        step.change(file, blocks.scratch);
        const Positions expected = scanned(file);
        for (const auto& [key, positions] : expected)
            asked.insert(key);
        for (const std::int32_t key : asked) {
            const auto it = expected.find(key);
            ASSERT_EQ(index.positions(key), it == expected.end() ? std::vector<int>() : it->second)
                << "key " << key << " after " << step.what;
        }
        // last is checked for key -7 too; it must be -1 whenever no record holds it.
        EXPECT_EQ(index.last(-7), expected.count(-7) ? expected.at(-7).back() : -1) << step.what;
    }
}
