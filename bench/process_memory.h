#pragma once
// The memory the process holds, as the benchmarks that measure memory report it.

#include <QFile>
#include <QRegularExpression>
#include <QString>

// A field of /proc/self/status in megabytes ("RssAnon", "VmHWM"); -1 when it cannot be read.
inline double statusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}
