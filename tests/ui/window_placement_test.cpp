#include "widgets/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <gtest/gtest.h>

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

TEST(WindowPlacement, EveryWindowShownByTheProgramLiesInsideTheWorkArea)
{
    placement::KeepWindowsInside keeper;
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
