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

// A changed or added card is placed in a sorted table by the comparator, the table itself by the
// sort: in every column the two agree on every pair of cards, those whose keys differ and those
// whose keys are equal (the same text, the same day at another time), which follow the file.
TEST(SelectionTable, ThePlacingComparatorAgreesWithTheSortInEveryColumn)
{
    // Four values of each kind, the first and the third equal as keys.
    const char* const texts[] = {"Б", "а", "Б", "A"};
    const double dates[] = {day(2026, 5, 2, 0.9), NulDate, day(2026, 5, 2, 0.1), day(2026, 4, 30)};
    const int numbers[] = {7, -1, 7, 12};
    const int states[] = {1, -1, 1, 2};
    // Each card takes the values in its own turn, so each column holds repeated and different keys.
    std::vector<AnketaRec> cards(10, blankIncoming());
    for (int k = 0; k < int(cards.size()); ++k) {
        AnketaRec& c = cards[std::size_t(k)];
        const auto value = [k](int salt) { return (k * 3 + salt) % 4; };
        const auto text = [&](int salt) { return QString::fromUtf8(texts[value(salt)]); };
        c.Rezultat.set(text(0));
        c.KomuPor.set(text(1));
        c.NashWxodNom.set(text(2));
        c.NashIshNom.set(text(3));
        c.NazwDok.set(text(0));
        c.FIOAvtor.set(text(1));
        c.SoIsp.set(text(2));
        c.NeNashIshNom.set(text(3));
        c.Telefon.set(text(0));
        c.EMail.set(text(1));
        c.DeloNom.set(text(2));
        c.KontrolDate = dates[value(0)];
        c.NashaWxodDat = dates[value(1)];
        c.NasheIshData = dates[value(2)];
        c.NeNashaIshDat = dates[value(3)];
        c.DeloDat = dates[value(1)];
        c.GurN = numbers[value(2)];
        c.Kontrol = states[value(3)];
    }
    for (int column = 0; column < selectiontable::ColumnCount; ++column) {
        SCOPED_TRACE(column);
        const std::vector<int> rows = sorted(cards, column);
        std::vector<int> place(cards.size());
        for (std::size_t p = 0; p < rows.size(); ++p)
            place[std::size_t(rows[p])] = int(p);
        bool equalKeys = false;
        bool differentKeys = false;
        for (int i = 0; i < int(cards.size()); ++i)
            for (int j = 0; j < int(cards.size()); ++j) {
                const AnketaRec& a = cards[std::size_t(i)];
                const AnketaRec& b = cards[std::size_t(j)];
                EXPECT_EQ(selectiontable::sortsBefore(a, i, b, j, column), place[std::size_t(i)] < place[std::size_t(j)])
                    << "cards " << i << " and " << j;
                const auto kind = selectiontable::keyKind(column);
                const auto ka = selectiontable::sortKey(a, column);
                const auto kb = selectiontable::sortKey(b, column);
                if (i != j)
                    (selectiontable::keyLess(ka, kb, kind) || selectiontable::keyLess(kb, ka, kind) ? differentKeys
                                                                                                    : equalKeys) = true;
            }
        EXPECT_TRUE(equalKeys && differentKeys) << "the cards do not show both in this column";
    }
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
