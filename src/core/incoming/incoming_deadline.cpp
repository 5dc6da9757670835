/*
 * Works out the deadline colours of a card list's control-date cell and the text and verdict of a
 * card's reserve. Unreadable dates give no colour, while an unreadable reserve throws.
 */
#include "core/incoming/incoming_deadline.h"

#include "core/text/date_text.h"
#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/shared/unitglo_zapas.h"

#include <cmath>

namespace deadline {
namespace {

constexpr colourtext::Colour kRed = 0x0000FF;
constexpr colourtext::Colour kWhite = 0xFFFFFF;
constexpr colourtext::Colour kBlack = 0x000000;
constexpr colourtext::Colour kLightGreen = 0xA6FFD2;
constexpr colourtext::Colour kPaleAqua = 0xFFFFBF;

}  // namespace

std::optional<Colours> cellColours(const QString& status, const QString& kontrolDate8, const QDate& today)
{
    const QString date = kontrolDate8.trimmed();
    // The status is compared untrimmed, while the date is trimmed first.
    if (status == QStringLiteral("Исполнено") || date.isEmpty() || date == QStringLiteral("__.__.__"))
        return std::nullopt;
    double value;
    try {
        value = datetext::parseDate(date);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
    // This is the count of days from today to the control date: 0 is today and negative means
    // past.
    const qint64 days = today.daysTo(datevalue::toDate(value));
    if (days == 0)
        return Colours{kRed, kWhite};
    if (days < 0)
        return Colours{kBlack, kWhite};
    if (days == 1)
        return Colours{kLightGreen, kBlack};
    return Colours{kPaleAqua, kBlack};
}

Zapas zapasOf(const QString& raschet)
{
    // The reserve has two decimals; counting in hundredths keeps the parts exact.
    const auto hundredths = static_cast<long long>(std::llround(UnitGlo::ZapasIzTeksta(raschet) * 100.0));
    // For a reserve of 0.99: 99 hundredths gives 0 days and 99 * 24 / 100 = 23.76, which rounds to
    // 24 hours, so the text is "0с24ч".
    const long long days = hundredths / 100;  // cut toward zero
    const long long hours = std::llround(double(hundredths % 100) * 24.0 / 100.0);
    Zapas z;
    z.text = QStringLiteral("%1с%2ч").arg(days).arg(hours);
    // Exactly 100 hundredths (one day) counts as Short, and 1.01 counts as Ample. A reserve of
    // -0.004 rounds to 0 and counts as Short, not Overdue.
    z.verdict = hundredths < 0 ? Zapas::Verdict::Overdue
                : hundredths <= 100 ? Zapas::Verdict::Short
                                    : Zapas::Verdict::Ample;
    return z;
}

}  // namespace deadline
