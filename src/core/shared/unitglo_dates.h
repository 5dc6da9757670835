#pragma once
// Date and time texts of cards and lists. A damaged value that is no date shows as the empty date.

#include <QString>

namespace UnitGlo {

// The date text, "__.__.____" for an empty date.
QString Data10(double d);
// The short date text ("05.03.24"), "__.__.__" for an empty date.
QString Data8(double d);
// The short date text without the empty test (NulDate gives "01.01.01").
QString DataKor(double d);
// Drops the two century digits of a date text longer than 8 characters (blanks not counted).
QString ObrezGod(const QString& s);
// Puts the century "20" back into a short date text.
QString God4(const QString& s);
// "hh:mm" of the time of day; seconds are cut, not rounded.
QString WremyaChM(double t);
// "dd.mm.yy hh:mm".
QString DataWremya(double d);
// lo <= x <= hi on the full values, time of day included. A damaged x that is no date is in no range.
bool DataWDiapazone(double x, double lo, double hi);
// The weekday name of d.
QString DenNedeli(double d);

}  // namespace UnitGlo
