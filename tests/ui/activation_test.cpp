#include "platform/activation.h"
#include "platform/qt_messages.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A top-level window that counts its activations.
struct Window {
    explicit Window(QWidget* parent = nullptr, Qt::WindowFlags flags = {}) : widget(parent, flags)
    {
        QObject::connect(new Activation(&widget), &Activation::activated, [this] { ++activations; });
    }
    QWidget widget;
    int activations = 0;
};

struct Dialog {
    explicit Dialog(QWidget* parent)
    {
        dialog = new QDialog(parent);
        QObject::connect(new Activation(dialog), &Activation::activated, [this] { ++activations; });
    }
    ~Dialog() { delete dialog; }
    QDialog* dialog;
    int activations = 0;
};

void settle()
{
    QApplication::processEvents();
}

// The offscreen platform leaves the focus on a closed window; a desktop gives it back to the opener.
void focus(QWidget& window)
{
    window.activateWindow();
    settle();
}

}  // namespace

TEST(Activation, OpeningActivatesOnce)
{
    Window main;
    main.widget.show();
    EXPECT_EQ(main.activations, 1);  // at once, before the focus arrives
    settle();
    EXPECT_EQ(main.activations, 1);

    main.widget.hide();
    main.widget.show();
    settle();
    EXPECT_EQ(main.activations, 2);
}

TEST(Activation, SwitchBetweenSiblingsActivates)
{
    Window main;
    Window outgoing;
    main.widget.show();
    settle();
    outgoing.widget.show();
    settle();

    focus(main.widget);
    focus(outgoing.widget);
    focus(main.widget);

    EXPECT_EQ(main.activations, 3);
    EXPECT_EQ(outgoing.activations, 2);
}

TEST(Activation, ReturnFromOwnModalChildDoesNotActivate)
{
    Window main;
    main.widget.show();
    settle();
    Dialog directory(&main.widget);

    QTimer::singleShot(0, [&] {
        // A message box over the dialog, then back to the dialog.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QtMessages().show(QStringLiteral("Запись не найдена"), QStringLiteral("Справочник"), MsgIcon::Exclamation,
                          MsgButtons::Ok, directory.dialog);
        focus(*directory.dialog);
        directory.dialog->accept();
    });
    directory.dialog->exec();
    focus(main.widget);

    EXPECT_EQ(directory.activations, 1);
    EXPECT_EQ(main.activations, 1);

    // Opened again: a new activation of the dialog only.
    QTimer::singleShot(0, [&] { directory.dialog->reject(); });
    directory.dialog->exec();
    focus(main.widget);
    EXPECT_EQ(directory.activations, 2);
    EXPECT_EQ(main.activations, 1);
}

TEST(Activation, WindowModalDialogLeavesOtherSiblingsFree)
{
    Window main;
    Window outgoing;
    main.widget.show();
    outgoing.widget.show();
    settle();
    focus(main.widget);
    const int mainBefore = main.activations;

    QDialog sheet(&main.widget);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    settle();
    focus(outgoing.widget);  // not blocked by the dialog: a switch
    focus(sheet);
    sheet.hide();
    focus(main.widget);  // back from the dialog that was modal over it

    EXPECT_EQ(outgoing.activations, 2);
    EXPECT_EQ(main.activations, mainBefore);
}

TEST(Activation, ReturnFromAnotherProgramDoesNotActivate)
{
    Window main;
    Window outgoing;
    main.widget.show();
    outgoing.widget.show();
    settle();
    focus(main.widget);
    const int mainBefore = main.activations;

    activation::focusMovedTo(nullptr);
    activation::focusMovedTo(&main.widget);
    EXPECT_EQ(main.activations, mainBefore);

    // Away from the main window, then back to the other window: a switch between the two.
    activation::focusMovedTo(nullptr);
    activation::focusMovedTo(&outgoing.widget);
    EXPECT_EQ(outgoing.activations, 2);
}

TEST(Activation, MenusAndListsAreNotWindowsOfTheirOwn)
{
    Window main;
    main.widget.show();
    settle();
    QMenu menu(&main.widget);

    activation::focusMovedTo(&menu);
    activation::focusMovedTo(&main.widget);

    EXPECT_EQ(main.activations, 1);
}
