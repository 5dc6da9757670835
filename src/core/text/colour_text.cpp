/*
 * Converts colours between their stored text, their 0x00BBGGRR value and Qt's ARGB form. Names
 * come from one table, searched in order in both directions. A value without a name is written as
 * "$" and eight hex digits, which fromText reads back, so every value survives a round trip
 * through toText and fromText.
 */
#include "core/text/colour_text.h"

#include <array>

namespace colourtext {
namespace {

struct Named {
    const char* name;
    Colour value;
};

constexpr std::array<Named, 20> kNames = {{
    {"clBlack", 0x000000},   {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080},   {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},    {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},     {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},   {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
}};

constexpr int kMarkerLength = 10;

QString hexText(Colour colour)
{
    // arg with width 8, base 16 and '0' fill gives the digits, and toUpper makes them upper case:
    // 0x00ABCDEF becomes "$00ABCDEF".
    return QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString toText(Colour colour)
{
    for (const Named& n : kNames)
        if (n.value == colour)
            return QString::fromLatin1(n.name);
    return hexText(colour);
}

QString toMarker(Colour colour)
{
    const QString text = toText(colour);
    // A name longer than ten characters cannot fill the Marker field, so that colour falls back to
    // its nine-character hex form.
    return text.size() <= kMarkerLength ? text : hexText(colour);
}

std::optional<Colour> fromText(const QString& text)
{
    const QString t = text.trimmed();
    for (const Named& n : kNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    // Only one to eight digits may follow the "$", which is at most 32 bits, so the shifts below
    // lose no digit; "$" alone or nine digits give nothing.
    if (t.size() < 2 || t.size() > 9 || t[0] != QLatin1Char('$'))
        return std::nullopt;
    Colour value = 0;
    for (qsizetype i = 1; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else
            return std::nullopt;
        // Each digit moves the earlier ones up four bits: "$1A" gives 0x1, then 0x1A.
        value = value << 4 | Colour(digit);
    }
    return value;
}

Colour fromTextOr(const QString& text, Colour fallback) { return fromText(text).value_or(fallback); }

std::uint32_t toQRgb(Colour colour)
{
    // Red is the low byte of a stored colour but the high colour byte in Qt's form, so the two
    // ends swap: 0x00112233 becomes 0xFF332211.
    const std::uint32_t r = colour & 0xFF, g = colour >> 8 & 0xFF, b = colour >> 16 & 0xFF;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

Colour fromQRgb(std::uint32_t rgb)
{
    const std::uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    // Alpha is dropped; for any opaque colour this undoes toQRgb.
    return b << 16 | g << 8 | r;
}

}  // namespace colourtext
