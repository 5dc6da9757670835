/*
 * Tests SortPoKontrDate, which reorders the cards of the working file FRabAnket by their
 * KontrolDate. Each test starts from a freshly recreated working file in a temporary program
 * folder and closes it afterwards. Cards are built by card(), and the order is read back as the
 * sequence of GurN values. The checks cover a stable ascending order that treats empty and damaged
 * dates alike, the three shared card buffers left untouched, and an empty file. They also cover a
 * read that stops short: it raises IoError without rewriting the file.
 */
#include "core/shared/unitglo_state.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/text/date_value.h"

#include "damaged_dates.h"
#include "reads_stop.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>


namespace {

using namespace UnitGlo;

AnketaRec card(int gurN, double kontrolDate)
{
    AnketaRec r;
    // Filling every byte with 0x33 first makes memcmp compare whole records, fields and padding
    // alike, so any byte the sort changed would show.
    std::memset(&r, 0x33, sizeof r);
    r.GurN = gurN;
    r.KontrolDate = kontrolDate;
    return r;
}

std::vector<int> gurNsOfWorkingFile()
{
    std::vector<int> g;
    for (int i = 0; i < FRabAnket.count(); ++i)
        g.push_back(FRabAnket.at(i).GurN);
    return g;
}

class SortPoKontrDateTest : public ::testing::Test {
protected:
    void SetUp() override { FRabAnket.recreate(); }
    void TearDown() override { FRabAnket.close(); }
    TempProgramFolder folder;
};

TEST_F(SortPoKontrDateTest, OrdersByControlDateAndTimeLeavingTheBuffersAlone)
{
    const double day = datevalue::fromDate(QDate(2024, 3, 5));
    FRabAnket.append(card(3, day + 3));
    FRabAnket.append(card(1, day + 1));
    FRabAnket.append(card(2, day + 2));
    // The time of day counts: day + 1.25 sorts before day + 1.75, giving 1, 11, 12.
    FRabAnket.append(card(12, day + 1 + 0.75));  // the same day, later in it
    FRabAnket.append(card(11, day + 1 + 0.25));
    FRabAnket.append(card(0, NulDate));          // no deadline sorts first

    const AnketaRec paste = card(500, day);
    const AnketaRec shown = card(600, day);
    const AnketaRec second = card(700, day);
    BufAnketa = paste;
    TekAnketa = shown;
    VtorAnketa = second;

    SortPoKontrDate();

    EXPECT_EQ(gurNsOfWorkingFile(), (std::vector<int>{0, 1, 11, 12, 2, 3}));
    const AnketaRec sorted = FRabAnket.at(1);
    const AnketaRec original = card(1, day + 1);
    EXPECT_EQ(std::memcmp(&sorted, &original, sizeof sorted), 0);  // records move whole
    // The paste, shown and second buffers must still hold their own cards after the sort.
    EXPECT_EQ(std::memcmp(&BufAnketa, &paste, sizeof paste), 0);
    EXPECT_EQ(std::memcmp(&TekAnketa, &shown, sizeof shown), 0);
    EXPECT_EQ(std::memcmp(&VtorAnketa, &second, sizeof second), 0);
}

TEST_F(SortPoKontrDateTest, EqualDatesKeepTheirOrder)
{
    for (int g : {5, 4, 6})
        FRabAnket.append(card(g, 45000.5));
    FRabAnket.append(card(1, 44000.0));
    SortPoKontrDate();
    // The three cards dated 45000.5 keep their appended order 5, 4, 6 behind the earlier card 1.
    EXPECT_EQ(gurNsOfWorkingFile(), (std::vector<int>{1, 5, 4, 6}));
}

TEST_F(SortPoKontrDateTest, DamagedDatesSortAsEmptyOnesInTheirOrder)
{
    const double day = datevalue::fromDate(QDate(2024, 3, 5));
    FRabAnket.append(card(100, day));
    // A real date before NulDate still sorts ahead of every empty one.
    FRabAnket.append(card(101, NulDate - 30));  // a real date before the empty one
    const auto& damaged = damagedDates();
    for (std::size_t k = 0; k < damaged.size(); ++k)
        FRabAnket.append(card(int(k), damaged[k]));
    FRabAnket.append(card(7, NulDate));
    FRabAnket.append(card(102, day - 1));

    SortPoKontrDate();

    // The damaged dates and NulDate form one group in their appended order, 0 to 6 then 7, between
    // the early date and the real ones.
    EXPECT_EQ(gurNsOfWorkingFile(), (std::vector<int>{101, 0, 1, 2, 3, 4, 5, 6, 7, 102, 100}));
}

TEST_F(SortPoKontrDateTest, EmptyWorkingFileStaysEmpty)
{
    SortPoKontrDate();
    EXPECT_EQ(FRabAnket.count(), 0);
    // Sorting nothing leaves the file on disk with zero bytes.
    EXPECT_TRUE(folder.bytes(QStringLiteral("Temp/RabAnket.dat")).isEmpty());
}

}  // namespace

namespace {

// A read of the working file that stops four cards before its end, at a bad sector or where the
// file was shortened underneath: the sort fails with the read error and writes nothing, so no card
// leaves the working file.
TEST_F(SortPoKontrDateTest, ASortWhoseReadStopsShortFailsAndLeavesTheWorkingFile)
{
    const double day = datevalue::fromDate(QDate(2024, 3, 5));
    constexpr int kCards = 40;
    // Reads stop after 36 of the 40 cards.
    constexpr qint64 kStop = (kCards - 4) * qint64(sizeof(AnketaRec));
    for (const bool badSector : {true, false}) {
        SCOPED_TRACE(badSector ? "bad sector" : "shortened underneath");
        FRabAnket.recreate();
        // Dates fall as i rises, so a sort would reverse every card and any write would change the
        // bytes.
        for (int i = 0; i < kCards; ++i)
            FRabAnket.append(card(i, day + kCards - i));
        const QByteArray before = folder.bytes(QStringLiteral("Temp/RabAnket.dat"));
        stopReadsAt(FRabAnket.path(), kStop, badSector);
        try {
            SortPoKontrDate();
            ADD_FAILURE() << "sorted";
        } catch (const IoError& e) {
            EXPECT_TRUE(e.message().contains(fileio::reason(badSector ? EIO : ENODATA))) << e.message().toStdString();
        }
        fileio::setReadFaultHook({});
        // A bad sector leaves the file as it was, and a shortened file holds exactly the 36 cards
        // before the stop, so the sort wrote nothing over it.
        EXPECT_EQ(folder.bytes(QStringLiteral("Temp/RabAnket.dat")), badSector ? before : before.left(kStop));
    }
}

}  // namespace
