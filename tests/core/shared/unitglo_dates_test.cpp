/*
 * Tests the date texts and date arithmetic built on datevalue doubles, with moment() turning an
 * ISO text into such a value. Display forms must come from the value alone. Any value that is not
 * a date shows and compares as the empty date NulDate. Ranges include both ends and compare down
 * to the time of day. Parsing reads two-digit years relative to a clock the test installs and
 * raises ConvertError on anything it rejects.
 */
#include "core/text/date_text.h"
#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_zapas.h"
#include "damaged_dates.h"
#include "installed_clock.h"

#include <gtest/gtest.h>

namespace {

double moment(const char* iso) { return datevalue::fromDateTime(at(iso)); }

}  // namespace

TEST(DateTexts, BuiltFromTheValueNotTheLocale)
{
    // The time form has no leading zero on the hour, unlike WremyaChM and DataWremya.
    const struct { const char* at; const char* date; const char* time; } cases[] = {
        {"2024-03-05T09:05:03", "05.03.2024", "9:05:03"},
        {"1901-01-01T15:30:00", "01.01.1901", "15:30:00"},
        {"2031-12-31T00:00:00", "31.12.2031", "0:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(datetext::date(moment(c.at)), QString::fromLatin1(c.date)) << c.at;
        EXPECT_EQ(datetext::time(moment(c.at)), QString::fromLatin1(c.time)) << c.at;
    }
}

TEST(DateTexts, CardDateForms)
{
    const double d = moment("2024-03-05T14:30:00");
    // The empty day with a time of 15:30 still shows as empty, so only the day part decides.
    const double emptyAfternoon = NulDate + 15.5 / 24;
    EXPECT_EQ(UnitGlo::Data10(d), "05.03.2024");
    EXPECT_EQ(UnitGlo::Data10(NulDate), "__.__.____");
    EXPECT_EQ(UnitGlo::Data10(emptyAfternoon), "__.__.____");
    EXPECT_EQ(UnitGlo::Data8(d), "05.03.24");
    EXPECT_EQ(UnitGlo::Data8(emptyAfternoon), "__.__.__");
    // DataKor shows the empty date as 01.01.01 rather than as underscores.
    EXPECT_EQ(UnitGlo::DataKor(NulDate), "01.01.01");
    EXPECT_EQ(UnitGlo::DataKor(d), "05.03.24");
    // Seconds are dropped, not rounded: 09:05:59 shows as 09:05.
    EXPECT_EQ(UnitGlo::DataWremya(moment("2024-03-05T09:05:59")), "05.03.24 09:05");
}

TEST(DateTexts, CenturyDigitsCutAndPutBack)
{
    // Each function leaves its own form unchanged, the underscored empty date converts too, and a
    // text padded with spaces comes back unchanged from both.
    const struct { const char* in; const char* obrez; const char* god4; } cases[] = {
        {"05.03.2024", "05.03.24", "05.03.2024"},
        {"05.03.24", "05.03.24", "05.03.2024"},
        {"__.__.____", "__.__.__", "__.__.____"},
        {" 05.03.24 ", " 05.03.24 ", " 05.03.24 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitGlo::ObrezGod(QString::fromUtf8(c.in)), QString::fromUtf8(c.obrez)) << c.in;
        EXPECT_EQ(UnitGlo::God4(QString::fromUtf8(c.in)), QString::fromUtf8(c.god4)) << c.in;
    }
}

TEST(DateTexts, HoursAndMinutesCutNotRounded)
{
    const struct { const char* at; const char* text; } cases[] = {
        {"2024-03-05T09:05:59", "09:05"},
        {"2024-03-05T14:30:00", "14:30"},
        {"2024-03-05T00:00:00", "00:00"},
        {"2024-03-05T23:59:59.999", "23:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitGlo::WremyaChM(moment(c.at)), QString::fromLatin1(c.text)) << c.at;
}

TEST(DateTexts, RangeIncludesBothEndsAndComparesTimeOfDay)
{
    const double lo = moment("2024-03-05T00:00:00");
    const double hi = moment("2024-03-07T23:59:59");
    EXPECT_TRUE(UnitGlo::DataWDiapazone(lo, lo, hi));
    EXPECT_TRUE(UnitGlo::DataWDiapazone(hi, lo, hi));
    EXPECT_TRUE(UnitGlo::DataWDiapazone(moment("2024-03-06T12:00:00"), lo, hi));
    EXPECT_FALSE(UnitGlo::DataWDiapazone(moment("2024-03-04T23:59:59"), lo, hi));
    EXPECT_FALSE(UnitGlo::DataWDiapazone(moment("2024-03-08T00:00:00"), lo, hi));
    // A range starting at 08:00 on the same day excludes midnight, so the time part of both ends
    // counts.
    EXPECT_FALSE(UnitGlo::DataWDiapazone(lo, moment("2024-03-05T08:00:00"), hi));
}

TEST(DateTexts, AValueThatIsNoDateIsTheEmptyDateAndInNoRange)
{
    const double today = moment("2024-03-05T00:00:00");
    for (const double x : damagedDates()) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(datevalue::isEmpty(x));
        EXPECT_EQ(UnitGlo::Data10(x), "__.__.____");
        EXPECT_EQ(UnitGlo::Data8(x), "__.__.__");
        EXPECT_EQ(UnitGlo::DataWremya(x), "01.01.01 00:00");
        EXPECT_EQ(datetext::time(x), "0:00:00");
        EXPECT_EQ(UnitGlo::DenNedeli(x), UnitGlo::DenNedeli(NulDate));
        EXPECT_FALSE(UnitGlo::DataWDiapazone(x, datevalue::FirstDay, datevalue::PastLastDay));
        // The empty date is in no range, not even one starting at NulDate.
        EXPECT_FALSE(UnitGlo::DataWDiapazone(x, NulDate, NulDate + 1));
        // The reserve treats a damaged day exactly as NulDate, whether it stands for the control
        // day or for today.
        EXPECT_EQ(UnitGlo::RaschetZapasa("12:00", "10:00", x, today), UnitGlo::RaschetZapasa("12:00", "10:00", NulDate, today));
        EXPECT_EQ(UnitGlo::RaschetZapasa("12:00", "10:00", today, x), UnitGlo::RaschetZapasa("12:00", "10:00", today, NulDate));
    }
    // The ends of the calendar are dates.
    EXPECT_EQ(UnitGlo::Data10(datevalue::FirstDay), "01.01.0001");
    // PastLastDay is the first value past the calendar: a thousandth of a day earlier still shows
    // 31.12.9999.
    EXPECT_EQ(UnitGlo::Data10(datevalue::PastLastDay - 0.001), "31.12.9999");
    EXPECT_TRUE(UnitGlo::DataWDiapazone(datevalue::FirstDay, datevalue::FirstDay, datevalue::PastLastDay));
}

TEST(DateTexts, WeekdayNamesStartOnSunday)
{
    EXPECT_EQ(UnitGlo::DenNedeli(moment("2024-03-03T10:00:00")), "Воскресение");
    EXPECT_EQ(UnitGlo::DenNedeli(moment("2024-03-04T00:00:00")), "Понедельник");
    EXPECT_EQ(UnitGlo::DenNedeli(moment("2024-03-05T23:00:00")), "Вторник");
    EXPECT_EQ(UnitGlo::DenNedeli(moment("2024-03-09T12:00:00")), "Суббота");
}

TEST(DateTexts, ParsesDateTextsAndTwoDigitYearsAroundToday)
{
    // Two-digit years resolve against this clock: with 2024 as now, 73 reads as 2073 and 80 reads
    // as 1980.
    InstalledClock clock(at("2024-03-05T10:00:00"));
    const double d = moment("2024-03-05T00:00:00");
    EXPECT_EQ(datetext::parseDate("05.03.2024"), d);
    EXPECT_EQ(datetext::parseDate(" 5.3.2024 "), d);
    EXPECT_EQ(datetext::parseDate("05.03.24"), d);
    EXPECT_EQ(datetext::parseDate("05.03.73"), moment("2073-03-05T00:00:00"));
    EXPECT_EQ(datetext::parseDate("05.03.80"), moment("1980-03-05T00:00:00"));
    // 01.01.1901 parses to NulDate itself, the value shown elsewhere as the empty date.
    EXPECT_EQ(datetext::parseDate("01.01.1901"), NulDate);
    // Rejected: empty and underscored texts, an impossible day, other separators, a trailing time
    // and a three-digit year. Single-digit day and month and surrounding spaces are accepted
    // above.
    for (const char* bad : {"", "__.__.____", "31.02.2024", "05-03-2024", "05.03.2024 10:00", "5.3.224"})
        EXPECT_THROW(datetext::parseDate(QString::fromLatin1(bad)), ConvertError) << bad;
}
