#pragma once
// Test double of the launcher: records what would be started or opened and answers from a script.

#include "platform/services.h"

#include <QList>

class LauncherDouble : public Launcher {
public:
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };

    bool start(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        starts.append({program, arguments, folder});
        return nextAnswer();
    }
    bool open(const QString& fileOrUrl) override
    {
        opened.append(fileOrUrl);
        return nextAnswer();
    }

    QList<Start> starts;
    QStringList opened;
    QList<bool> answers;  // answered in order, starts and opens alike; when empty, `succeed`
    bool succeed = true;

private:
    bool nextAnswer() { return answers.isEmpty() ? succeed : answers.takeFirst(); }
};
