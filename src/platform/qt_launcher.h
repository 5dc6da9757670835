#pragma once
// Starts programs with QProcess and opens files and URLs with the desktop's program.
// Paths are real paths (resolved through the program folder by the caller). A failure is
// reported to the user with the error box and returns false.

#include "platform/services.h"

class QtLauncher : public Launcher {
public:
    bool start(const QString& program, const QStringList& arguments, const QString& folder) override;
    bool open(const QString& fileOrUrl) override;
};
