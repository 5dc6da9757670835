#pragma once
// The memory the process holds and the bytes it reads and writes, as the benchmarks report them.

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <benchmark/benchmark.h>

#include <malloc.h>

// The number of a field of a /proc/self file ("^field: number"); -1 when it cannot be read.
inline double procNumber(const char* file, const char* field)
{
    QFile proc(QString::fromLatin1(file));
    if (!proc.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(proc.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

// A field of /proc/self/status in megabytes ("RssAnon", "VmHWM", given in kB); -1 when it
// cannot be read.
inline double statusMegabytes(const char* field)
{
    const double kilobytes = procNumber("/proc/self/status", field);
    return kilobytes < 0 ? -1 : kilobytes / 1024;
}

// A field of /proc/self/io in bytes ("rchar", "wchar": every byte passed to or from a file by the
// process, the system's own copies included); -1 when it cannot be read.
inline double ioBytes(const char* field)
{
    return procNumber("/proc/self/io", field);
}

// The peak from here on starts at what the process holds now, freed memory given back first so
// that a run cannot hide its buffers in it.
inline double resetPeak()
{
    ::malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    return statusMegabytes("VmRSS");
}

// Peak and held memory of the last run, as counters.
inline void countMemory(benchmark::State& state, double held)
{
    state.counters["PeakMB"] = statusMegabytes("VmHWM");
    state.counters["PeakAddedMB"] = statusMegabytes("VmHWM") - held;
}
