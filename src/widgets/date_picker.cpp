#include "widgets/date_picker.h"

#include "core/shared/clock.h"
#include "core/text/date_value.h"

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

void DatePicker::setMoment(const QDateTime& moment)
{
    ++quiet_;
    setDateTime(moment);
    --quiet_;
}
