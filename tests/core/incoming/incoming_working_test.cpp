/*
 * Tests the working-table helpers that search card record bytes and build table rows. Searches
 * give record positions from the last card back to the first, and rows carry a running number and
 * the card's key.
 */
#include "core/incoming/incoming_working.h"
#include "core/storage/record_bytes.h"

#include <gtest/gtest.h>

namespace {

QByteArray cards(std::initializer_list<const char*> numbers)
{
    QByteArray all;
    std::int32_t gurN = 0;
    for (const char* number : numbers) {
        AnketaRec r{};
        // GurN alternates 1, 0, 1, 0 and keys run 1001, 1002 and on, so a hit or a row can be
        // traced to its position.
        r.GurN = ++gurN % 2;  // 1, 0, 1, 0, ...
        r.Klu4 = 1000 + gurN;
        r.NashWxodNom.set(QString::fromUtf8(number));
        all += recordbytes::of(r);
    }
    return all;
}

}  // namespace

TEST(IncomingWorking, FindsGoFromTheLastCardBack)
{
    const QByteArray all = cards({"5", "А-5", "а-5", "15", "7", " 5 "});
    // Cards 0, 2 and 4 have GurN 1 and are listed last first; a journal number no card has gives
    // an empty list.
    EXPECT_EQ(incomingworking::byGurN(all, 1), (std::vector<int>{4, 2, 0}));
    EXPECT_TRUE(incomingworking::byGurN(all, 2).empty());

    // The trimmed text is looked for inside each number: "5" hits every number holding it, "15"
    // and " 5 " included, a letter matches only in its own case, and blank input finds nothing.
    const struct {
        const char* typed;
        std::vector<int> hits;
    } cases[] = {
        {"5", {5, 3, 2, 1, 0}},
        {"  а-5 ", {2}},  // trimmed; the letter's case counts
        {"А", {1}},
        {" ", {}},
        {"", {}},
        {"8", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(incomingworking::byNashWxodNom(all, QString::fromUtf8(c.typed)), c.hits) << c.typed;
}

TEST(IncomingWorking, RowsCarryTheRunningNumberAndTheKey)
{
    // The second of two cards with running number 2: column 1 holds that number, column 3 the
    // incoming number and column 10 the key 1002.
    const QStringList row = incomingworking::rabTabRow(recordbytes::at<AnketaRec>(cards({"5", "6"}), 1), 2);
    EXPECT_EQ(row.size(), 11);
    EXPECT_EQ(row[1], "2");
    EXPECT_EQ(row[3], "6");
    EXPECT_EQ(row[10], "1002");
}

