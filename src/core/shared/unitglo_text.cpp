/*
 * Parses integers from texts by hand. CeloeIzTeksta accepts leading blanks, one sign and decimal
 * digits. ChisloIzTeksta chooses which characters of a counter text to parse, and PlusOdin builds
 * the next counter text from that number.
 */
#include "core/shared/unitglo_text.h"

#include "core/storage/errors.h"

#include <limits>

namespace UnitGlo {

std::int32_t CeloeIzTeksta(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negative = s[i++] == QLatin1Char('-');
    if (i == s.size())
        throw ConvertError(s);
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            throw ConvertError(s);
        value = value * 10 + (c - u'0');
        // The magnitude may reach 2147483648 so that "-2147483648" parses; a longer run of digits
        // stops here before int64 could overflow.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            throw ConvertError(s);
    }
    if (negative)
        value = -value;
    // Once the sign is applied, only a positive 2147483648 can still be above the range.
    if (value > std::numeric_limits<std::int32_t>::max())
        throw ConvertError(s);
    return static_cast<std::int32_t>(value);
}

std::int32_t ChisloIzTeksta(const QString& s)
{
    const QString trimmed = s.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // Searches the untrimmed text: "3+5" gives 5, and "3+" gives an empty text and ConvertError.
    if (const qsizetype plus = s.indexOf(QLatin1Char('+')); plus >= 0)
        return CeloeIzTeksta(s.mid(plus + 1, 1));
    // "4*" gives 4, while a "*" at the start has no character before it and gives ConvertError.
    if (const qsizetype star = s.indexOf(QLatin1Char('*')); star >= 0)
        return CeloeIzTeksta(star > 0 ? s.mid(star - 1, 1) : QString());
    return CeloeIzTeksta(trimmed);
}

// The sum is taken in int64, so "2147483647" gives "2147483648" without overflow.
QString PlusOdin(const QString& s) { return QString::number(std::int64_t(ChisloIzTeksta(s)) + 1); }

}  // namespace UnitGlo
