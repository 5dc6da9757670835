/*
 * Checks two deadline helpers against tables of cases. cellColours picks background and foreground
 * colours for a control-date cell from the card's status, its date text and a fixed today, or
 * gives none. zapasOf turns a reserve figure written with a decimal comma into a days-and-hours
 * text and a verdict. Each row goes through the helper and is compared field by field, with the
 * input printed on failure.
 */
#include "core/storage/errors.h"
#include "core/incoming/incoming_deadline.h"

#include <gtest/gtest.h>

TEST(DeadlineColours, ControlDateCellByDaysLeft)
{
    // Today is fixed so the day differences in the table stay stable: 05.03.24 is zero days left,
    // 06.03.24 one, 07.03.24 two, and 04.03.24 minus one.
    const QDate today(2024, 3, 5);
    using C = deadline::Colours;
    const struct {
        const char* status;
        const char* date;
        std::optional<C> colours;
    } cases[] = {
        {"Нет", "05.03.24", C{0x0000FF, 0xFFFFFF}},          // today: red, white
        {"", "04.03.24", C{0x000000, 0xFFFFFF}},             // overdue: black, white
        {"В работе", "01.01.23", C{0x000000, 0xFFFFFF}},
        {"Нет", "06.03.24", C{0xA6FFD2, 0x000000}},          // tomorrow
        {"Нет", "07.03.24", C{0xFFFFBF, 0x000000}},          // later
        {"Исполнено", "04.03.24", std::nullopt},
        {"Нет", "__.__.__", std::nullopt},
        {"Нет", "  ", std::nullopt},
        {"Нет", "31.02.24", std::nullopt},                   // no date: drawn as any cell
    };
    for (const auto& c : cases) {
        const auto got = deadline::cellColours(c.status, c.date, today);
        // Presence is compared first with ASSERT, which stops the test on a mismatch, so the field
        // checks below never read an empty optional.
        ASSERT_EQ(got.has_value(), c.colours.has_value()) << c.date;
        if (got) {
            EXPECT_EQ(got->background, c.colours->background) << c.date;
            EXPECT_EQ(got->foreground, c.colours->foreground) << c.date;
        }
    }
}

// The text is whole days, then the fraction times 24 as hours, each keeping the sign: "2,25" gives
// 2 and 0.25*24 = 6, "-0,25" gives 0 and -6, "0,99" gives 0 and 23.76 shown as 24. Exactly 1 is
// still Short while 1,01 is Ample, and any negative value is Overdue.
TEST(DeadlineZapas, TextAndVerdictOfTheReserve)
{
    using V = deadline::Zapas::Verdict;
    const struct {
        const char* raschet;
        const char* text;
        V verdict;
    } cases[] = {
        {"2,25", "2с6ч", V::Ample},   {"-1,5", "-1с-12ч", V::Overdue}, {"1", "1с0ч", V::Short},
        {"1,01", "1с0ч", V::Ample},   {"0", "0с0ч", V::Short},         {"-0,25", "0с-6ч", V::Overdue},
        {"0,99", "0с24ч", V::Short},  {"10,5", "10с12ч", V::Ample},
    };
    for (const auto& c : cases) {
        const deadline::Zapas z = deadline::zapasOf(c.raschet);
        EXPECT_EQ(z.text, QString(c.text)) << c.raschet;
        EXPECT_EQ(z.verdict, c.verdict) << c.raschet;
    }
    // Text that is no number makes zapasOf throw ConvertError instead of returning a default
    // reserve.
    EXPECT_THROW(deadline::zapasOf("abc"), ConvertError);
}
