#include "core/storage/read_ahead.h"
#include "core/storage/record_view.h"

#include "keyed_records.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr int kSize = int(sizeof(SoispRec));

// The keys of the records the blocks hand out, in order, and the blocks' sizes.
struct Taken {
    std::vector<int> keys;
    std::vector<int> blocks;
};

Taken take(ReadAhead& blocks, int mostBlocks = 1 << 30)
{
    Taken t;
    for (ReadAhead::Block b = blocks.next(); b.records > 0 && int(t.blocks.size()) < mostBlocks; b = blocks.next()) {
        t.blocks.push_back(b.records);
        for (int i = 0; i < b.records; ++i) {
            const SoispRec r = recordbytes::from<SoispRec>(b.bytes + qsizetype(i) * kSize);
            if (r.Klu4 != b.first + i)
                ADD_FAILURE() << "record " << b.first + i << " holds " << r.Klu4;
            t.keys.push_back(r.Klu4);
        }
    }
    return t;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i < to; ++i)
        v.push_back(i);
    return v;
}

}  // namespace

// Blocks of 7 records over a file of 50 (keys 0..49), read ahead by the thread or, for one
// block, where they are asked for: every record once, in order, ending at the range's end or at
// the file's.
TEST(ReadAhead, HandsOutEveryRecordOnceInOrderAndEndsWhereTheFileDoes)
{
    KeyedFile keyed;
    keyed.file.appendAll(keyedRecords(0, 50));
    const int fd = ::open(QFile::encodeName(keyed.file.path()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const struct {
        const char* what;
        int from, to;
        std::vector<int> blocks;
    } cases[] = {
        {"the whole file", 0, 50, {7, 7, 7, 7, 7, 7, 7, 1}},
        {"from the middle of a block", 10, 24, {7, 7}},
        {"one block", 3, 10, {7}},
        {"past the end of the file", 40, 70, {7, 3}},
        {"nothing", 20, 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadAhead blocks(fd, kSize, c.from, c.to, 7);
        const Taken t = take(blocks);
        EXPECT_EQ(t.keys, range(c.from, std::min(c.to, 50)));
        EXPECT_EQ(t.blocks, c.blocks);
        EXPECT_EQ(blocks.next().records, 0);  // and stays at the end
    }
    ::close(fd);
}

// A scan stopped early ends its reader; a scan whose view takes a file put in its place by a
// rename while it runs goes on reading the file it began with.
TEST(ReadAhead, AScanStoppedOrOutlivingItsFileEndsCleanly)
{
    KeyedFile keyed;
    const int n = 3 * (4 << 20) / kSize;
    keyed.file.appendAll(keyedRecords(0, n));
    RecordView view(keyed.file);
    int last = -1;
    view.scan([&](int i, const char*) { return (last = i) < 100; });
    EXPECT_EQ(last, 100);

    std::vector<int> seen;
    bool replaced = false;
    view.scan([&](int i, const char* bytes) {
        if (i == n / 2 && !replaced) {
            keyed.file.replaceAll(keyedRecords(1000, 5));
            view.refresh();
            replaced = true;
        }
        seen.push_back(recordbytes::from<SoispRec>(bytes).Klu4);
        return true;
    });
    EXPECT_TRUE(replaced);
    EXPECT_EQ(seen, range(0, n));
    EXPECT_EQ(view.count(), 5);
}
