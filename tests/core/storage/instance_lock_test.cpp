#include "core/storage/instance_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(InstanceLock, ASecondInstanceInTheSameFolderIsRefusedHoweverLongTheFirstRuns)
{
    QTemporaryDir folder;
    auto first = instancelock::acquire(folder.path());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(instancelock::LockName)));
    EXPECT_EQ(instancelock::acquire(folder.path()), nullptr);

    // A program that has run for hours holds its lock as firmly as one just started.
    QFile lockFile(QDir(folder.path()).filePath(instancelock::LockName));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-5 * 3600), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_EQ(instancelock::acquire(folder.path()), nullptr);

    QTemporaryDir otherFolder;
    EXPECT_NE(instancelock::acquire(otherFolder.path()), nullptr) << "another program folder is free";

    first.reset();
    EXPECT_NE(instancelock::acquire(folder.path()), nullptr) << "the folder is free once the program ends";
}

TEST(InstanceLock, ALockLeftByAProgramThatEndedIsTakenOver)
{
    QTemporaryDir folder;
    {
        auto held = instancelock::acquire(folder.path());
        ASSERT_NE(held, nullptr);
        held->unlock();
    }
    // The lock file of a program that crashed: its process is gone.
    QFile lockFile(QDir(folder.path()).filePath(instancelock::LockName));
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.write("2147483646\ntamrex\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lockFile.close();
    EXPECT_NE(instancelock::acquire(folder.path()), nullptr);
}
