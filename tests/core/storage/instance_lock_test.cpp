/*
 * Checks that instancelock::acquire lets one holder at a time take a program folder: it returns an
 * Acquired whose lock is set on success and whose refusal text explains a failure. A held lock
 * refuses others however old its lock file's modification time looks, another folder stays free,
 * and resetting the holder frees the folder. A lock file that names a process the test treats as
 * gone is taken over. A missing folder, a directory in the lock file's place, or a read-only
 * folder each gives a refusal that says which.
 */
#include "core/storage/instance_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

TEST(InstanceLock, ASecondInstanceInTheSameFolderIsRefusedHoweverLongTheFirstRuns)
{
    QTemporaryDir folder;
    // Only the lock is kept from the Acquired; how long it lives decides how long the folder stays
    // taken.
    auto first = instancelock::acquire(folder.path()).lock;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(instancelock::LockName)));
    const instancelock::Acquired second = instancelock::acquire(folder.path());
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_TRUE(second.refusal.startsWith(QStringLiteral("Программа уже работает в этой папке"))) << second.refusal.toStdString();

    // A program that has run for hours holds its lock as firmly as one just started.
    QFile lockFile(QDir(folder.path()).filePath(instancelock::LockName));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    // Backdating the lock file by five hours shows the lock is not judged stale by the file's age.
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-5 * 3600), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_EQ(instancelock::acquire(folder.path()).lock, nullptr);

    QTemporaryDir otherFolder;
    EXPECT_NE(instancelock::acquire(otherFolder.path()).lock, nullptr) << "another program folder is free";

    // Dropping the holder releases the folder, so the same acquire that failed before now
    // succeeds.
    first.reset();
    EXPECT_NE(instancelock::acquire(folder.path()).lock, nullptr) << "the folder is free once the program ends";
}

TEST(InstanceLock, ALockLeftByAProgramThatEndedIsTakenOver)
{
    QTemporaryDir folder;
    {
        auto held = instancelock::acquire(folder.path()).lock;
        ASSERT_NE(held, nullptr);
        // The lock is given up explicitly before the holder leaves scope; the lock file is then
        // written over below.
        held->unlock();
    }
    // The lock file of a program that crashed: its process is gone.
    QFile lockFile(QDir(folder.path()).filePath(instancelock::LockName));
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    // Three lines: a process number the test treats as gone, a name, and this machine's host name.
    // The lock belongs to this host but no live process, so acquire takes it over.
    lockFile.write("2147483646\ntamrex\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lockFile.close();
    EXPECT_NE(instancelock::acquire(folder.path()).lock, nullptr);
}

TEST(InstanceLock, ALockFileThatCannotBeMadeSaysWhy)
{
    QTemporaryDir parent;
    // This folder does not exist, so the refusal carries both the program's own lead-in and the
    // system's error text, and no lock file appears.
    const QString missing = QDir(parent.path()).filePath(QStringLiteral("нет такой"));
    const instancelock::Acquired notMade = instancelock::acquire(missing);
    EXPECT_EQ(notMade.lock, nullptr);
    EXPECT_TRUE(notMade.refusal.startsWith(QStringLiteral("Не удалось создать файл блокировки"))) << notMade.refusal.toStdString();
    EXPECT_TRUE(notMade.refusal.contains(QStringLiteral("No such file or directory"))) << notMade.refusal.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(missing).filePath(instancelock::LockName)));

    // Something that is no lock file stands in the way.
    QTemporaryDir folder;
    // A directory under the lock file's name keeps the file from being made and gives the same
    // refusal.
    ASSERT_TRUE(QDir(folder.path()).mkdir(instancelock::LockName));
    const instancelock::Acquired blocked = instancelock::acquire(folder.path());
    EXPECT_EQ(blocked.lock, nullptr);
    EXPECT_TRUE(blocked.refusal.startsWith(QStringLiteral("Не удалось создать файл блокировки"))) << blocked.refusal.toStdString();
}

TEST(InstanceLock, AReadOnlyFolderIsReportedAsSuch)
{
    // Root skips permission checks, so a read-only folder would stay writable and the case could
    // not show the refusal.
    if (geteuid() == 0)
        GTEST_SKIP() << "the read-only folder case needs a user whose write rights the system checks (not root)";
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const instancelock::Acquired readOnly = instancelock::acquire(folder.path());
    // Write rights are restored before the checks so that QTemporaryDir can still delete the
    // folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readOnly.lock, nullptr);
    EXPECT_TRUE(readOnly.refusal.startsWith(QStringLiteral("Нет права записи в папку программы"))) << readOnly.refusal.toStdString();
}
