#pragma once
// The reserve until a control deadline, in days, as shown in lists and on the card.

#include <QString>

namespace UnitGlo {

// The reserve from today at the time now until the control day at the control time, in days
// rounded to two decimals (halves to even), written in its shortest form with a decimal comma:
// "1,25", "-0,1", "0". Negative once the deadline has passed. The times are "hh:mm" texts (hours
// in characters 1-2, minutes in 4-5); ConvertError when they are not numbers. Only the date
// parts of the two days count, so a time of day carried by a date picker changes nothing.
QString RaschetZapasa(const QString& kontrWremya, const QString& wremyaSeichas, double kontrDen,
                      double segodnya);

// A reserve text back to its number, for colouring and sorting: an optional sign, digits and at
// most one decimal comma, blanks around allowed. ConvertError otherwise.
double ZapasIzTeksta(const QString& s);

}  // namespace UnitGlo
