#include "core/storage/file_io.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cerrno>

// The cause of a failure is often the only explanation a message has: it is never the system's
// English text.
TEST(FileIoTest, EveryCauseOfAFailureIsWordedInRussian)
{
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (int error = 1; error < 134; ++error) {
        const QString reason = fileio::reason(error);
        EXPECT_FALSE(reason.contains(latin)) << error << ": " << reason.toStdString();
    }
    // A move to another disk, as a data folder linked elsewhere once met, is said in words.
    EXPECT_FALSE(fileio::reason(EXDEV).startsWith(QStringLiteral("системная ошибка")));
}
