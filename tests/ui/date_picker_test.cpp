#include "core/shared/clock.h"
#include "core/text/date_value.h"
#include "typing.h"
#include "widgets/date_picker.h"

#include <QCalendarWidget>

#include <gtest/gtest.h>

TEST(DatePicker, KeepsItsTimeOfDayWhenTheDateChanges)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 15)));
    appclock::install(&clock);
    DatePicker picker;
    appclock::install(nullptr);
    EXPECT_EQ(datevalue::toDateTime(picker.value()), QDateTime(QDate(2024, 3, 5), QTime(10, 15)));

    int edits = 0;
    QObject::connect(&picker, &DatePicker::dateEdited, [&] { ++edits; });
    picker.setValue(datevalue::fromDateTime(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59))));
    picker.setDate(QDate(2024, 4, 1));
    EXPECT_EQ(datevalue::toDateTime(picker.value()), QDateTime(QDate(2024, 4, 1), QTime(23, 59, 59)));
    EXPECT_EQ(edits, 0);

    // The person steps the day and then picks a day in the calendar.
    picker.setFocus();
    picker.setSelectedSection(QDateTimeEdit::DaySection);
    pressKey(&picker, Qt::Key_Up);
    EXPECT_EQ(datevalue::toDateTime(picker.value()), QDateTime(QDate(2024, 4, 2), QTime(23, 59, 59)));
    emit picker.calendarWidget()->clicked(QDate(2024, 5, 7));
    EXPECT_EQ(datevalue::toDateTime(picker.value()), QDateTime(QDate(2024, 5, 7), QTime(23, 59, 59)));
    EXPECT_EQ(edits, 2);

    picker.setTime(QTime(0, 0));
    EXPECT_EQ(picker.value(), datevalue::fromDate(QDate(2024, 5, 7)));
    picker.setValue(NulDate);
    EXPECT_EQ(picker.value(), NulDate);
    EXPECT_EQ(edits, 2);
}
