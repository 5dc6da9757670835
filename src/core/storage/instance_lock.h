#pragma once
// One instance of the program per program folder: two processes on the same record files would
// corrupt them. The lock is a file in the program folder, held while the program runs; a lock
// left by a program that ended without releasing it is taken over.

#include <QLockFile>
#include <QString>

#include <memory>

namespace instancelock {

inline constexpr QLatin1String LockName{"Tamrex.lck"};

// Locks the folder; nothing when another running program holds it.
std::unique_ptr<QLockFile> acquire(const QString& folder);

}  // namespace instancelock
