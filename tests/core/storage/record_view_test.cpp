#include "core/storage/record_rows.h"
#include "core/storage/record_view.h"

#include "keyed_records.h"
#include "reads_stop.h"

#include <QFile>

#include <gtest/gtest.h>


namespace {

int keyAt(RecordView& view, int index)
{
    SoispRec r;
    return view.read(index, r) ? r.Klu4 : -1;
}

class RecordViewTest : public ::testing::Test {
protected:
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
};

}  // namespace

TEST_F(RecordViewTest, FollowsEveryChangeTheProgramMakes)
{
    file.appendAll(keyedRecords(1, 200));
    RecordView view(file);
    ASSERT_EQ(view.count(), 200);
    EXPECT_EQ(keyAt(view, 150), 151);  // a cached block from now on

    file.write(150, keyedRecord(9999));
    EXPECT_EQ(keyAt(view, 150), 9999);
    file.append(keyedRecord(500));
    EXPECT_EQ(view.count(), 201);
    EXPECT_EQ(keyAt(view, 200), 500);
    file.replaceAll(keyedRecords(1000, 3));  // a rebuild: another file under the same name
    EXPECT_EQ(view.count(), 3);
    EXPECT_EQ(keyAt(view, 2), 1002);
    EXPECT_EQ(keyAt(view, 150), -1);
    file.recreate();
    EXPECT_EQ(view.count(), 0);
    file.close();
    EXPECT_EQ(view.count(), 0);
}

// One bad sector in the middle of a block: the records before it and after it read, only its own
// record fails, and every time it is asked.
TEST_F(RecordViewTest, ABadSectorFailsOnlyTheRecordItLiesUnder)
{
    file.appendAll(keyedRecords(1, 100));
    const qint64 bad = qint64(sizeof(SoispRec)) * 20 + 3;
    const QString path = QFileInfo(file.path()).canonicalFilePath();
    fileio::setReadFaultHook([=](const QString& read, qint64 offset, qint64 size) -> std::optional<fileio::Fault> {
        if (read != path || offset > bad || offset + size <= bad)
            return std::nullopt;
        return fileio::Fault{bad - offset, EIO};
    });
    RecordView view(file);
    EXPECT_EQ(keyAt(view, 19), 20);
    EXPECT_EQ(keyAt(view, 21), 22);
    EXPECT_EQ(keyAt(view, 63), 64);
    EXPECT_THROW(keyAt(view, 20), IoError);
    EXPECT_THROW(keyAt(view, 20), IoError);
    fileio::setReadFaultHook({});
    EXPECT_EQ(keyAt(view, 20), 21);
}

TEST_F(RecordViewTest, AFileChangedUnderneathIsNeverReadPastItsEnd)
{
    file.appendAll(keyedRecords(1, 100));
    RecordView view(file);
    ASSERT_EQ(keyAt(view, 10), 11);

    // Shortened by someone else, with a damaged tail: the view still counts 100 until it takes
    // the file again, but reads nothing that is not there.
    QFile::resize(file.path(), qint64(sizeof(SoispRec)) * 40 + 7);
    EXPECT_EQ(keyAt(view, 70), -1);
    int scanned = 0;
    view.scan([&](int, const char*) { return ++scanned, true; });
    EXPECT_EQ(scanned, 40);
    EXPECT_TRUE(view.refresh());
    EXPECT_EQ(view.count(), 40);
    EXPECT_EQ(keyAt(view, 39), 40);

    // Replaced by a rename, as another copy of the program would do it.
    const QString other = file.path() + QStringLiteral(".new");
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(keyedRecords(700, 5));
    }
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file.path()).constData()), 0);
    EXPECT_TRUE(view.refresh());
    EXPECT_EQ(view.count(), 5);
    EXPECT_EQ(keyAt(view, 0), 700);
    EXPECT_FALSE(view.refresh());
}

TEST_F(RecordViewTest, ScansGoBothWaysInBlocksAndStopWhenAsked)
{
    // More records than one block of a scan holds.
    const int n = 4 * (4 << 20) / int(sizeof(SoispRec)) / 3;
    file.appendAll(keyedRecords(0, n));
    RecordView view(file);
    std::vector<int> forward, backward;
    view.scan([&](int i, const char* bytes) {
        if (recordbytes::from<SoispRec>(bytes).Klu4 != i)
            ADD_FAILURE() << i;
        forward.push_back(i);
        return true;
    });
    view.scanBack([&](int i, const char* bytes) {
        if (recordbytes::from<SoispRec>(bytes).Klu4 != i)
            ADD_FAILURE() << i;
        backward.push_back(i);
        return true;
    });
    ASSERT_EQ(int(forward.size()), n);
    ASSERT_EQ(int(backward.size()), n);
    EXPECT_EQ(forward.back(), n - 1);
    EXPECT_EQ(backward.front(), n - 1);
    EXPECT_EQ(backward.back(), 0);

    int last = -1;
    view.scan([&](int i, const char*) { return (last = i) < 10; }, 5);
    EXPECT_EQ(last, 10);
    view.scanBack([&](int i, const char*) { return (last = i) > 20; }, 30);
    EXPECT_EQ(last, 20);
}

TEST_F(RecordViewTest, RowsAreBuiltWhenAskedInTheirOrder)
{
    file.appendAll(keyedRecords(1, 5));
    int built = 0;
    const auto rowOf = [&](const char* bytes, int position) {
        ++built;
        return QStringList{QString::number(position + 1), QString::number(recordbytes::from<SoispRec>(bytes).Klu4)};
    };
    RecordRows all(file, rowOf);
    all.reindex();
    EXPECT_EQ(built, 0);
    ASSERT_EQ(all.count(), 5);
    EXPECT_EQ(*all.row(2), (QStringList{"3", "3"}));
    EXPECT_EQ(*all.row(2), (QStringList{"3", "3"}));
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(all.row(5));

    // A list with an order of its own: the odd keys, last first.
    RecordRows odd(file, rowOf, [](RecordView& view) {
        std::vector<int> positions;
        view.scanBack([&](int i, const char* bytes) {
            if (recordbytes::from<SoispRec>(bytes).Klu4 % 2)
                positions.push_back(i);
            return true;
        });
        return positions;
    });
    odd.reindex();
    ASSERT_EQ(odd.count(), 3);
    EXPECT_EQ(odd.position(0), 4);
    EXPECT_EQ(odd.rowOf(2), 1);
    EXPECT_EQ(odd.rowOf(1), -1);
    EXPECT_EQ(*odd.row(2), (QStringList{"1", "1"}));

    // Shortened underneath, then taken again.
    QFile::resize(file.path(), qint64(sizeof(SoispRec)) * 2);
    odd.reindex();
    ASSERT_EQ(odd.count(), 1);
    EXPECT_EQ(*odd.row(0), (QStringList{"1", "1"}));
    EXPECT_FALSE(odd.row(1));
}

TEST_F(RecordViewTest, RowsLastFirstFollowAppendsAndWritesWithoutKeepingPositions)
{
    file.appendAll(keyedRecords(1, 3));
    const auto rowOf = [](const char* bytes, int position) {
        return QStringList{QString::number(position), QString::number(recordbytes::from<SoispRec>(bytes).Klu4)};
    };
    RecordRows rows(file, rowOf, RecordRows::Order::LastFirst);
    rows.reindex();
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(*rows.row(0), (QStringList{"2", "3"}));
    EXPECT_EQ(rows.position(2), 0);
    EXPECT_EQ(rows.rowOf(0), 2);

    // Two cards appended go on top; every row built before moves down by two.
    file.appendAll(keyedRecords(4, 2));
    EXPECT_EQ(rows.grownRows(5), std::pair(0, 1));
    rows.grow(5);
    ASSERT_EQ(rows.count(), 5);
    EXPECT_EQ(*rows.row(0), (QStringList{"4", "5"}));
    EXPECT_EQ(*rows.row(2), (QStringList{"2", "3"}));

    // Records 0..1 written: the rows they stand in are the last two, built anew.
    SoispRec r{};
    r.Klu4 = 77;
    file.write(1, r);
    EXPECT_EQ(rows.forget(0, 1), std::pair(3, 4));
    EXPECT_EQ(*rows.row(3), (QStringList{"1", "77"}));
    EXPECT_EQ(rows.forget(9, 9), std::pair(0, -1));
}
