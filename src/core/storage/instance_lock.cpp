#include "core/storage/instance_lock.h"

#include <QDir>

namespace instancelock {

std::unique_ptr<QLockFile> acquire(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(LockName));
    // The program runs for hours: only a lock whose program has ended is stale, never an old one.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

}  // namespace instancelock
