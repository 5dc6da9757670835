/*
 * Checks that the tests run on Qt's offscreen platform, needing no display.
 */
#include <QApplication>

#include <gtest/gtest.h>

TEST(Application, RunsOffscreen)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}
