/*
 * A Launcher for tests that keeps each start's program, arguments and folder as one Start entry
 * and each open as its string, both in call order. A test sets succeed to false to make both calls
 * fail.
 */
#pragma once
// Records what was started and opened; answers with `succeed`.

#include "platform/services.h"

#include <QList>

class RecordingLauncher : public Launcher {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };

    bool start(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        started.append({program, arguments, folder});
        return succeed;
    }
    bool open(const QString& fileOrUrl) override
    {
        opened.append(fileOrUrl);
        return succeed;
    }

    QList<Start> started;
    QStringList opened;
    bool succeed = true;
};
