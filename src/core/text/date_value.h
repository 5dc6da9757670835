#pragma once
// Dates as stored in records: days since 30.12.1899 as a double, the fraction being the time of day.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

// The empty date, 01.01.1901.
inline constexpr double NulDate = 367.0;

namespace datevalue {

inline const QDate& epoch()
{
    static const QDate e(1899, 12, 30);
    return e;
}

// The days a four-digit year can show: 01.01.0001 up to the end of 31.12.9999.
inline constexpr double FirstDay = -693593.0;
inline constexpr double PastLastDay = 2958466.0;

// A damaged record may hold anything in a date field (not a number, infinity, 1e300). Such a
// value is no date: every routine reads it as the empty date, and no integer is ever made of it.
inline bool isDate(double value) { return value >= FirstDay && value < PastLastDay; }
inline double orEmpty(double value) { return isDate(value) ? value : NulDate; }

// The date part: the value with its fraction removed.
inline double dayOf(double value) { return std::floor(orEmpty(value)); }
inline bool isEmpty(double value) { return dayOf(value) == NulDate; }

inline double fromDate(const QDate& date) { return static_cast<double>(epoch().daysTo(date)); }
inline double fromDateTime(const QDateTime& moment)
{
    const QTime t = moment.time();
    return fromDate(moment.date()) + t.msecsSinceStartOfDay() / 86400000.0;
}

inline QDate toDate(double value) { return epoch().addDays(static_cast<qint64>(dayOf(value))); }

// Time of day of a value, to the millisecond; rounding never carries into the next day.
inline QTime toTime(double value)
{
    const double fraction = orEmpty(value) - dayOf(value);
    qint64 ms = std::llround(fraction * 86400000.0);
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

inline QDateTime toDateTime(double value) { return QDateTime(toDate(value), toTime(value)); }

}  // namespace datevalue
