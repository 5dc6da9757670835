/*
 * Tests ChisloIzTeksta and PlusOdin on counter texts. A blank text counts as 0, after a plus only
 * the part behind it is read, and a trailing star keeps the digit before it, so "14*" gives 4.
 */
#include "core/storage/errors.h"
#include "core/shared/unitglo_text.h"

#include <gtest/gtest.h>

TEST(CounterTexts, NumberTakenFromTheCounter)
{
    const struct { const char* text; std::int32_t number; } cases[] = {
        {"", 0}, {"   ", 0}, {"3+5", 5}, {"12+7", 7}, {"4*", 4}, {"14*", 4},
        {" 12 ", 12}, {"-7", -7}, {"2147483647", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitGlo::ChisloIzTeksta(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(CounterTexts, WhatIsTakenMustBeANumber)
{
    // Anything left that is not a whole 32-bit number, including 2147483648, raises ConvertError.
    for (const char* bad : {"3+", "*4", "4 *", "a+b", "12a", "1 2", "2147483648", "-"})
        EXPECT_THROW(UnitGlo::ChisloIzTeksta(QString::fromLatin1(bad)), ConvertError) << bad;
}

TEST(CounterTexts, PlusOne)
{
    EXPECT_EQ(UnitGlo::PlusOdin(""), "1");
    EXPECT_EQ(UnitGlo::PlusOdin("3+5"), "6");
    EXPECT_EQ(UnitGlo::PlusOdin(" 41 "), "42");
    EXPECT_EQ(UnitGlo::PlusOdin("-1"), "0");
}
