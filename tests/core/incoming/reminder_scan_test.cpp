#include "core/incoming/reminder_scan.h"

#include "core/text/date_value.h"
#include "core/storage/record_bytes.h"

#include "damaged_dates.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Today: Tuesday 05.03.2024; the day boxes cover 07.03 to 13.03, Sunday 10.03 being the fourth.
const double T = datevalue::fromDate(QDate(2024, 3, 5));

struct CardSpec {
    int gurN;
    double kontrolDate;
    int kontrol = 1;
    const char* rezultat = "В работе";
    double wxodDat = T;
};

AnketaRec card(const CardSpec& s)
{
    AnketaRec r;
    std::memset(&r, 0, sizeof r);
    r.GurN = s.gurN;
    r.Klu4 = 1000 + s.gurN;
    r.KontrolDate = s.kontrolDate;
    r.Kontrol = s.kontrol;
    r.Rezultat.set(QString::fromUtf8(s.rezultat));
    r.NashaWxodDat = s.wxodDat;
    r.NazwDok.set(QStringLiteral("Письмо"));
    r.KomuPor.set(QStringLiteral("Петров "));
    r.TelIspoln.set(QStringLiteral("1234"));
    return r;
}

QByteArray file(const std::vector<CardSpec>& specs)
{
    QByteArray f;
    for (const CardSpec& s : specs)
        f += recordbytes::of(card(s));
    return f;
}

std::vector<int> gurNs(const QByteArray& cards)
{
    std::vector<int> g;
    for (int i = 0; i < recordbytes::count<AnketaRec>(cards); ++i)
        g.push_back(recordbytes::at<AnketaRec>(cards, i).GurN);
    return g;
}

// The cards of the day lists and boxes, one for each case worth telling apart.
const std::vector<CardSpec> kCards = {
    {1, T - 31 + 0.5},                     // overdue by 31 days: nowhere
    {2, T - 30 + 0.99},                    // overdue by 30 days
    {3, T - 1 + 0.96},                     // yesterday late
    {4, T + 0.997},                        // today 23:55
    {5, T + 0.5, 2},                       // today, only for information
    {6, T + 0.5, 1, "Исполнено   "},       // today, executed (trailing blanks)
    {7, T + 0.5, 1, "исполнено"},          // today: another word than "Исполнено"
    {8, T + 1},                            // tomorrow
    {9, T + 2 + 0.4},                      // first day box
    {10, T + 5},                           // Sunday
    {11, T + 5 + 0.9},                     // Sunday
    {12, T + 8 + 0.99},                    // last day box
    {13, T + 9},                           // after the boxes
    {14, NulDate},                         // no control date
    {15, T + 1, -1},                       // tomorrow, no control state
    {16, T + 3, 0, "Исполнено"},           // executed, control taken off
};

}  // namespace

TEST(Reminder, ListsDayBoxesAndOverdueCards)
{
    const QByteArray cards = file(kCards);
    const reminder::Overview o = reminder::scan(cards, T);
    EXPECT_EQ(o.overdue, (std::vector<int>{1, 2}));
    EXPECT_EQ(o.segodnya, (std::vector<int>{3, 6}));
    EXPECT_EQ(o.zavtra, (std::vector<int>{7}));
    EXPECT_EQ(o.days, (std::array<int, 7>{1, 0, 0, 2, 0, 0, 1}));
    // The lines are made from the cards at those positions.
    const auto lines = [&](const std::vector<int>& positions, bool withControlDate) {
        QStringList made;
        for (const int i : positions)
            made.append(reminder::line(recordbytes::at<AnketaRec>(cards, i), withControlDate));
        return made;
    };
    EXPECT_EQ(lines(o.overdue, true), (QStringList{"2. 04.02.24 Письмо Петров  1234", "3. 04.03.24 Письмо Петров  1234"}));
    EXPECT_EQ(lines(o.segodnya, false), (QStringList{"4. Письмо Петров  1234", "7. Письмо Петров  1234"}));
    EXPECT_EQ(lines(o.zavtra, false), (QStringList{"8. Письмо Петров  1234"}));
}

// The pass that lists the cards also hands on every key and the overdue cards, so that the start
// reads the card file once.
TEST(Reminder, ThePassHandsOnEveryKeyAndTheOverdueCards)
{
    const QByteArray cards = file(kCards);
    std::vector<std::int32_t> keys;
    std::vector<int> overdue;
    reminder::Pass pass;
    pass.keys = &keys;
    pass.overdueCard = [&](const AnketaRec& card) { overdue.push_back(card.GurN); };
    reminder::scan(cards, T, pass);
    std::vector<std::int32_t> expected;
    for (const CardSpec& s : kCards)
        expected.push_back(1000 + s.gurN);
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(overdue, (std::vector<int>{2, 3}));
}

TEST(Reminder, ExecutedMeansTheWordItselfWithBlanksAround)
{
    const struct {
        const char* rezultat;
        bool executed;
    } cases[] = {{"Исполнено", true}, {"  Исполнено  ", true}, {"исполнено", false},
                 {"Исполнено частично", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(reminder::executed(card({1, T, 1, c.rezultat})), c.executed) << c.rezultat;
}

TEST(Reminder, CardsDueOnADayWhateverTheirControlState)
{
    const QByteArray cards = file(kCards);
    EXPECT_EQ(gurNs(reminder::dueOn(cards, T)), (std::vector<int>{4, 5, 7}));
    EXPECT_EQ(gurNs(reminder::dueOn(cards, T + 1)), (std::vector<int>{8, 15}));
    EXPECT_EQ(gurNs(reminder::dueOn(cards, T + 3)), (std::vector<int>{}));
    EXPECT_EQ(gurNs(reminder::dueOn(QByteArray(), T)), (std::vector<int>{}));
}

TEST(Reminder, WeekSelectionSkipsOldCardsAnywhereInTheFile)
{
    const QByteArray cards = file({
        {1, T + 10, 1, "В работе", T - 1},     // due later, registered yesterday: taken
        {2, T - 3, 0, "В работе", T},          // overdue, control off: taken
        {3, T + 3, 1, "В работе", T},          // due this week: not
        {4, T + 7 + 0.9, 1, "В работе", T},    // due on the seventh day: not
        {5, T + 8, 1, "В работе", T - 6},      // the eighth day, registered six days ago: taken
        {6, NulDate, -1, "В работе", T},       // no control date: taken
        {7, T - 3, 1, "Исполнено ", T},        // executed: not
        {8, T - 3, 1, "В работе", T - 7},      // registered seven days ago: skipped
        {9, T + 20, 1, "В работе", T},         // after the old card: still taken
        {10, T - 3, 1, "В работе", T - 8},     // the last card is old: skipped, not the end
    });
    EXPECT_EQ(gurNs(reminder::week(cards, T)), (std::vector<int>{9, 6, 5, 2, 1}));
}

TEST(Reminder, ADamagedDateCountsAsNoDate)
{
    std::vector<CardSpec> specs;
    std::vector<int> damagedControl, damagedRegistration;
    int g = 0;
    for (const double x : damagedDates()) {
        specs.push_back({++g, x});
        damagedControl.insert(damagedControl.begin(), g);
        specs.push_back({++g, T - 3, 1, "В работе", x});
        damagedRegistration.push_back(g);
    }
    const QByteArray cards = file(specs);

    const reminder::Overview o = reminder::scan(cards, T);
    // Overdue by their control date: positions, one below their journal numbers.
    std::vector<int> overdueNumbers;
    for (const int position : o.overdue)
        overdueNumbers.push_back(position + 1);
    EXPECT_EQ(overdueNumbers, damagedRegistration);
    EXPECT_TRUE(o.segodnya.empty());
    EXPECT_TRUE(o.zavtra.empty());
    EXPECT_EQ(o.days, (std::array<int, 7>{}));
    EXPECT_EQ(gurNs(reminder::dueOn(cards, NulDate)).size(), damagedControl.size());
    // Taken as cards without a control date; skipped as cards registered long ago.
    EXPECT_EQ(gurNs(reminder::week(cards, T)), damagedControl);
}

TEST(Reminder, ChartOfTenDays)
{
    const reminder::Overview o = reminder::scan(file(kCards), T);
    const auto bars = reminder::chart(o, T);
    const char* labels[] = {"04.03", "05.03", "06.03", "07.03", "08.03", "09.03", "10.03", "11.03", "12.03", "13.03"};
    const int values[] = {2, 2, 1, 1, 0, 0, 2, 0, 0, 1};
    const colourtext::Colour colours[] = {0x606060, 0x0000FF, 0xA6FFD2, 0xFFFFBF, 0xFFFFBF,
                                          0xFFFFBF, 0xFFFFBF, 0xFFFFBF, 0xFFFFBF, 0xFFFFBF};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(bars[i].label, QString::fromLatin1(labels[i])) << i;
        EXPECT_EQ(bars[i].value, values[i]) << i;
        EXPECT_EQ(bars[i].colour, colours[i]) << i;
    }
    const auto empty = reminder::chart(reminder::scan(QByteArray(), T), T);
    for (const reminder::Bar& bar : empty)
        EXPECT_EQ(bar.value, 0);
}
