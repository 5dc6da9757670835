#include "widgets/date_picker.h"

#include "core/shared/clock.h"
#include "core/text/date_value.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

DatePicker::DatePicker(QWidget* parent) : QDateTimeEdit(parent)
{
    // Universal time has no daylight-saving gaps, so every time of day of every date exists.
    setTimeSpec(Qt::UTC);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    const QDateTime now = appclock::current().now();
    setMoment(QDateTime(now.date(), now.time(), Qt::UTC));
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        if (quiet_ == 0)
            emit dateEdited();
    });
}

double DatePicker::value() const
{
    return datevalue::fromDateTime(dateTime());
}

void DatePicker::setValue(double value)
{
    setMoment(QDateTime(datevalue::toDate(value), datevalue::toTime(value), Qt::UTC));
}

void DatePicker::setDate(const QDate& date)
{
    setMoment(QDateTime(date, time(), Qt::UTC));
}

void DatePicker::setTime(const QTime& time)
{
    setMoment(QDateTime(date(), time, Qt::UTC));
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && typed.size() == 1 && typed[0].isDigit()
        && overwrite(typed[0])) {
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

// The text may pass through no date on the way ("12.13.2024" on the way to "12.12.2026"): it is
// shown as typed, and each text that is a date becomes the picker's date, as if chosen. Left on
// a text that is no date, the picker shows its last date again.
bool DatePicker::overwrite(QChar digit)
{
    QLineEdit* edit = lineEdit();
    QString text = edit->text();
    const auto nextDigit = [&text](qsizetype at) {
        while (at < text.size() && !text[at].isDigit())
            ++at;
        return at;
    };
    // A part selected (by the keyboard, or by the focus coming in) is typed over from its start.
    const qsizetype at = nextDigit(edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
    if (at >= text.size())
        return false;
    text[at] = digit;
    {
        // Unseen by the picker, which would put its last date back at once over a text that is none.
        const QSignalBlocker unseen(edit);
        edit->setText(text);
        edit->setCursorPosition(int(nextDigit(at + 1)));
    }
    const QDate typed = QDate::fromString(text, displayFormat());
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate())
        setDateTime(QDateTime(typed, time(), Qt::UTC));
    return true;
}

void DatePicker::setMoment(const QDateTime& moment)
{
    // Set again, the same moment costs a new layout of the text; a text still being typed is
    // put right all the same.
    if (moment == dateTime() && text() == textFromDateTime(moment))
        return;
    ++quiet_;
    setDateTime(moment);
    --quiet_;
}
