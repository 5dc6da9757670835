/*
 * Exercises the masked date, time and telephone edits by typing into them and by setting values
 * from code. The fixture points the shared services' message sink at a recording double for each
 * test, so a refused entry shows up as one recorded box rather than a real dialog. Typing goes
 * through retype, which empties the edit and puts the cursor at position 0 before sending keys, so
 * every case starts from the same state. Dates are compared as datevalue day counts and times as
 * QTime. The edited signal is counted to tell a person's typing apart from a value set in code.
 */
#include "core/text/date_value.h"
#include "platform/message_double.h"
#include "typing.h"
#include "widgets/masked_date_edit.h"
#include "widgets/masked_time_edit.h"
#include "widgets/phone_edit.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// The double is installed in the constructor and unhooked in the destructor, so the global pointer
// never outlives the member it points to.
struct MessagesFixture : ::testing::Test {
    MessagesFixture() { services().messages = &messages; }
    ~MessagesFixture() override { services().messages = nullptr; }
    MessagesDouble messages;
};

// Types into an emptied edit from its first position, as the person does.
void retype(QLineEdit& edit, const QString& text)
{
    // Both steps are needed so that neither the previous case's text nor its cursor position can
    // shift where the new keys land in the mask.
    edit.clear();
    edit.setCursorPosition(0);
    typeText(&edit, text);
}

}  // namespace

using MaskedDateEditTest = MessagesFixture;

TEST_F(MaskedDateEditTest, ReadsBlankCompleteAndRefusesIncomplete)
{
    MaskedDateEdit edit;
    // Expected values are datevalue day counts because value() returns the stored number;
    // std::nullopt in a case means the entry must be refused.
    const double may1 = datevalue::fromDate(QDate(2024, 5, 1));
    const struct {
        const char* typed;
        std::optional<double> expected;
    } cases[] = {
        {"", NulDate},
        {"01.05.2024", may1},
        {"1.5.2024", may1},        // one-digit day and month: the point moves on
        {"  .05.2024", NulDate},   // first two positions blank: the empty date
        {"01.01.1901", NulDate},
        {"01.05.24", std::nullopt},  // no century is guessed
        {"31.02.2024", std::nullopt},
        {"01..2024", std::nullopt},
    };
    for (const auto& c : cases) {
        retype(edit, QString::fromUtf8(c.typed));
        // Cleared after typing and before value(), so the count below holds only the boxes raised
        // by reading: one for a refused entry, none for a readable one, the blank date included.
        messages.boxes.clear();
        EXPECT_EQ(edit.value(), c.expected) << c.typed << " shown as " << edit.displayText().toStdString();
        EXPECT_EQ(messages.boxes.size(), c.expected ? 0 : 1) << c.typed;
    }
    // After the loop only the last case's boxes remain, those of "01..2024", which is refused; its
    // one error box must quote the text as the edit shows it.
    ASSERT_EQ(messages.boxes.size(), 1);
    EXPECT_EQ(messages.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(messages.boxes[0].text.contains(edit.displayText()));
}

TEST_F(MaskedDateEditTest, ShowsValuesWithoutReportingAnEdit)
{
    MaskedDateEdit edit;
    int edits = 0;
    QObject::connect(&edit, &MaskedDateEdit::edited, [&] { ++edits; });

    // The 0.75 is a time of day within the date; the display uses only the whole day, so
    // 05.03.2024 is shown.
    edit.setValue(datevalue::fromDate(QDate(2024, 3, 5)) + 0.75);
    EXPECT_EQ(edit.displayText(), QStringLiteral("05.03.2024"));
    // NulDate with a fraction still counts as the empty date and shows the bare mask, while
    // setDate of 1 January 1901 below shows its digits.
    edit.setValue(NulDate + 0.5);
    EXPECT_EQ(edit.displayText(), QStringLiteral("__.__.____"));
    EXPECT_TRUE(edit.isBlank());
    edit.setDate(QDate(1901, 1, 1));
    EXPECT_EQ(edit.displayText(), QStringLiteral("01.01.1901"));
    // None of the setters above emits edited; only the typing below does.
    EXPECT_EQ(edits, 0);

    retype(edit, QStringLiteral("7"));
    EXPECT_GT(edits, 0);
    EXPECT_FALSE(edit.isBlank());
}

// A date shown again is left as it is, cursor and all; after the person's typing it is set anew,
// so that their undo never brings back what they typed over another card's date.
TEST_F(MaskedDateEditTest, ADateShownAgainStaysUnlessThePersonTypedIntoIt)
{
    MaskedDateEdit edit;
    const double march5 = datevalue::fromDate(QDate(2024, 3, 5));
    edit.setValue(march5);
    edit.setCursorPosition(3);
    // Setting the same value again leaves the text alone, so the cursor moved to 3 stays there.
    edit.setValue(march5);
    EXPECT_EQ(edit.cursorPosition(), 3);

    edit.setValue(NulDate);
    // Showing another date replaces the text without leaving an undo step.
    EXPECT_FALSE(edit.isUndoAvailable());
    edit.setCursorPosition(3);
    edit.setValue(NulDate);
    EXPECT_EQ(edit.cursorPosition(), 3);

    retype(edit, QStringLiteral("05.03.2024"));
    ASSERT_TRUE(edit.isUndoAvailable());
    // The typed text matches march5, yet setValue still sets it anew, because it came from typing;
    // that is what clears the undo step.
    edit.setValue(march5);
    EXPECT_FALSE(edit.isUndoAvailable());
    EXPECT_EQ(edit.displayText(), QStringLiteral("05.03.2024"));
}

// Typing after a click fills the date from where the click put the cursor; a click past what
// is filled in puts it on the first blank.
TEST_F(MaskedDateEditTest, DigitsTypedAfterAClickFillTheDateFromTheCursor)
{
    struct Case {
        const char* what;
        const char* shown;
        int clickedAt;  // the character position clicked
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"blank, clicked past the end", "", 40, "12122026", "12.12.2026"},
        {"half filled, clicked past the end", "12.12", 40, "2026", "12.12.2026"},
        {"a date, clicked at the month", "05.03.2024", 3, "11", "05.11.2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaskedDateEdit edit;
        // Shown at a fixed size so that the font metrics and mapToGlobal used for the click work
        // on real geometry.
        edit.resize(400, 24);
        edit.show();
        retype(edit, QString::fromUtf8(c.shown));
        // Past the end, or just right of the boundary before the character (frame and margin 2 each).
        const int x = c.clickedAt >= 10
                          ? edit.width() - 4
                          : 4 + edit.fontMetrics().horizontalAdvance(edit.displayText().left(c.clickedAt)) + 1;
        // For clickedAt 3 on "05.03.2024", x is 4 plus the width of "05." plus 1, just inside the
        // month; 40 is at least 10, the mask's length, so the click goes 4 pixels from the right
        // edge, past all text.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, 12), edit.mapToGlobal(QPointF(x, 12)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(x, 12), edit.mapToGlobal(QPointF(x, 12)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &release);
        // With "12.12" and a click past the end, "2026" goes to the first blank, the year; with a
        // click at 3, "11" overwrites month 03.
        typeText(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.displayText(), QString::fromUtf8(c.expected));
    }
}

using MaskedTimeEditTest = MessagesFixture;

TEST_F(MaskedTimeEditTest, ReadsTimesAndRefusesTheRest)
{
    MaskedTimeEdit edit;
    int edits = 0;
    QObject::connect(&edit, &MaskedTimeEdit::edited, [&] { ++edits; });
    // 9 h 5 min is 545 of the day's 1440 minutes, plus 59 of its 86400 seconds; 09:05 rather than
    // 09:06 shows that seconds are truncated.
    edit.setValue(NulDate + (9 * 60 + 5) / 1440.0 + 59.0 / 86400);
    EXPECT_EQ(edit.displayText(), QStringLiteral("09:05"));  // seconds cut off, not rounded
    EXPECT_EQ(edits, 0);

    const struct {
        const char* typed;
        std::optional<QTime> expected;
    } cases[] = {
        {"08:00", QTime(8, 0)}, {"8:30", QTime(8, 30)}, {"23:59", QTime(23, 59)},
        {"", std::nullopt},     {"24:00", std::nullopt}, {"12:3", std::nullopt},
    };
    // Unlike a date, an empty time is refused: "" expects nullopt and one box, and "12:3" with an
    // unfilled position is refused too.
    for (const auto& c : cases) {
        retype(edit, QString::fromUtf8(c.typed));
        messages.boxes.clear();
        EXPECT_EQ(edit.value(), c.expected) << c.typed << " shown as " << edit.displayText().toStdString();
        EXPECT_EQ(messages.boxes.size(), c.expected ? 0 : 1) << c.typed;
    }
    EXPECT_GT(edits, 0);
}

// No message double is installed: these cases read and set digits only.
TEST(PhoneEdit, StoresOnlyTheDigits)
{
    PhoneEdit edit;
    int edits = 0;
    QObject::connect(&edit, &PhoneEdit::edited, [&] { ++edits; });
    const struct {
        const char* stored;
        const char* shown;
        const char* read;
    } cases[] = {
        {"7123456789", "+7(712)345-67-89", "7123456789"},  // a leading 7 is not the mask's "+7"
        {"9161234567", "+7(916)123-45-67", "9161234567"},
        {"77", "+7(77_)___-__-__", "77"},
        {"12", "+7(12_)___-__-__", "12"},
        {"", "+7(___)___-__-__", ""},
        {"916123456789", "+7(916)123-45-67", "9161234567"},
    };
    // setDigits fills the positions after the mask's fixed "+7"; short input leaves the rest
    // blank, and the twelve-digit case keeps only its first ten.
    for (const auto& c : cases) {
        edit.setDigits(QString::fromUtf8(c.stored));
        EXPECT_EQ(edit.displayText(), QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(edit.digits(), QString::fromUtf8(c.read)) << c.stored;
    }
    EXPECT_EQ(edits, 0);

    edit.clear();
    edit.setCursorPosition(0);
    // Typing eleven digits keeps the first ten, 7495123456, and drops the final 7; the typed
    // leading 7 is not taken for the "+7".
    typeText(&edit, QStringLiteral("74951234567"));
    EXPECT_EQ(edit.digits(), QStringLiteral("7495123456"));
    edit.selectAll();
    // With everything selected, the typed digits replace all of the old ones.
    typeText(&edit, QStringLiteral("7123"));
    EXPECT_EQ(edit.digits(), QStringLiteral("7123"));
    EXPECT_GT(edits, 0);
}
