/*
 * Exercises QtLauncher against real processes and files: a program that cannot start, a program
 * run in a given working folder, a missing file, and a file or mail link that no program opens.
 * Each failure is expected to return false and leave exactly one message box recorded by
 * ServiceDoubles, naming what failed, while a success leaves none. Two tests give QtLauncher a
 * function that receives the URL to open and answers false, as when no program handles it.
 */
#include "core/documents/mailto.h"
#include "platform/qt_launcher.h"
#include "platform/service_doubles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

TEST(QtLauncher, FailedStartIsReportedNamingTheProgram)
{
    ServiceDoubles doubles;
    QTemporaryDir folder;
    QtLauncher launcher;

    EXPECT_FALSE(launcher.start(QStringLiteral("/nonexistent/reportf"), {QStringLiteral("/m")}, folder.path()));

    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    const MessagesDouble::Box& box = doubles.messages.boxes.front();
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_EQ(box.caption, QStringLiteral("Tamrex"));
    EXPECT_TRUE(box.text.contains(QStringLiteral("/nonexistent/reportf"))) << box.text.toStdString();
}

TEST(QtLauncher, StartsAProgramInItsFolderSilently)
{
    ServiceDoubles doubles;
    QTemporaryDir folder;
    QtLauncher launcher;
    EXPECT_TRUE(launcher.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd > here.txt")},
                               folder.path()));
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());

    QFile here(folder.filePath(QStringLiteral("here.txt")));
    // start may return while the shell is still running, so the test polls every 10 ms, for at
    // most 5000 ms, until pwd's output exists and is not empty.
    QDeadlineTimer deadline(5000);
    while (!(here.exists() && here.size() > 0) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(here.open(QIODevice::ReadOnly));
    // The temporary path may pass through symbolic links, so it is compared in canonical form.
    EXPECT_EQ(QString::fromLocal8Bit(here.readAll()).trimmed(), QDir(folder.path()).canonicalPath());
}

TEST(QtLauncher, OpeningAMissingFileIsReportedNamingTheFile)
{
    ServiceDoubles doubles;
    QTemporaryDir folder;
    // The Temp subfolder is never created, so this file cannot exist.
    const QString missing = folder.filePath(QStringLiteral("Temp/Отчёт.xlsx"));
    QtLauncher launcher;

    EXPECT_FALSE(launcher.open(missing));

    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_TRUE(doubles.messages.boxes.front().text.contains(missing));
}

TEST(QtLauncher, AFileNoProgramCanOpenIsReportedInsteadOfFailingOutOfSight)
{
    ServiceDoubles doubles;
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("PolnRep.rtf"));
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QList<QUrl> asked;
    // The function records each URL it is asked to open and answers false, as when no program can
    // open the file.
    QtLauncher launcher([&](const QUrl& url) -> std::optional<bool> {
        asked.append(url);
        return false;
    });

    EXPECT_FALSE(launcher.open(report));

    // The local path reaches the function as exactly one file URL, asked once.
    EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(report)});
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_TRUE(doubles.messages.boxes.front().text.contains(report));
}

TEST(QtLauncher, ALetterNoProgramCanWriteIsReportedByItsAddressAsTyped)
{
    ServiceDoubles doubles;
    QtLauncher launcher([](const QUrl&) -> std::optional<bool> { return false; });

    EXPECT_FALSE(launcher.open(mailto::link(QStringLiteral("порт@пример.рф"), QStringLiteral("Ответ на запрос"),
                                            QStringLiteral("Директор"), QStringLiteral("АО \"Речной порт\""),
                                            QStringLiteral("Морозов В.П."))));

    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    // The message quotes the address exactly as it was passed to mailto::link, in Cyrillic, rather
    // than any encoded form the link may carry.
    EXPECT_EQ(doubles.messages.boxes.front().text,
              QStringLiteral("Не удалось написать письмо на адрес \"порт@пример.рф\": нет почтовой программы"));
}
