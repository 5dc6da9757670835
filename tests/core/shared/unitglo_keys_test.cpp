#include "core/shared/unitglo_keys.h"
#include "installed_clock.h"

#include <gtest/gtest.h>

// Every test uses moments of its own: keys handed out once are not handed out again in a run.

TEST(CardKeys, CountUnitsOfTheMomentModuloTenToTheNinth)
{
    InstalledClock clock(at("2024-03-05T12:00:00"));
    const struct { const char* at; std::int32_t key; } cases[] = {
        {"2024-03-05T12:00:00", 535650000},
        {"2005-06-01T10:15:30", 850442743},
        {"2035-01-02T08:00:05", 931133339},
        {"1950-07-15T16:45:30", 845969826},
        {"2173-06-30T23:59:30", 989499965},
        // Outside 1927-2173 the count goes on the same way.
        {"2200-03-01T07:20:30", 963430590},
        {"1905-04-01T11:11:30", 191846631},
    };
    for (const auto& c : cases) {
        clock.set(at(c.at));
        EXPECT_EQ(UnitGlo::NovyKlu4(), c.key) << c.at;
    }
}

TEST(CardKeys, NeverTheSameKeyTwiceNorZero)
{
    InstalledClock clock(at("2024-04-10T09:00:00"));
    const std::int32_t first = UnitGlo::NovyKlu4();
    EXPECT_EQ(UnitGlo::NovyKlu4(), first + 1);
    EXPECT_EQ(UnitGlo::NovyKlu4(), first + 2);
    clock.set(at("2024-04-10T09:00:01"));  // one unit later: already handed out
    EXPECT_EQ(UnitGlo::NovyKlu4(), first + 3);

    // 21.11.2036 00:00 is exactly 5 * 10^9 units.
    clock.set(at("2036-11-21T00:00:00"));
    const std::int32_t atZero = UnitGlo::NovyKlu4();
    EXPECT_GT(atZero, 0);
    EXPECT_LT(atZero, 10);
}

TEST(CardKeys, KeyMapsBackToTheMomentItWasMade)
{
    InstalledClock clock(at("2024-01-01T00:00:00"));
    const struct { const char* made; const char* now; const char* text; } cases[] = {
        {"2024-05-06T14:30:30", "2024-05-06T14:30:30", "06.05.24 14:30"},
        {"2005-06-02T10:15:30", "2024-05-06T08:00:00", "02.06.05 10:15"},
        {"2009-07-06T23:59:30", "2024-05-06T08:00:00", "06.07.09 23:59"},
        {"2031-05-31T12:00:30", "2031-06-01T08:00:00", "31.05.31 12:00"},
        // Made after 31.05.2031 and read years later.
        {"2035-01-03T08:00:05", "2041-09-01T08:00:00", "03.01.35 08:00"},
        {"1950-07-16T16:45:30", "1950-07-16T17:00:00", "16.07.50 16:45"},
        {"2200-03-02T07:20:30", "2200-03-02T07:20:30", "02.03.00 07:20"},
        // A clock set back a little after the key was made.
        {"2024-05-07T20:00:30", "2024-05-07T08:00:00", "07.05.24 20:00"},
    };
    for (const auto& c : cases) {
        clock.set(at(c.made));
        const std::int32_t key = UnitGlo::NovyKlu4();
        clock.set(at(c.now));
        EXPECT_EQ(UnitGlo::Klu4VDatu(key), QString::fromLatin1(c.text)) << c.made;
    }
}
