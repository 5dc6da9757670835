/*
 * Tests the three-button choice dialog TWibor: its fixed layout, the answer VyborIzTreh returns
 * for each way of closing it, and how it resizes for an optional line and a long caption. Each
 * test queues its checks on a zero-delay timer, so they run inside the dialog's modal loop. It
 * then compares what they captured once VyborIzTreh returns. One dialog serves several showings,
 * so each showing must start again from its own arguments.
 */
#include "foundation/choice_dialog.h"
#include "widgets/color_button.h"

#include "caption_room.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs `act` on the dialog once its modal loop is running.
void whileShown(TWibor& dialog, std::function<void(TWibor&)> act)
{
    // With the dialog as the timer's context object, Qt drops the call if the dialog is gone
    // first. `act` is copied into the lambda, since the caller's function object may not outlive
    // this call.
    QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
}

std::function<void(TWibor&)> press(const char* button)
{
    // The button is looked up by object name only when the returned function runs, on whichever
    // dialog it is handed.
    return [button](TWibor& d) { d.findChild<TdxfColorButton*>(QLatin1String(button))->click(); };
}

}  // namespace

TEST(ChoiceDialog, Layout)
{
    TWibor dialog;
    // Without a line, the 145-pixel buttons stand 152 apart at lefts 8, 160 and 312. 312 + 145 =
    // 457 leaves 12 pixels on the right of the 469 width, and 8 + 25 = 33 leaves 14 below within
    // the 47 height.
    EXPECT_EQ(dialog.size(), QSize(469, 47));
    struct Expected {
        const char* name;
        int left;
        const char* caption;
    };
    for (const Expected& e : {Expected{"Redak", 8, "Редактировать"}, Expected{"Udalit", 160, "Удалить"},
                              Expected{"Otmena", 312, "Не трогать"}}) {
        auto* button = dialog.findChild<TdxfColorButton*>(QLatin1String(e.name));
        ASSERT_NE(button, nullptr) << e.name;
        EXPECT_EQ(button->geometry(), QRect(e.left, 8, 145, 25));
        EXPECT_EQ(button->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(button->color(), QColor(166, 202, 240));
    }
}

TEST(ChoiceDialog, AnswersOfVyborIzTreh)
{
    struct Case {
        const char* how;
        std::function<void(TWibor&)> act;
        int answer;
    };
    // Close box and Escape give 0, and the buttons give 1 to 3. Space sent to the focused widget
    // must give 3, so focus starts on the third button. The last row follows an answer of 3 and
    // still expects 0, so the answer is reset for each showing.
    const Case cases[] = {
        {"close box", [](TWibor& d) { d.close(); }, 0},
        {"Escape",
         [](TWibor& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &escape);
         },
         0},
        {"first", press("Redak"), 1},
        {"second", press("Udalit"), 2},
        {"third", press("Otmena"), 3},
        {"Space at once: the third",
         [](TWibor& d) {
             QWidget* focused = d.focusWidget();
             ASSERT_NE(focused, nullptr);
             // A button clicks on the release of Space, so both press and release are sent.
             for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                 QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                 QApplication::sendEvent(focused, &space);
             }
         },
         3},
        {"close after an earlier answer", [](TWibor& d) { d.close(); }, 0},
    };
    TWibor dialog;  // one dialog for all showings, as in the program
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QString seenTitle, seenThird;
        // Title and third caption are read while the dialog is shown, since VyborIzTreh sets them
        // from its arguments before the loop starts.
        whileShown(dialog, [&](TWibor& d) {
            seenTitle = d.windowTitle();
            seenThird = d.findChild<TdxfColorButton*>(QStringLiteral("Otmena"))->text();
            c.act(d);
        });
        const int answer = dialog.VyborIzTreh(QStringLiteral("Удалить окончательно"),
                                              QStringLiteral("Удалить в Архив"),
                                              QStringLiteral("Ничего не делать"),
                                              QStringLiteral("Действие с Карточкой"));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(dialog.OtvetWibor(), c.answer);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(seenTitle, QStringLiteral("Действие с Карточкой"));
        EXPECT_EQ(seenThird, QStringLiteral("Ничего не делать"));
    }
}

// The line naming what the choice is about shows whole: the dialog grows to it, the buttons
// move under it; without a line the dialog is the three buttons again.
TEST(ChoiceDialog, GrowsToShowItsLineWhole)
{
    TWibor dialog;
    // A title of 50 characters, as long as a card holds.
    const QString line = QStringLiteral("Карточка п/п 12345, № по журналу 67890: «%1»")
                             .arg(QStringLiteral("О сотрудничестве в поставках кирпича и черепицы 2026"));
    QRect label, redak, otmena;
    QSize size;
    whileShown(dialog, [&](TWibor& d) {
        auto* stroka = d.findChild<QLabel*>(QStringLiteral("Stroka"));
        ASSERT_NE(stroka, nullptr);
        EXPECT_TRUE(stroka->isVisible());
        EXPECT_EQ(stroka->text(), line);
        EXPECT_GE(stroka->width(), stroka->fontMetrics().horizontalAdvance(line));
        label = stroka->geometry();
        redak = d.findChild<TdxfColorButton*>(QStringLiteral("Redak"))->geometry();
        otmena = d.findChild<TdxfColorButton*>(QStringLiteral("Otmena"))->geometry();
        size = d.size();
        d.close();
    });
    dialog.VyborIzTreh(QStringLiteral("Удалить окончательно"), QStringLiteral("Удалить в Архив"),
                       QStringLiteral("Ничего не делать"), QStringLiteral("Действие с Карточкой"), line);
    EXPECT_GT(size.width(), 469);
    EXPECT_TRUE(QRect(QPoint(), size).contains(label));
    // The buttons move below the label rather than overlapping it.
    EXPECT_GT(redak.top(), label.bottom());
    // The spacing stays two steps of 152 pixels even when the dialog widens.
    EXPECT_EQ(otmena.left() - redak.left(), 304);
    EXPECT_LE(otmena.right(), size.width());
    EXPECT_LE(otmena.bottom(), size.height());

    whileShown(dialog, [&](TWibor& d) {
        EXPECT_FALSE(d.findChild<QLabel*>(QStringLiteral("Stroka"))->isVisible());
        size = d.size();
        redak = d.findChild<TdxfColorButton*>(QStringLiteral("Redak"))->geometry();
        d.close();
    });
    dialog.VyborIzTreh(QStringLiteral("Редактировать"), QStringLiteral("Удалить"), QStringLiteral("Не трогать"),
                       QStringLiteral("Действие с Документом"));
    // The growth from the previous showing does not carry over: with no line the dialog is back to
    // 469 by 47.
    EXPECT_EQ(size, QSize(469, 47));
    EXPECT_EQ(redak, QRect(8, 8, 145, 25));
}

// The caption shows whole in the title bar: the dialog is as wide as it needs, the buttons
// centred under it, with a line or without.
TEST(ChoiceDialog, IsWideEnoughForItsCaption)
{
    TWibor dialog;
    const QString caption = QStringLiteral("Удаление отмеченных Карточек из главной картотеки");
    for (const QString& line : {QString(), QStringLiteral("Отмечено карточек: 12")}) {
        SCOPED_TRACE(line.toStdString());
        QSize size;
        QRect redak, otmena;
        whileShown(dialog, [&](TWibor& d) {
            size = d.size();
            redak = d.findChild<TdxfColorButton*>(QStringLiteral("Redak"))->geometry();
            otmena = d.findChild<TdxfColorButton*>(QStringLiteral("Otmena"))->geometry();
            d.close();
        });
        dialog.VyborIzTreh(QStringLiteral("Удалить окончательно"), QStringLiteral("Удалить в Архив"),
                           QStringLiteral("Ничего не делать"), caption, line);
        EXPECT_GE(size.width(), captionRoom(caption));
        // Centring within 4 pixels: right() is inclusive, hence the -1. For a width of 600, Redak
        // left 80 and Otmena right 519: 600 - 1 - 519 = 80, a difference of 0.
        EXPECT_LE(std::abs(redak.left() - (size.width() - 1 - otmena.right())), 4);
        EXPECT_LE(otmena.bottom(), size.height());
    }
}
