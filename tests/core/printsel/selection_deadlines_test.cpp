/*
 * Checks deadline handling of watched incoming cards against today, given as a day number with a
 * time fraction. overdue and overdueCards pick the cards that are at or past their control day.
 * reserve gives the time left, with a verdict and a days-hours text, and mark picks a colour value
 * for the main table. A result of "Исполнено" after trimming excludes a card, but lower-case
 * "исполнено" does not.
 */
#include "core/printsel/selection_deadlines.h"

#include "core/storage/record_bytes.h"
#include "report_fixtures.h"

#include <gtest/gtest.h>

namespace {

using reportfixtures::blankIncoming;
using reportfixtures::day;

AnketaRec watchedCard(double kontrolDate, const char* rezultat = "", int kontrol = 1)
{
    AnketaRec card = blankIncoming();
    card.Kontrol = kontrol;
    card.KontrolDate = kontrolDate;
    card.Rezultat.set(QString::fromUtf8(rezultat));
    return card;
}

}  // namespace

TEST(SelectionDeadlines, OverdueCards)
{
    // Today is at 0.75 of the day. A card due the same day, even at 0.99, already counts as
    // overdue, and only the next day does not.
    const double today = day(2026, 12, 12, 0.75);
    const struct {
        AnketaRec card;
        bool overdue;
    } cases[] = {
        {watchedCard(day(2026, 12, 12, 0.99)), true},  // due later today
        {watchedCard(day(2026, 12, 13)), false},
        {watchedCard(NulDate), true},                   // no control date
        {watchedCard(day(2026, 1, 1), "исполнено"), true},  // small letters: not executed
        {watchedCard(day(2026, 1, 1), " Исполнено "), false},
        {watchedCard(day(2026, 1, 1), "", 0), false},
        {watchedCard(day(2026, 1, 1), "", -1), false},
    };
    QByteArray cards;
    for (const auto& c : cases) {
        EXPECT_EQ(selectiondeadlines::overdue(c.card, today), c.overdue) << c.card.KontrolDate;
        cards += recordbytes::of(c.card);
    }
    // Indices come in file order: cards 0, 2 and 3 are the overdue ones among the seven cases.
    EXPECT_EQ(selectiondeadlines::overdueCards(cards, today), (std::vector<int>{0, 2, 3}));
}

TEST(SelectionDeadlines, ReserveOfTheClickedCard)
{
    using V = deadline::Zapas::Verdict;
    const double today = day(2026, 12, 12);
    const auto reserve = [&](const char* status, double date, const char* time) {
        return selectiondeadlines::reserve(QString::fromUtf8(status), date, QString::fromLatin1(time),
                                           QStringLiteral("12:00"), today);
    };
    // The fourth argument is the current time. From the 12th at 12:00 to the 13th at 12:00 is
    // exactly one day, still Short. 12:15 makes it Ample, and the 14th at 00:00 gives 1.5 days,
    // shown as "1с12ч".
    const auto exactlyOne = reserve("Нет", day(2026, 12, 13), "12:00");
    ASSERT_TRUE(exactlyOne);
    EXPECT_EQ(exactlyOne->verdict, V::Short);
    EXPECT_EQ(exactlyOne->text, QStringLiteral("1с0ч"));
    EXPECT_EQ(reserve("", day(2026, 12, 13), "12:15")->verdict, V::Ample);  // 1.01 days
    EXPECT_EQ(reserve("", day(2026, 12, 14), "00:00")->text, QStringLiteral("1с12ч"));
    EXPECT_EQ(reserve("", day(2026, 12, 11), "12:00")->verdict, V::Overdue);
    // An executed status or an empty control date gives no reserve at all.
    EXPECT_FALSE(reserve(" Исполнено", day(2026, 12, 13), "12:00"));
    // No reserve without a control date, whichever table the card was clicked in.
    EXPECT_FALSE(reserve("", NulDate, "00:00"));
}

TEST(SelectionDeadlines, MarksOfTheMainTable)
{
    const double today = day(2026, 12, 12, 0.3);
    EXPECT_EQ(selectiondeadlines::mark(watchedCard(day(2026, 12, 11)), today), 0x000000u);
    EXPECT_EQ(selectiondeadlines::mark(watchedCard(day(2026, 12, 12, 0.9)), today), 0x0000FFu);
    EXPECT_EQ(selectiondeadlines::mark(watchedCard(day(2026, 12, 13)), today), 0x00FF00u);
    // overdue counts a card with no control date as overdue, but mark gives no value for it, nor
    // for executed cards or Kontrol 2.
    EXPECT_FALSE(selectiondeadlines::mark(watchedCard(NulDate), today));
    EXPECT_FALSE(selectiondeadlines::mark(watchedCard(day(2026, 12, 11), "Исполнено"), today));
    EXPECT_FALSE(selectiondeadlines::mark(watchedCard(day(2026, 12, 11), "", 2), today));
}
