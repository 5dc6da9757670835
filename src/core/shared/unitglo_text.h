#pragma once
// Numbers in counter texts ("12", "3+5", "4*") and the platform's integer conversion.

#include <QString>

#include <cstdint>

namespace UnitGlo {

// The integer of a text: blanks before it, an optional sign, then decimal digits and nothing
// else, within the int32 range. ConvertError otherwise (also for an empty text).
std::int32_t CeloeIzTeksta(const QString& s);

// The number in a counter text: 0 when blank; the one character after the first "+"; else the
// one character before the first "*"; else the whole text trimmed. ConvertError when what is
// taken is not a number.
std::int32_t ChisloIzTeksta(const QString& s);

// The decimal text of ChisloIzTeksta(s) + 1.
QString PlusOdin(const QString& s);

}  // namespace UnitGlo
