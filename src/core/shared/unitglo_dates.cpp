/*
 * Formats date values held as doubles into the date and time texts of cards and lists, making the
 * short forms from datetext's full text by cutting the century digits or the seconds.
 */
#include "core/shared/unitglo_dates.h"

#include "core/text/date_text.h"
#include "core/text/date_value.h"

namespace UnitGlo {

QString Data10(double d)
{
    return datevalue::isEmpty(d) ? QStringLiteral("__.__.____") : datetext::date(d);
}

QString Data8(double d)
{
    return datevalue::isEmpty(d) ? QStringLiteral("__.__.__") : ObrezGod(datetext::date(d));
}

QString DataKor(double d) { return ObrezGod(datetext::date(d)); }

QString ObrezGod(const QString& s)
{
    // A trimmed text of 8 or fewer characters is kept as it is; a longer one loses the two
    // characters from index 6, so "05.03.2024" becomes "05.03.24".
    if (s.trimmed().size() <= 8)
        return s;
    QString cut = s;
    return cut.remove(6, 2);
}

QString God4(const QString& s)
{
    if (s.size() >= 10)
        return s;
    // "05.03.24" becomes "05.03." + "20" + "24" = "05.03.2024".
    return s.left(6) + QStringLiteral("20") + s.mid(6, 2);
}

QString WremyaChM(double t)
{
    QString text = datetext::time(t);
    // A one-digit hour such as "9:05:30" gets a leading zero, so left(5) gives "09:05".
    if (text.indexOf(QLatin1Char(':')) == 1)
        text.prepend(QLatin1Char('0'));
    return text.left(5);
}

QString DataWremya(double d) { return DataKor(d) + QLatin1Char(' ') + WremyaChM(d); }

bool DataWDiapazone(double x, double lo, double hi) { return datevalue::isDate(x) && lo <= x && x <= hi; }

QString DenNedeli(double d)
{
    // Index 0 is Sunday, because its dayOfWeek of 7 gives 0 by % 7.
    static const char16_t* const names[] = {u"Воскресение", u"Понедельник", u"Вторник", u"Среда",
                                            u"Четверг", u"Пятница", u"Суббота"};
    // Monday is 1 and Sunday 7 in QDate.
    return QString::fromUtf16(names[datevalue::toDate(d).dayOfWeek() % 7]);
}

}  // namespace UnitGlo
