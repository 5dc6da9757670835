/*
 * Formats record date values as "dd.MM.yyyy" and "h:mm:ss" texts and parses the date form back.
 * datevalue does the conversions, and appclock's today decides the century of a two-digit year.
 */
#include "core/text/date_text.h"

#include "core/shared/clock.h"
#include "core/text/date_value.h"
#include "core/storage/errors.h"

#include <QRegularExpression>

namespace datetext {

QString date(double value)
{
    // toDate turns a damaged or out-of-range value into the empty date, so this always yields a
    // date text.
    const QDate d = datevalue::toDate(value);
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString time(double value)
{
    const QTime t = datevalue::toTime(value);
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour())
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

double parseDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4}|[0-9]{2})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        throw ConvertError(text);
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        // The century is that of the earliest allowed year, moved one century on when the result
        // falls below it: with earliest at 74 within its century, "75" stays in that century and
        // "73" lands in the next.
        const int earliest = appclock::current().today().year() - 50;
        year += earliest / 100 * 100;
        if (year < earliest)
            year += 100;
    }
    // QDate rejects a day or month out of range, such as 31.02, so such a text throws as well.
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        throw ConvertError(text);
    return datevalue::fromDate(d);
}

}  // namespace datetext
