#include "core/storage/instance_lock.h"

#include <QDir>
#include <QFile>

namespace instancelock {

namespace {

// QLockFile keeps the system's reason to itself: opening the file the same way tells it.
QString reasonNotMade(const QString& path)
{
    const bool existed = QFile::exists(path);
    QFile probe(path);
    if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        probe.close();
        if (!existed)
            QFile::remove(path);
        return QStringLiteral("неизвестная ошибка");
    }
    return probe.errorString();
}

}  // namespace

Acquired acquire(const QString& folder)
{
    const QString path = QDir(folder).filePath(LockName);
    auto lock = std::make_unique<QLockFile>(path);
    // The program runs for hours: only a lock whose program has ended is stale, never an old one.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return {std::move(lock), {}};
    const QString shown = QDir::toNativeSeparators(folder);
    switch (lock->error()) {
    case QLockFile::LockFailedError: {
        // Held by a running program only when the lock names one; a lock file that cannot be read
        // (a folder of that name, say) is a lock file that cannot be made.
        qint64 pid = 0;
        QString host;
        QString application;
        if (lock->getLockInfo(&pid, &host, &application))
            return {nullptr, QStringLiteral("Программа уже работает в этой папке:\n%1").arg(shown)};
        break;
    }
    case QLockFile::PermissionError:
        return {nullptr, QStringLiteral("Нет права записи в папку программы:\n%1").arg(shown)};
    default:
        break;
    }
    return {nullptr, QStringLiteral("Не удалось создать файл блокировки %1:\n%2")
                         .arg(QDir::toNativeSeparators(path), reasonNotMade(path))};
}

}  // namespace instancelock
