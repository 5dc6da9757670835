#pragma once
// One run of the report printer in its folder. Messages and the desktop go through services():
// a missing file, a failed write or a failed start is told to the person, never passed over.

#include "reportf/command_line.h"

#include <QDir>

namespace reportf {

// The report's word processor prints without showing a window.
inline constexpr const char* kPrintProgram = "soffice";

// Returns the exit code: 0 done, 1 failed (the person has been told why).
int runCommand(const Command& command, const QDir& folder);

}  // namespace reportf
