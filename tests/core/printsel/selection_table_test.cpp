#include "core/printsel/selection_table.h"

#include "core/storage/record_bytes.h"
#include "report_fixtures.h"

#include <gtest/gtest.h>

namespace {

using reportfixtures::blankIncoming;
using reportfixtures::day;

std::vector<int> sorted(const std::vector<AnketaRec>& cards, int column, std::vector<int> rows = {})
{
    if (rows.empty())
        for (int i = 0; i < int(cards.size()); ++i)
            rows.push_back(i);
    selectiontable::sortRows(rows, column, [&](int i) { return cards[std::size_t(i)]; });
    return rows;
}

}  // namespace

TEST(SelectionTable, CellsShowTheStoredValues)
{
    AnketaRec card = blankIncoming();
    card.Rezultat.set(QStringLiteral(" Нет "));
    card.GurN = 42;
    card.NashaWxodDat = day(2026, 3, 5, 0.5);
    card.DeloDat = day(2026, 3, 6);
    const QStringList row = selectiontable::row(card);
    ASSERT_EQ(row.size(), selectiontable::ColumnCount);
    EXPECT_EQ(row[0], QStringLiteral(" Нет "));   // texts untrimmed
    EXPECT_EQ(row[1], QString());                  // no control state
    EXPECT_EQ(row[2], QStringLiteral("__.__.__"));
    EXPECT_EQ(row[4], QStringLiteral("42"));
    EXPECT_EQ(row[6], QStringLiteral("05.03.26"));
    EXPECT_EQ(row[13], QStringLiteral("01.01.01"));  // this column has no empty-date text
    EXPECT_EQ(row[17], QStringLiteral("06.03.26"));
    card.Kontrol = 2;
    EXPECT_EQ(selectiontable::cell(card, 1), QStringLiteral("К сведению"));
    EXPECT_EQ(selectiontable::titles().size(), selectiontable::ColumnCount);
}

TEST(SelectionTable, SortKeysByKindWithTiesInRecordOrder)
{
    const auto numbered = [](std::initializer_list<int> numbers) {
        std::vector<AnketaRec> cards;
        for (int n : numbers) {
            cards.push_back(blankIncoming());
            cards.back().GurN = n;
        }
        return cards;
    };
    EXPECT_EQ(sorted(numbered({10, 2, -1, 2}), 4), (std::vector<int>{2, 1, 3, 0}));

    // Byte order of Windows-1251: Latin, then Cyrillic capitals, then small letters; no trimming.
    std::vector<AnketaRec> texts;
    for (const char* name : {"абв", "Абв", "abc", "Zed", " я", "Абв"}) {
        texts.push_back(blankIncoming());
        texts.back().KomuPor.set(QString::fromUtf8(name));
    }
    EXPECT_EQ(sorted(texts, 3), (std::vector<int>{4, 3, 2, 1, 5, 0}));

    // Dates by their day: the empty date first; the same day at other times keeps record order.
    std::vector<AnketaRec> dates(4, blankIncoming());
    dates[0].KontrolDate = day(2026, 5, 2, 0.9);
    dates[1].KontrolDate = day(2026, 5, 1);
    dates[2].KontrolDate = NulDate;
    dates[3].KontrolDate = day(2026, 5, 2, 0.1);
    EXPECT_EQ(sorted(dates, 2), (std::vector<int>{2, 1, 0, 3}));
    // A table already sorted by another column: ties still follow the records.
    EXPECT_EQ(sorted(dates, 2, {3, 0, 1, 2}), (std::vector<int>{2, 1, 0, 3}));

    // The control state sorts by its name, the empty one first.
    std::vector<AnketaRec> states(3, blankIncoming());
    states[0].Kontrol = 1;  // "Поставить"
    states[1].Kontrol = 2;  // "К сведению"
    EXPECT_EQ(sorted(states, 1), (std::vector<int>{2, 1, 0}));
}

TEST(SelectionTable, NumberSearchComparesAsManyCharactersAsTyped)
{
    std::vector<AnketaRec> cards;
    for (const char* number : {"21", " 12", "1", "1/а"}) {
        cards.push_back(blankIncoming());
        cards.back().NashWxodNom.set(QString::fromUtf8(number));
    }
    const std::vector<int> rows{0, 1, 2, 3};
    const auto find = [&](const char* typed) {
        return selectiontable::findNumber(rows, QString::fromUtf8(typed), [&](int i) { return cards[std::size_t(i)]; });
    };
    EXPECT_EQ(find("1"), 1);    // " 12" trimmed starts with "1"
    EXPECT_EQ(find(" 1"), 2);   // the blank counts: only "1" itself
    EXPECT_EQ(find("1 "), 2);
    EXPECT_EQ(find("1/"), 3);
    EXPECT_EQ(find("2"), 0);
    EXPECT_EQ(find("   "), -1);
    EXPECT_EQ(find("9"), -1);
    // Positions follow the rows as shown.
    EXPECT_EQ(selectiontable::findNumber({3, 2}, QStringLiteral("1"), [&](int i) { return cards[std::size_t(i)]; }), 0);
}

TEST(SelectionTable, ExportPacksTheCheckedColumns)
{
    std::array<bool, selectiontable::ColumnCount> checked{};
    checked[4] = checked[9] = true;
    EXPECT_EQ(selectiontable::exportColumns(checked), (std::vector<int>{4, 9}));
    checked.fill(true);
    EXPECT_EQ(selectiontable::exportColumns(checked).size(), std::size_t(selectiontable::ColumnCount));
}
