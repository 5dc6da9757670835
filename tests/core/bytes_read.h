#pragma once
// Every byte the process has read from files so far, the system's copy included (/proc/self/io):
// what the tests of a command's reading budget measure. -1 when the system does not say.

#include <QByteArray>
#include <QFile>

inline double bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toDouble();
    return -1;
}
