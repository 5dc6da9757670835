#include "widgets/window_keeper.h"
#include "widgets/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

// The positions are those of the frame's top left, as QWidget::move takes them for a window.
TEST(WindowPlacement, CentredOverTheOwnerAndWhollyInTheWorkArea)
{
    const QRect area(0, 0, 1366, 728);
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        const char* what;
        QSize size;
        QRect owner;
        QPoint expected;
    };
    const Case cases[] = {
        {"centred over the owner", {400, 300}, {100, 100, 800, 500}, {296, 183}},
        // The owner not yet placed stands in the corner: the window still shows its title bar.
        {"owner in the corner", {1000, 680}, {0, 0, 0, 0}, {0, 0}},
        {"owner off the right and bottom", {400, 300}, {1200, 600, 600, 400}, {958, 394}},
        {"larger than the area", {1500, 800}, {0, 0, 1366, 728}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = placement::over(c.size, frame, c.owner, area);
        EXPECT_EQ(at, c.expected);
        if (c.size.width() <= 1358 && c.size.height() <= 694) {
            EXPECT_TRUE(area.contains(QRect(at, c.size.grownBy(frame))));
        }
    }
}

TEST(WindowPlacement, AWindowGivenItsTopEdgeStandsAcrossTheOwnerInTheWorkArea)
{
    const QRect area(0, 40, 1366, 728);
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        const char* what;
        QSize size;
        QRect owner;
        int top;
        QPoint expected;
    };
    const Case cases[] = {
        {"across the owner", {600, 300}, {100, 100, 800, 500}, 150, {196, 190}},
        {"owner near the right edge", {600, 300}, {900, 100, 460, 500}, 0, {758, 40}},
        // A directory 295 pixels down that is taller than the room below.
        {"taller than the room below", {1000, 500}, {0, 40, 1366, 700}, 295, {179, 234}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placement::across(c.size, frame, c.owner, area, c.top), c.expected);
    }
}

TEST(WindowPlacement, AWindowGivenAPlaceIsMovedInOnlyAsFarAsItReachesOut)
{
    const QRect area(0, 0, 1366, 728);
    struct Case {
        const char* what;
        QRect outer;  // the frame where the window was put
        QPoint expected;
    };
    const Case cases[] = {
        {"inside stays", {100, 70, 1000, 600}, {100, 70}},
        // A directory put 200 pixels down that is taller than the space below.
        {"below the bottom", {183, 200, 1000, 583}, {183, 145}},
        {"above the top", {300, -20, 400, 300}, {300, 0}},
        {"off the right", {1200, 10, 400, 300}, {966, 10}},
        {"off the left", {-50, 10, 400, 300}, {0, 10}},
        {"larger than the area", {-10, -10, 1500, 800}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placement::inside(c.outer, area), c.expected);
    }
}

TEST(WindowPlacement, AWindowThatTheProgramPlacedIsMovedWhollyIntoTheWorkArea)
{
    placement::WindowKeeper keeper;
    qApp->installEventFilter(&keeper);
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.resize(300, 200);
    dialog.move(area.right() - 100, area.bottom() - 50);
    dialog.show();
    EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.frameGeometry().y();
    dialog.hide();
    qApp->removeEventFilter(&keeper);
}

// Boxes and dialogs opened modally, as the program opens them, over the window that asks: a box
// given that window as its parent, a dialog without a parent, and a dialog owned by another window
// (the windows shared by both registers belong to the main window).
TEST(WindowPlacement, AModalDialogStandsCentredOverTheWindowThatAsksAndReturnsToIt)
{
    placement::WindowKeeper keeper;
    qApp->installEventFilter(&keeper);
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QWidget owner;  // stands in the top left corner
    owner.setGeometry(area.left() + 20, area.top() + 40, 200, 150);
    owner.show();
    enum class Kind { BoxOfTheAsker, WithoutParent, OfAnotherOwner };
    struct Case {
        const char* what;
        Kind kind;
        QPoint askerAt;  // from the work area's top left
        bool roomAround;  // the dialog fits centred over the asker
    };
    const Case cases[] = {
        {"a box in the middle", Kind::BoxOfTheAsker, {150, 120}, true},
        {"a box near the bottom right", Kind::BoxOfTheAsker, {area.width() - 260, area.height() - 120}, false},
        {"a dialog without a parent", Kind::WithoutParent, {150, 120}, true},
        {"a dialog of another owner", Kind::OfAnotherOwner, {150, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget asker;
        asker.setGeometry(QRect(area.topLeft() + c.askerAt, QSize(400, 250)));
        asker.show();
        QApplication::setActiveWindow(&asker);
        std::unique_ptr<QDialog> dialog;
        if (c.kind == Kind::BoxOfTheAsker)
            dialog = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Внимание"),
                                                   QStringLiteral("Операция не выполнена"), QMessageBox::Ok, &asker);
        else
            dialog = std::make_unique<QDialog>(c.kind == Kind::OfAnotherOwner ? &owner : nullptr);
        dialog->resize(240, 120);
        QRect frame;
        const QWindow* transientParent = nullptr;
        QTimer::singleShot(0, [&] {
            frame = dialog->frameGeometry();
            transientParent = dialog->windowHandle()->transientParent();
            dialog->reject();
        });
        dialog->exec();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
        if (c.roomAround)
            EXPECT_LE((frame.center() - asker.frameGeometry().center()).manhattanLength(), 1)
                << frame.x() << "," << frame.y();
        else
            EXPECT_TRUE(frame.intersects(asker.frameGeometry())) << frame.x() << "," << frame.y();
        EXPECT_EQ(transientParent, asker.windowHandle());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &asker);
    }
    qApp->removeEventFilter(&keeper);
}

// The main window shown modally from the sign-in opens the reminder at once, before the desktop
// has moved the focus to it: the sign-in, kept from the person, does not ask for the reminder.
TEST(WindowPlacement, AWindowBehindAModalWindowDoesNotAskForItsDialogs)
{
    placement::WindowKeeper keeper;
    qApp->installEventFilter(&keeper);
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    QWidget signIn;
    signIn.setGeometry(QRect(area.topLeft() + QPoint(10, 10), QSize(200, 100)));
    signIn.show();
    QApplication::setActiveWindow(&signIn);
    QDialog main;
    main.setGeometry(QRect(area.topLeft() + QPoint(100, 80), QSize(500, 400)));
    const QWindow* transientParent = nullptr;
    QWidget* activeAfter = nullptr;
    QTimer::singleShot(0, [&] {
        QApplication::setActiveWindow(&signIn);  // the focus not yet moved
        QDialog reminder(&main);
        reminder.resize(200, 100);
        QTimer::singleShot(0, [&] {
            transientParent = reminder.windowHandle()->transientParent();
            reminder.reject();
        });
        reminder.exec();
        QApplication::processEvents();
        activeAfter = QApplication::activeWindow();
        main.reject();
    });
    main.exec();
    EXPECT_EQ(transientParent, main.windowHandle());
    EXPECT_EQ(activeAfter, &main);
    qApp->removeEventFilter(&keeper);
}
