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

// The date part: the value with its fraction removed.
inline double dayOf(double value) { return std::floor(value); }
inline bool isEmpty(double value) { return dayOf(value) == NulDate; }

inline double fromDate(const QDate& date) { return static_cast<double>(epoch().daysTo(date)); }
inline double fromDateTime(const QDateTime& moment)
{
    const QTime t = moment.time();
    return fromDate(moment.date()) + t.msecsSinceStartOfDay() / 86400000.0;
}

inline QDate toDate(double value) { return epoch().addDays(static_cast<qint64>(std::floor(value))); }

// Time of day of a value, to the millisecond; rounding never carries into the next day.
inline QTime toTime(double value)
{
    const double fraction = value - std::floor(value);
    qint64 ms = std::llround(fraction * 86400000.0);
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

inline QDateTime toDateTime(double value) { return QDateTime(toDate(value), toTime(value)); }

}  // namespace datevalue
