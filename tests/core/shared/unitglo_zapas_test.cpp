/*
 * Tests RaschetZapasa, which gives the time left until a control deadline as a text in days, and
 * ZapasIzTeksta, which reads such a text back. The reserve is the whole days between the two day
 * values plus the difference of the two HH:MM texts. It is rounded to hundredths and shown with a
 * comma and no trailing zeros.
 */
#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/shared/unitglo_zapas.h"

#include <gtest/gtest.h>

namespace {

const double today = datevalue::fromDate(QDate(2024, 3, 5));

}  // namespace

TEST(Reserve, DaysHoursAndMinutesUntilTheDeadline)
{
    // For example, 12:00 against 06:00 one day later is 1 + 6/24 = 1.25, shown as 1,25; 08:00
    // against 10:30 on the same day is -2.5/24, about -0.104, shown as -0,1.
    const struct { const char* kontr; const char* now; double day; const char* text; } cases[] = {
        {"12:00", "06:00", today + 1, "1,25"},
        {"08:00", "10:30", today, "-0,1"},
        {"10:30", "10:30", today, "0"},
        {"22:00", "10:00", today, "0,5"},
        {"18:00", "00:00", today - 1, "-0,25"},
        {"09:15", "09:15", today - 10, "-10"},
        {"00:00", "23:59", today + 31, "30"},
        // Hundredths rounded, halves to the even one: 36 minutes are 0.025 days, 108 are 0.075.
        {"00:36", "00:00", today, "0,02"},
        {"01:48", "00:00", today, "0,08"},
        {"00:07", "00:00", today, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitGlo::RaschetZapasa(QString::fromLatin1(c.kontr), QString::fromLatin1(c.now), c.day, today),
                  QString::fromLatin1(c.text))
            << c.kontr << " " << c.now << " " << c.day - today;
}

TEST(Reserve, TimeOfDayCarriedByThePickersChangesNothing)
{
    // Control tomorrow, the picker still holding 22:48; today read at 00:28.
    EXPECT_EQ(UnitGlo::RaschetZapasa("12:00", "06:00", today + 1.95, today + 0.02), "1,25");
    // Both values fall on the same day, so only the 6 hours between the texts count, giving 0,25.
    EXPECT_EQ(UnitGlo::RaschetZapasa("12:00", "06:00", today + 0.99, today + 0.5), "0,25");
}

TEST(Reserve, TimeTextsThatAreNotNumbersFail)
{
    // Time texts need two digits on each side of the colon, so 9:05 and underscores fail.
    for (const char* bad : {"__:__", "9:05", "ab:00", "12:x0", ""})
        EXPECT_THROW(UnitGlo::RaschetZapasa(QString::fromLatin1(bad), "10:00", today, today), ConvertError) << bad;
    EXPECT_THROW(UnitGlo::RaschetZapasa("10:00", "__:__", today, today), ConvertError);
}

TEST(Reserve, TextReadsBackAsItsNumber)
{
    const struct { const char* text; double value; } cases[] = {
        {"1,25", 1.25}, {"-0,1", -0.1}, {"0", 0.0}, {" 30 ", 30.0}, {"-10", -10.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(UnitGlo::ZapasIzTeksta(QString::fromLatin1(c.text)), c.value) << c.text;
    // Only a comma separates the fraction, with digits on both sides of it.
    for (const char* bad : {"", "1.25", "1,2,3", "abc", ",5", "1,"})
        EXPECT_THROW(UnitGlo::ZapasIzTeksta(QString::fromLatin1(bad)), ConvertError) << bad;
}
