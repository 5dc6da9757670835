/*
 * Checks that ServiceDoubles puts its message, launcher, file-dialog, help and window-printer
 * doubles into services() for its lifetime and restores the previous entries when destroyed. It
 * also checks that the doubles answer from scripted lists and record each call.
 */
#include "platform/service_doubles.h"

#include <gtest/gtest.h>

TEST(ServiceDoubles, InstallAndPutBackTheServices)
{
    MessagesDouble outer;
    // This messages entry is installed before the doubles, to show that it comes back afterwards.
    services().messages = &outer;
    {
        ServiceDoubles doubles;
        EXPECT_EQ(services().messages, &doubles.messages);
        EXPECT_EQ(services().launcher, &doubles.launcher);
        EXPECT_EQ(services().fileDialogs, &doubles.fileDialogs);
        EXPECT_EQ(services().help, &doubles.help);
        EXPECT_EQ(services().windowPrinter, &doubles.windowPrinter);
    }
    EXPECT_EQ(services().messages, &outer);
    EXPECT_EQ(services().launcher, nullptr);
    // outer is a local, so clearing the entry keeps its address out of the shared table after the
    // test.
    services().messages = nullptr;
}

TEST(ServiceDoubles, AnswerFromTheScriptThenCancel)
{
    ServiceDoubles doubles;
    doubles.fileDialogs.paths = {QStringLiteral("/a/Blank.doc")};
    doubles.fileDialogs.colours = {QColor(Qt::blue)};
    // One scripted answer each: a path, a colour and a start result.
    doubles.launcher.answers = {false};

    EXPECT_EQ(services().fileDialogs->openFile(QStringLiteral("Файл"), QStringLiteral("/a"), QString()),
              QStringLiteral("/a/Blank.doc"));
    // With no path left, folder returns an empty string, as a cancelled dialog would.
    EXPECT_EQ(services().fileDialogs->folder(QStringLiteral("Папка"), QStringLiteral("/b")), QString());
    EXPECT_EQ(services().fileDialogs->colour(Qt::red), QColor(Qt::blue));
    // The second colour request has no scripted colour left and gives an invalid QColor.
    EXPECT_FALSE(services().fileDialogs->colour(Qt::red).isValid());
    // All four dialog calls are recorded, and the folder call keeps its starting folder.
    ASSERT_EQ(doubles.fileDialogs.calls.size(), 4);
    EXPECT_EQ(doubles.fileDialogs.calls[1].kind, FileDialogsDouble::Kind::Folder);
    EXPECT_EQ(doubles.fileDialogs.calls[1].folder, QStringLiteral("/b"));

    EXPECT_FALSE(services().launcher->start(QStringLiteral("reportf"), {QStringLiteral("/p")}, QStringLiteral("/r")));
    // open returns true here, after start has used up the launcher's single scripted answer.
    EXPECT_TRUE(services().launcher->open(QStringLiteral("mailto:a@b")));
    ASSERT_EQ(doubles.launcher.starts.size(), 1);
    EXPECT_EQ(doubles.launcher.starts[0].arguments, QStringList{QStringLiteral("/p")});
    EXPECT_EQ(doubles.launcher.starts[0].folder, QStringLiteral("/r"));
    EXPECT_EQ(doubles.launcher.opened, QStringList{QStringLiteral("mailto:a@b")});
}
