#include "widgets/line_list.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>

// A list of a million lines makes only the lines it draws (and the last screenful, which sets
// how far it scrolls), wraps a long one at its width, and scrolls by lines to the last.
TEST(LineList, MakesOnlyTheLinesItDraws)
{
    LineList list;
    list.resize(300, 200);
    std::set<int> made;
    const QString longLine = QStringLiteral("слово ").repeated(30);
    list.setLines(1000000, [&](int row) {
        made.insert(row);
        return row == 1 ? longLine : QStringLiteral("%1. Письмо").arg(row + 1);
    });
    list.show();
    list.grab();
    EXPECT_LT(made.size(), 100u);
    EXPECT_TRUE(made.count(0) && made.count(2) && made.count(999999));
    EXPECT_EQ(list.line(41), "42. Письмо");
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);

    made.clear();
    QScrollBar* bar = list.verticalScrollBar();
    bar->setValue(bar->maximum());
    list.grab();
    EXPECT_GT(bar->maximum(), 999000);
    EXPECT_TRUE(made.count(999999));
    EXPECT_LT(made.size(), 100u);

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(bar->maximum(), 0);
}
