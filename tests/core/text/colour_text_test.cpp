/*
 * Checks the conversions between colour values and their text: named constants and the "$00" hex
 * form both ways, a fallback for text that names no colour, a marker form that fits a
 * ten-character field, and the byte order against Qt's QRgb.
 */
#include "core/text/colour_text.h"
#include "core/text/text_field.h"

#include <gtest/gtest.h>

namespace {

// Each name is paired with its value, and the low byte holds red, as clRed = 0x0000FF and clBlue =
// 0xFF0000 show.
const struct { const char* name; colourtext::Colour value; } kNamed[] = {
    {"clBlack", 0x000000},   {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080},   {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},    {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},     {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},   {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
};

}  // namespace

TEST(ColourText, NamedColoursBothWays)
{
    for (const auto& c : kNamed) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(colourtext::toText(c.value), name);
        EXPECT_EQ(colourtext::fromText(name), c.value) << c.name;
        EXPECT_EQ(colourtext::fromText(name.toUpper()), c.value) << c.name;
    }
}

TEST(ColourText, HexFormBothWays)
{
    EXPECT_EQ(colourtext::toText(0xD0E8C8), "$00D0E8C8");
    EXPECT_EQ(colourtext::toText(0xFFDDFF), "$00FFDDFF");
    EXPECT_EQ(colourtext::fromText("$00D0E8C8"), 0xD0E8C8u);
    // Blanks around the text are trimmed, lowercase hex is accepted, and fewer than six digits are
    // read as given.
    EXPECT_EQ(colourtext::fromText(" $00ff80ff "), 0xFF80FFu);
    EXPECT_EQ(colourtext::fromText("$FF"), 0xFFu);
}

TEST(ColourText, UnknownTextsNameNoColourAndFallBack)
{
    // Each of these is rejected: empty text, an unknown name, "$" with no digits or bad ones, nine
    // digits, digits without "$", and a name broken by a blank.
    for (const char* bad : {"", "clPink", "$", "$GG", "$123456789", "123", "00FF00", "cl Red"}) {
        EXPECT_EQ(colourtext::fromText(QString::fromLatin1(bad)), std::nullopt) << bad;
        EXPECT_EQ(colourtext::fromTextOr(QString::fromLatin1(bad), 0xFFBBFF), 0xFFBBFFu) << bad;
    }
    EXPECT_EQ(colourtext::fromTextOr("clRed", 0xFFBBFF), 0x0000FFu);
}

TEST(ColourText, MarkerFormFitsItsTenCharacters)
{
    EXPECT_EQ(colourtext::toMarker(0xC0DCC0), "$00C0DCC0");
    // clMoneyGreen has twelve characters, too long for the ten-character field, so 0xC0DCC0 takes
    // the hex form while clRed keeps its name.
    EXPECT_EQ(colourtext::toMarker(0x0000FF), "clRed");
    EXPECT_EQ(colourtext::toMarker(0x123456), "$00123456");
    for (const auto& c : kNamed) {
        TextField<10> marker{};
        marker.set(colourtext::toMarker(c.value));
        EXPECT_EQ(colourtext::fromText(marker.get()), c.value) << c.name;
    }
}

TEST(ColourText, QtOrderOfTheBytes)
{
    EXPECT_EQ(colourtext::toQRgb(0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(colourtext::toQRgb(0xC0DCC0), 0xFFC0DCC0u);
    // toQRgb swaps the outer two bytes and sets alpha to 0xFF, so 0x332211 becomes 0xFF112233.
    EXPECT_EQ(colourtext::toQRgb(0x332211), 0xFF112233u);
    EXPECT_EQ(colourtext::fromQRgb(0xFF112233), 0x332211u);
    EXPECT_EQ(colourtext::fromQRgb(colourtext::toQRgb(0xF0CAA6)), 0xF0CAA6u);
}
