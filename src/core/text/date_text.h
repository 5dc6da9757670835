#pragma once
// The date and time texts the program shows and reads: "dd.MM.yyyy" and "h:mm:ss".
// Built here, never from the system locale, so every desktop shows the same texts.

#include <QString>

namespace datetext {

// "05.03.2024": two-digit day and month, four-digit year.
QString date(double value);

// "9:05:03": hours without a leading zero, minutes and seconds with two digits.
QString time(double value);

// A date text back to a value (time of day 0). Day and month may have one or two digits; a
// two-digit year falls into the hundred years around today (from 50 years back to 49 ahead),
// never simply 19yy. ConvertError for anything that is not a real date.
double parseDate(const QString& text);

}  // namespace datetext
