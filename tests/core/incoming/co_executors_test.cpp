#include "core/incoming/co_executors.h"
#include "core/storage/errors.h"
#include "core/storage/record_bytes.h"

#include "disk_calls.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

class CoExecutors : public ::testing::Test {
protected:
    void SetUp() override { file.openOrCreate(); }
    void add(std::int32_t key, const QString& name)
    {
        SoispRec r{};
        r.Klu4 = key;
        r.FIO.set(name);
        r.Otdel.set("ОК");
        r.unused66[0] = 9;
        file.append(r);
    }
    std::vector<std::pair<std::int32_t, QString>> contents() const
    {
        std::vector<std::pair<std::int32_t, QString>> all;
        for (int i = 0; i < file.count(); ++i)
            all.emplace_back(file.at(i).Klu4, file.at(i).FIO.get());
        return all;
    }

    TempProgramFolder folder;
    TypedFile<SoispRec> file{"Baza\\SpSoisp.dat"};
    KeyIndex<SoispRec> index{file};
};

using Contents = std::vector<std::pair<std::int32_t, QString>>;

}  // namespace

TEST_F(CoExecutors, RemovedRowReleasesTheLastRecordOfTheCard)
{
    add(5, "A");
    add(7, "X");
    add(5, "B");
    add(5, "C");
    coexecutors::store(index, 5, {{"A", "ОК"}, {" C ", " ОК "}});
    EXPECT_EQ(contents(), (Contents{{5, "A"}, {7, "X"}, {5, "C"}, {-1, "C"}}));
    EXPECT_EQ(file.at(2).Otdel.get(), "ОК");
    EXPECT_EQ(file.at(3).unused66[0], 9);  // a released slot keeps its bytes
}

TEST_F(CoExecutors, NewRowsAreAppendedAndAnEmptyRowIsKept)
{
    add(7, "X");
    coexecutors::store(index, 5, {{"A", "ОК"}, {"B", ""}});
    EXPECT_EQ(contents(), (Contents{{7, "X"}, {5, "A"}, {5, "B"}}));
    coexecutors::store(index, 5, {{"", ""}});
    EXPECT_EQ(contents(), (Contents{{7, "X"}, {5, ""}, {-1, "B"}}));
}

TEST_F(CoExecutors, NoRowsStoreNothing)
{
    add(5, "A");
    coexecutors::store(index, 5, {});
    coexecutors::store(index, 6, {});
    EXPECT_EQ(contents(), (Contents{{5, "A"}}));
}

// Stored with the card's save, the rows are on disk when the save ends: after rewrites and
// releases, and after appended rows. Rows as stored (trimmed texts count as such) cost the file
// neither a write nor a sync.
TEST_F(CoExecutors, WhatAStoreWritesIsOnDiskWhenItReturnsAndRowsAsStoredCostNothing)
{
    add(5, "A");
    add(5, "B");
    const struct {
        std::vector<QStringList> rows;
        bool changed;
    } stores[] = {
        {{{"A2", ""}}, true},
        {{{" A2 ", ""}}, false},
        {{{"A", "ОК"}, {"B", "ОК"}, {"C", ""}}, true},
        {{{"A", " ОК"}, {"B", "ОК"}, {"C", ""}}, false},
    };
    for (const auto& store : stores) {
        SCOPED_TRACE(store.rows.size());
        const DiskCalls calls;
        coexecutors::store(index, 5, store.rows);
        if (store.changed)
            EXPECT_TRUE(calls.syncedAfterWriting("SpSoisp.dat"));
        else
            EXPECT_TRUE(calls.all().empty());
    }
    EXPECT_EQ(contents(), (Contents{{5, "A"}, {-1, "B"}, {5, "B"}, {5, "C"}}));
}

// A store that fails at any write or at its sync leaves the file as it was, so the next store
// finds the rows changed and writes and syncs them again: a repeated sync after a failed one
// would prove nothing.
TEST_F(CoExecutors, AFailedStoreTakesBackWhatItWroteAndTheNextOneWritesAgain)
{
    add(5, "A");
    add(7, "X");
    add(5, "B");
    const QByteArray before = file.readAll();
    const std::vector<QStringList> rows{{"A2", ""}, {"B2", ""}, {"C", ""}};
    // Two rewrites, one append, the sync: each call fails in turn.
    for (int failing = 0; failing < 4; ++failing) {
        SCOPED_TRACE(failing);
        {
            int call = 0;
            const DiskCalls calls([&](const DiskCalls::Call&) { return call++ == failing; });
            EXPECT_THROW(coexecutors::store(index, 5, rows), IoError);
            ASSERT_EQ(calls.all()[std::size_t(failing)].what, failing < 3 ? DiskCalls::What::Write : DiskCalls::What::Sync);
        }
        EXPECT_EQ(file.readAll(), before);
    }
    const DiskCalls calls;
    coexecutors::store(index, 5, rows);
    EXPECT_TRUE(calls.syncedAfterWriting("SpSoisp.dat"));
    EXPECT_EQ(contents(), (Contents{{5, "A2"}, {7, "X"}, {5, "B2"}, {5, "C"}}));
}
