#pragma once
// Starts programs with QProcess and opens files and URLs with the desktop's program.
// Paths are real paths (resolved through the program folder by the caller). A failure is
// reported to the user with the error box and returns false.

#include "platform/services.h"

#include <functional>
#include <optional>

class QUrl;

class QtLauncher : public Launcher {
public:
    // Whether the desktop has a program for a file or URL: true, false, or nothing when it
    // cannot tell. The desktop's opener runs detached, so a file nobody can open would otherwise
    // fail out of sight.
    using HandlerCheck = std::function<std::optional<bool>(const QUrl&)>;

    explicit QtLauncher(HandlerCheck hasHandler = desktopHasHandler);

    bool start(const QString& program, const QStringList& arguments, const QString& folder) override;
    bool open(const QString& fileOrUrl) override;

    // Asks the desktop's file-type database (xdg-mime) for the default program.
    static std::optional<bool> desktopHasHandler(const QUrl& url);

private:
    HandlerCheck hasHandler_;
};
