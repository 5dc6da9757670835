#include "widgets/masked_date_edit.h"

#include "core/storage/errors.h"
#include "core/text/date_value.h"
#include "widgets/masked_text.h"

MaskedDateEdit::MaskedDateEdit(QWidget* parent) : QLineEdit(parent)
{
    // Every position optional ("0" in a Qt mask), so a day or month of one digit can be typed.
    setInputMask(QStringLiteral("00.00.0000;_"));
    setToolTip(QStringLiteral("Нет даты:  это  01.01.1901"));
    connect(this, &QLineEdit::textEdited, this, &MaskedDateEdit::edited);
}

// A text set again costs the edit a new layout of it: only a change is shown. After the person's
// typing it is set all the same, so that their undo steps never reach into another card's date.
void MaskedDateEdit::setValue(double value)
{
    if (!datevalue::isEmpty(value))
        setDate(datevalue::toDate(value));
    else if (isUndoAvailable() || displayText() != QStringLiteral("__.__.____"))
        setText(QString());  // unlike clear(), no step to undo
}

void MaskedDateEdit::setDate(const QDate& date)
{
    const QString shown = date.toString(QStringLiteral("dd.MM.yyyy"));
    if (isUndoAvailable() || displayText() != shown)
        setText(shown);
}

void MaskedDateEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    const int firstBlank = int(displayText().indexOf(u'_'));
    if (!hasSelectedText() && firstBlank >= 0 && cursorPosition() > firstBlank)
        setCursorPosition(firstBlank);
}

bool MaskedDateEdit::isBlank() const
{
    return maskedtext::isBlank(displayText(), 0, 2);
}

std::optional<double> MaskedDateEdit::value()
{
    const QString shown = displayText();
    const auto date = parse(shown);
    if (!date)
        maskedtext::refuse(this, QStringLiteral("\"%1\" не является правильной датой").arg(shown));
    return date;
}

std::optional<double> MaskedDateEdit::parse(const QString& shown)
{
    if (maskedtext::isBlank(shown, 0, 2))
        return NulDate;
    if (shown.size() != 10 || shown[2] != u'.' || shown[5] != u'.')
        return std::nullopt;
    // Day and month may have one digit; the year needs all four (no century is guessed).
    const auto day = maskedtext::number(shown, 0, 2, 1);
    const auto month = maskedtext::number(shown, 3, 2, 1);
    const auto year = maskedtext::number(shown, 6, 4, 4);
    if (!day || !month || !year)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return datevalue::fromDate(date);
}

double MaskedDateEdit::savedValue() const
{
    const auto value = parse(displayText());
    if (!value)
        throw ConvertError(displayText());
    return *value;
}
