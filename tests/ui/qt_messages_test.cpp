/*
 * Drives QtMessages::show with real modal QMessageBox dialogs. A zero-delay timer queued before
 * each show fires once the box is the active modal widget, reads its caption, icon or width, and
 * then answers it. One test checks how each button set maps a pressed button or Escape to an
 * answer, and that the Exclamation icon becomes QMessageBox::Warning. The other checks that a box
 * is at least as wide as captionRoom says its caption needs.
 */
#include "platform/qt_messages.h"

#include "caption_room.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

// Each box is answered by pressing a button or Escape once it is shown.
TEST(QtMessages, ShowsTheBoxAndMapsTheAnswer)
{
    // Escape gives Ok for Ok alone, Cancel wherever a Cancel button exists, and No for Yes and No.
    const struct {
        MsgButtons buttons;
        std::optional<QMessageBox::StandardButton> press;  // none: Escape
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::Ok, std::nullopt, MsgAnswer::Ok},
        {MsgButtons::OkCancel, QMessageBox::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, std::nullopt, MsgAnswer::Cancel},
        {MsgButtons::YesNo, QMessageBox::Yes, MsgAnswer::Yes},
        {MsgButtons::YesNo, std::nullopt, MsgAnswer::No},
        {MsgButtons::YesNoCancel, QMessageBox::No, MsgAnswer::No},
        {MsgButtons::YesNoCancel, std::nullopt, MsgAnswer::Cancel},
    };
    QtMessages messages;
    for (const auto& c : cases) {
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The timer fires inside the modal loop that show enters, so the lambda finds the box and
        // must answer it, or show would not return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            icon = box->icon();
            if (c.press) {
                box->button(*c.press)->click();
            } else {
                // Escape is sent as a key event, not a click, so the box itself decides which
                // answer it means.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &escape);
            }
        });
        EXPECT_EQ(messages.show(QStringLiteral("Удалить?"), QStringLiteral("Внимание"), MsgIcon::Exclamation, c.buttons),
                  c.answer);
        EXPECT_EQ(caption, QStringLiteral("Внимание"));
        EXPECT_EQ(icon, QMessageBox::Warning);
    }
}

// A box is as wide as its caption needs in a title bar, however short its text: the caption
// "Операция не выполнена" cut to "Операция ...выполнена" read as its opposite.
TEST(QtMessages, EveryBoxIsWideEnoughForItsWholeCaption)
{
    QtMessages messages;
    // A long text and a two-letter text; with the short one the caption alone has to set the
    // width.
    for (const char* text : {"Такую карточку удалить нельзя", "Да"}) {
        SCOPED_TRACE(text);
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        messages.show(QString::fromUtf8(text), QStringLiteral("Операция не выполнена"), MsgIcon::Exclamation,
                      MsgButtons::Ok);
        // Both boxes, whatever their text, must reach the width captionRoom gives for the caption.
        EXPECT_GE(width, captionRoom(QStringLiteral("Операция не выполнена")));
    }
}
