/*
 * Tests for the pick-list editor `TRedak`, which shows a list of items for editing under a caption
 * and gives back the list the user keeps. The fixture routes message boxes to a double that
 * records each box and returns scripted answers. It also queues the user's actions on a zero-delay
 * timer so they run while `editList` is showing the editor, which lets the tests check what comes
 * back, which questions were asked, and the editor's font and focus behaviour.
 */
#include "foundation/pick_list_editor.h"
#include "platform/message_double.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

class PickListEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The double must be installed before any test acts, and the previous service is put back
        // in TearDown, so tests don't leak the double into one another.
        saved_ = services().messages;
        services().messages = &messages;
    }
    void TearDown() override { services().messages = saved_; }

    QPlainTextEdit* spisok() { return editor.findChild<QPlainTextEdit*>(QStringLiteral("Spisok")); }

    // Opens the editor on the items, lets `act` work in it while it is shown, then closes it.
    QStringList edit(const QStringList& items, std::function<void()> act = {})
    {
        // `editList` returns only after the editor closes, so the actions are queued rather than
        // run before the call; the timer fires once the editor is up, runs `act`, then closes it.
        QTimer::singleShot(0, &editor, [this, act] {
            if (act)
                act();
            editor.close();
        });
        return editor.editList(QStringLiteral("Города"), items);
    }

    // What typing does: the user's edit goes through the editor's cursor.
    void type(const QString& text) { spisok()->textCursor().insertText(text); }

    MessagesDouble messages;
    TRedak editor;

private:
    // Whatever service was installed before SetUp, restored unchanged after each test.
    Messages* saved_ = nullptr;
};

const QStringList Cities{QStringLiteral("Казань"), QStringLiteral("Омск"), QStringLiteral("Тверь")};

}  // namespace

TEST(PickListEditorText, ItemsOf)
{
    struct Case {
        QString text;
        QStringList items;
    };
    // Lines are split on LF or CRLF. A final line break adds no empty item, so "a\nb\n" gives two
    // items while "\n" gives one empty item; empty text gives none.
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a\nb"), {"a", "b"}},
        {QStringLiteral("a\nb\n"), {"a", "b"}},
        {QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
        {QStringLiteral("a\n\nb"), {"a", "", "b"}},
        {QStringLiteral("\n"), {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRedak::itemsOf(c.text), c.items) << c.text.toStdString();
}

TEST_F(PickListEditor, UnchangedListAsksNothingAndComesBackTheSame)
{
    QStringList items = Cities;
    // Feeding each result back in checks that an unchanged round trip doesn't drift, for example
    // through an added empty line.
    for (int round = 0; round < 3; ++round)
        items = edit(items);
    EXPECT_EQ(items, Cities);
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_FALSE(editor.Izmenen());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Города"));
}

TEST_F(PickListEditor, ChangedListAsksWhetherToSave)
{
    struct Case {
        MsgAnswer answer;
        QStringList result;
    };
    const QStringList edited{QStringLiteral("Казань"), QStringLiteral("Омск"), QStringLiteral("Тверь"),
                             QStringLiteral("Уфа")};
    // Yes keeps the edit (four cities with Уфа last); No discards it and returns the list as
    // given.
    for (const Case& c : {Case{MsgAnswer::Yes, edited}, Case{MsgAnswer::No, Cities}}) {
        messages.boxes.clear();
        messages.answers = {c.answer};
        const QStringList result = edit(Cities, [this] {
            spisok()->moveCursor(QTextCursor::End);
            // The trailing line break adds no empty fifth item, as `itemsOf` shows above.
            type(QStringLiteral("\nУфа\n"));
        });
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_EQ(messages.boxes[0].text, QStringLiteral("Информация была изменена. Сохранить изменения?"));
        EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("Информация была изменена!"));
        EXPECT_EQ(messages.boxes[0].icon, MsgIcon::Question);
        EXPECT_EQ(messages.boxes[0].buttons, MsgButtons::YesNo);
    }
}

TEST_F(PickListEditor, EscapeAlsoAsks)
{
    messages.answers = {MsgAnswer::No};
    // Escape closes the editor by its own path, without the fixture's `close`, and must still ask.
    QTimer::singleShot(0, &editor, [this] {
        type(QStringLiteral("Новое"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&editor, &escape);
    });
    EXPECT_EQ(editor.editList(QStringLiteral("Звания"), Cities), Cities);
    EXPECT_EQ(messages.boxes.size(), 1);
}

TEST_F(PickListEditor, FontSizeSteps)
{
    auto* up = editor.findChild<QToolButton*>(QStringLiteral("SpinButton1Up"));
    auto* down = editor.findChild<QToolButton*>(QStringLiteral("SpinButton1Down"));
    ASSERT_TRUE(up && down);
    EXPECT_EQ(spisok()->font().pointSize(), 10);
    EXPECT_TRUE(spisok()->font().bold());

    // Each click moves the size by 2 points, and going down stops at 6: from 10, the sizes are 8,
    // then 6, then 6 again on every later click.
    const int afterDown[] = {8, 6, 6, 6, 6};
    for (int expected : afterDown) {
        down->click();
        EXPECT_EQ(spisok()->font().pointSize(), expected);
    }
    for (int expected : {8, 10, 12, 14, 16, 18, 20}) {
        up->click();
        EXPECT_EQ(spisok()->font().pointSize(), expected);
    }
    // A change of the font is no change of the list; the size stays for the next showing.
    EXPECT_EQ(edit(Cities, [this] { EXPECT_FALSE(editor.Izmenen()); }), Cities);
    EXPECT_TRUE(messages.boxes.isEmpty());
    EXPECT_EQ(spisok()->font().pointSize(), 20);
}

// Tab and Shift+Tab go on to the editor's other controls and type nothing into the list.
TEST_F(PickListEditor, TabMovesTheFocusAndTypesNothing)
{
    const QStringList result = edit(Cities, [this] {
        QApplication::setActiveWindow(&editor);
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            spisok()->setFocus();
            ASSERT_TRUE(spisok()->hasFocus());
            // A real Tab press carries "\t" as its text, so the check below shows the character
            // was not inserted.
            QKeyEvent press(QEvent::KeyPress, key, modifiers, key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
            QApplication::sendEvent(spisok(), &press);
            EXPECT_FALSE(spisok()->hasFocus()) << key;
        }
        EXPECT_FALSE(spisok()->toPlainText().contains(QLatin1Char('\t')));
        EXPECT_FALSE(editor.Izmenen());
    });
    EXPECT_EQ(result, Cities);
    EXPECT_TRUE(messages.boxes.isEmpty());
}
