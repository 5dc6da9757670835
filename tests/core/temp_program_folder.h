#pragma once
// A program folder of its own for one test: "Baza", "Temp" and "REPORT" as an installation has them.

#include "core/storage/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TempProgramFolder {
public:
    TempProgramFolder() { layOut(); }
    // Inside the given folder (on a file system of a test's choosing).
    explicit TempProgramFolder(const QString& parent) : dir_(parent + QStringLiteral("/folder-XXXXXX")) { layOut(); }

    QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }
    QByteArray bytes(const QString& relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& relative, const QByteArray& content) const
    {
        QFile f(path(relative));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
    }

private:
    void layOut()
    {
        QDir root(dir_.path());
        root.mkdir(QStringLiteral("Baza"));
        root.mkdir(QStringLiteral("Temp"));
        root.mkdir(QStringLiteral("REPORT"));
        programfolder::setRoot(dir_.path());
    }

    QTemporaryDir dir_;
};
