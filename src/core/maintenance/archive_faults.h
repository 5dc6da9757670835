#pragma once
// Test seam of the backup and the restore: a step it answers true for fails as a real failure of
// that step would (reading a data file into the archive; replacing a data file; putting an old
// file back).

#include <QString>

#include <functional>

namespace backup {

enum class Step { ReadFile, ReplaceFile, PutBack };
using FaultHook = std::function<bool(Step, const QString& fileName)>;
void setFaultHook(FaultHook hook);

// Whether the hook makes this step fail.
bool injectedFault(Step step, const QString& fileName);

}  // namespace backup
