#pragma once
// One instance of the program per program folder: two processes on the same record files would
// corrupt them. The lock is a file in the program folder, held while the program runs; a lock
// left by a program that ended without releasing it is taken over.

#include <QLockFile>
#include <QString>

#include <memory>

namespace instancelock {

inline constexpr QLatin1String LockName{"Tamrex.lck"};

// The lock held, or why the folder could not be locked: another running program holds it, the
// folder may not be written, or the lock file could not be made (with the system's reason).
struct Acquired {
    std::unique_ptr<QLockFile> lock;
    QString refusal;
};

Acquired acquire(const QString& folder);

}  // namespace instancelock
