/*
 * Computes the time left to a control deadline as a text of days with a decimal comma, and parses
 * such texts back. The reserve is counted in whole minutes with integer arithmetic and rounded
 * half-to-even to hundredths of a day before it is formatted.
 */
#include "core/shared/unitglo_zapas.h"

#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/shared/unitglo_text.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

namespace UnitGlo {
namespace {

int minutesOfDay(const QString& hhmm)
{
    // The separator is not checked: "09:30" gives 570, and a text whose hour or minute part is not
    // digits makes CeloeIzTeksta throw.
    return CeloeIzTeksta(hhmm.mid(0, 2)) * 60 + CeloeIzTeksta(hhmm.mid(3, 2));
}

// n / d rounded to the nearest integer, halves to the even one (d > 0).
std::int64_t roundHalfEven(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    // C++ division truncates toward zero, so a negative remainder moves q down one to get floor
    // division: -7/2 gives q = -4, r = 1.
    if (r < 0) {
        --q;
        r += d;
    }
    // Ties go to the even quotient: 5/2 gives 2, and 7/2 gives 4.
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    return q;
}

}  // namespace

QString RaschetZapasa(const QString& kontrWremya, const QString& wremyaSeichas, double kontrDen,
                      double segodnya)
{
    auto days = static_cast<std::int64_t>(datevalue::dayOf(kontrDen) - datevalue::dayOf(segodnya));
    std::int64_t minutes = minutesOfDay(kontrWremya) - minutesOfDay(wremyaSeichas);
    // A control time earlier than now borrows a day: 08:00 against 20:00 gives 720 minutes and one
    // day less.
    if (minutes < 0) {
        minutes += 1440;
        days -= 1;
    }
    // The reserve is whole minutes / 1440; hundredths of a day are counted exactly.
    const std::int64_t hundredths = roundHalfEven((days * 1440 + minutes) * 100, 1440);
    // One day and 360 minutes gives 1800 * 100 / 1440 = 125 hundredths, which is "1,25". The sign
    // is written apart from the magnitude.
    const std::int64_t whole = std::llabs(hundredths) / 100;
    const std::int64_t frac = std::llabs(hundredths) % 100;
    QString text = hundredths < 0 ? QStringLiteral("-") : QString();
    text += QString::number(whole);
    if (frac != 0) {
        text += QLatin1Char(',');
        // A trailing zero is dropped, so 10 hundredths shows "0,1", while 5 is padded to "0,05".
        text += frac % 10 == 0 ? QString::number(frac / 10)
                               : QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
    }
    return text;
}

double ZapasIzTeksta(const QString& s)
{
    static const QRegularExpression form(QStringLiteral("^[-+]?[0-9]+(,[0-9]+)?$"));
    const QString trimmed = s.trimmed();
    if (!form.match(trimmed).hasMatch())
        throw ConvertError(s);
    QString dotted = trimmed;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    return dotted.toDouble();
}

}  // namespace UnitGlo
