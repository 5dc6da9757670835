#pragma once
// Replacing a whole file safely: the new bytes go to a temporary file in the same folder, reach
// the disk, and are renamed over the file in one step. A failure at any step leaves the old file.

#include <QByteArray>
#include <QString>

#include <functional>

namespace atomicfile {

// Throws IoError(path, operation, reason) on failure. `beforeCommit` runs once the new content is
// on disk, just before the rename (an archive append, say); an error it throws leaves the old file.
void replace(const QString& path, const QByteArray& bytes, const QString& operation,
             const std::function<void()>& beforeCommit = {});

// Test seam: when set, each step of replace asks it first, and a step it answers true for fails
// as a real I/O failure of that step would.
enum class Step { Write, Commit };
using FaultHook = std::function<bool(Step, const QString& path)>;
void setFaultHook(FaultHook hook);

}  // namespace atomicfile
