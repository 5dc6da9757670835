#include "core/shared/clock.h"
#include "core/text/date_value.h"
#include "typing.h"
#include "widgets/date_picker.h"

#include <QCalendarWidget>
#include <QLineEdit>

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

// A click into the date puts the cursor there; the digits typed then fill the date from the
// cursor (or the start of a part selected) on, over the separators, whatever passes through no
// date on the way.
TEST(DatePicker, DigitsTypedAfterAClickFillTheDateFromTheCursor)
{
    struct Case {
        const char* what;
        int cursor;        // where the click put the cursor
        int selected;      // characters selected from there (a part chosen with the keyboard)
        const char* typed;
        QDate expected;
    };
    const Case cases[] = {
        {"the whole date from its start", 0, 0, "12122026", QDate(2026, 12, 12)},
        {"from the month on", 3, 0, "11", QDate(2024, 11, 5)},
        {"from before the dot of the month", 2, 0, "0719", QDate(1924, 7, 5)},
        {"from the year on", 6, 0, "1999", QDate(1999, 3, 5)},
        {"past the end: nothing", 10, 0, "1", QDate(2024, 3, 5)},
        {"the day selected", 0, 2, "12122026", QDate(2026, 12, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DatePicker picker;
        picker.setValue(datevalue::fromDate(QDate(2024, 3, 5)));
        int edits = 0;
        QObject::connect(&picker, &DatePicker::dateEdited, [&] { ++edits; });
        picker.show();
        picker.setFocus();
        auto* edit = picker.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->deselect();
        edit->setCursorPosition(c.cursor);
        if (c.selected > 0)
            edit->setSelection(c.cursor, c.selected);
        typeText(&picker, QString::fromLatin1(c.typed));
        EXPECT_EQ(picker.date(), c.expected);
        EXPECT_EQ(edits > 0, c.expected != QDate(2024, 3, 5));
    }
}
