#pragma once
// A command stopped dead at one of its named moments, as a kill or a power cut would stop it: it
// runs in a child process that ends at that moment without running anything after it (no
// destructor, no clean-up), so its writes up to there stay in the files and nothing else does.
// The test then runs the start-up recovery and looks at the files.

#include "core/storage/crash_point.h"
#include "core/storage/temp_names.h"

#include "temp_program_folder.h"

#include <QDir>
#include <QStringList>

#include <cstring>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// True when the command reached `moment` the `time`-th time (and was stopped there).
inline bool stoppedAt(const char* moment, const std::function<void()>& command, int time = 1)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        crashpoint::setHook([moment, time, reachedTimes = 0](const char* reached) mutable {
            if (std::strcmp(reached, moment) == 0 && ++reachedTimes == time)
                ::_exit(0);
        });
        try {
            command();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a command cut off may leave behind in a program folder: the program's temporary files and
// folders and the intent record (after the start has settled it, nothing).
inline QStringList leftovers(const TempProgramFolder& folder)
{
    QStringList found;
    for (const QString& sub : {QStringLiteral("."), QStringLiteral("Baza"), QStringLiteral("Temp")})
        for (const QString& name : QDir(folder.path(sub)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            if (tempnames::isOurs(name) || name == QStringLiteral("Tamrex.jrn"))
                found << sub + QLatin1Char('/') + name;
    return found;
}
