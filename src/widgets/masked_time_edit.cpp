/*
 * Shows a time through an hours:minutes input mask and reads it back; value() refuses any text
 * that parse() cannot read with the error box, and setValue goes through a date value's time of
 * day.
 */
#include "widgets/masked_time_edit.h"

#include "core/text/date_value.h"
#include "widgets/masked_text.h"

MaskedTimeEdit::MaskedTimeEdit(QWidget* parent) : QLineEdit(parent)
{
    // First hour digit optional ("0" in a Qt mask), the others required ("9").
    setInputMask(QStringLiteral("09:99;_"));
    connect(this, &QLineEdit::textEdited, this, &MaskedTimeEdit::edited);
}

void MaskedTimeEdit::setTime(const QTime& time)
{
    setText(time.toString(QStringLiteral("hh:mm")));
}

void MaskedTimeEdit::setValue(double value)
{
    setTime(datevalue::toTime(value));
}

std::optional<QTime> MaskedTimeEdit::value()
{
    const QString shown = displayText();
    const auto time = parse(shown);
    if (!time)
        maskedtext::refuse(this, QStringLiteral("\"%1\" не является правильным временем").arg(shown));
    return time;
}

std::optional<QTime> MaskedTimeEdit::parse(const QString& shown)
{
    // Blanks show as "_", so one hour digit is enough ("_9:30" reads 9:30) while the minutes need
    // both digits.
    if (shown.size() != 5 || shown[2] != u':')
        return std::nullopt;
    const auto hours = maskedtext::number(shown, 0, 2, 1);
    const auto minutes = maskedtext::number(shown, 3, 2, 2);
    if (!hours || !minutes)
        return std::nullopt;
    // QTime rejects out-of-range parts such as 24:00 or 12:75.
    const QTime time(*hours, *minutes);
    if (!time.isValid())
        return std::nullopt;
    return time;
}
