#include "widgets/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, CentredOverTheOwnerAndWhollyInTheWorkArea)
{
    const QRect area(0, 0, 1366, 728);
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        const char* what;
        QSize size;
        QRect owner;
        QPoint expected;  // the inside's top left
    };
    const Case cases[] = {
        {"centred over the owner", {400, 300}, {100, 100, 800, 500}, {300, 213}},
        // The owner not yet placed stands in the corner: the window still shows its title bar.
        {"owner in the corner", {1000, 680}, {0, 0, 0, 0}, {4, 30}},
        {"owner off the right and bottom", {400, 300}, {1200, 600, 600, 400}, {962, 424}},
        {"larger than the area", {1500, 800}, {0, 0, 1366, 728}, {4, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = placement::over(c.size, frame, c.owner, area);
        EXPECT_EQ(at, c.expected);
        if (c.size.width() <= 1358 && c.size.height() <= 694) {
            EXPECT_TRUE(area.contains(QRect(at, c.size).marginsAdded(frame)));
        }
    }
}
