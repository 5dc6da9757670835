#pragma once
// What the system itself takes to copy or read a file, measured beside a command so that both
// meet the same machine: the kernel's copy (copy_file_range), `cp` and `dd bs=4M` into a new file
// beside the target, each put on disk, renamed over the target and the folder put on disk, as an
// atomic replacement must be; `cat` to /dev/null and a read in 4 MB blocks. Each run reports its
// time, the bytes it read and wrote (/proc/self/io, which takes in a child's once it is reaped) and
// its peak resident memory (the larger of this process's and the child's).

#include "process_memory.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace systemfloors {

struct Run {
    double ms = 0;
    double read = 0;     // bytes
    double written = 0;  // bytes
    double peakMB = 0;
};

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] inline void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

inline int openOrFail(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(QStringLiteral("cannot open ") + path);
    return fd;
}

// The new file renamed over `to`, then the folder put on disk when `sync` (the new file itself is
// put on disk before, by the caller).
inline void renameOver(const QString& from, const QString& to, bool sync)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        fail(QStringLiteral("cannot rename over ") + to);
    if (!sync)
        return;
    const int folder = openOrFail(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    if (!synced)
        fail(QStringLiteral("cannot sync the folder of ") + to);
}

inline void syncFile(const QString& path)
{
    const int fd = openOrFail(path, O_WRONLY);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced)
        fail(QStringLiteral("cannot sync ") + path);
}

// Runs a program to its end, its output to /dev/null; its peak memory goes into `run` (its bytes
// count in this process's /proc/self/io once it is reaped).
inline void runChild(const std::vector<std::string>& argv, Run& run)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        fail(QStringLiteral("cannot start ") + QString::fromStdString(argv[0]));
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.peakMB = std::max(run.peakMB, double(usage.ru_maxrss) / 1024);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(QString::fromStdString(argv[0]) + QStringLiteral(" failed"));
}

// Runs `work` in this process, with its bytes from /proc/self/io and its peak memory.
template <class Work>
Run measured(Work work)
{
    Run run;
    resetPeak();
    run.read = -ioBytes("rchar");
    run.written = -ioBytes("wchar");
    const auto start = Clock::now();
    work(run);
    run.ms = msSince(start);
    run.read += ioBytes("rchar");
    run.written += ioBytes("wchar");
    run.peakMB = std::max(run.peakMB, statusMegabytes("VmHWM"));
    return run;
}

// The first `bytes` of `from` copied by the kernel into `to`'s place; put on disk when `sync`.
inline void kernelCopy(const QString& from, qint64 bytes, const QString& to, bool sync)
{
    const QString part = to + QStringLiteral(".floor");
    const int in = openOrFail(from, O_RDONLY);
    const int out = openOrFail(part, O_WRONLY | O_CREAT | O_TRUNC);
    for (qint64 left = bytes; left > 0;) {
        const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (moved <= 0)
            fail(QStringLiteral("the kernel's copy failed: ") + QString::fromLocal8Bit(strerror(errno)));
        left -= moved;
    }
    const bool written = (!sync || ::fsync(out) == 0) && ::close(out) == 0;
    ::close(in);
    if (!written)
        fail(QStringLiteral("cannot sync ") + part);
    renameOver(part, to, sync);
}

enum class Copier { Kernel, Cp, Dd };

inline const char* nameOf(Copier c)
{
    switch (c) {
    case Copier::Kernel: return "copy_file_range";
    case Copier::Cp: return "cp";
    case Copier::Dd: return "dd bs=4M";
    }
    return "";
}

// The whole of `from` copied into a new file beside `to`, put on disk, renamed over `to`, the
// folder put on disk.
inline Run copyOver(Copier copier, const QString& from, const QString& to)
{
    return measured([&](Run& run) {
        if (copier == Copier::Kernel) {
            kernelCopy(from, QFileInfo(from).size(), to, true);
            return;
        }
        const QString part = to + QStringLiteral(".floor");
        const std::string source = QFile::encodeName(from).toStdString();
        const std::string target = QFile::encodeName(part).toStdString();
        if (copier == Copier::Cp)
            runChild({"cp", source, target}, run);
        else
            runChild({"dd", "if=" + source, "of=" + target, "bs=4M", "status=none"}, run);
        syncFile(part);
        renameOver(part, to, true);
    });
}

// `cat` of the file to /dev/null.
inline Run catRead(const QString& path)
{
    return measured([&](Run& run) { runChild({"cat", QFile::encodeName(path).toStdString()}, run); });
}

// The file read through in 4 MB blocks, as a scan reads it.
inline Run streamingRead(const QString& path)
{
    return measured([&](Run&) {
        const int fd = openOrFail(path, O_RDONLY);
        QByteArray block(4 << 20, Qt::Uninitialized);
        std::int64_t sum = 0;
        for (ssize_t got; (got = ::read(fd, block.data(), size_t(block.size()))) > 0;)
            sum += block[qsizetype(got) - 1];
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    });
}

// `bytes` of `from` written by the kernel into a new file renamed over `to`, left to the system
// to put on disk when it will (a scratch file's write).
inline Run unsyncedWrite(const QString& from, qint64 bytes, const QString& to)
{
    return measured([&](Run&) { kernelCopy(from, bytes, to, false); });
}

// One record of `bytes` written at `at` through the open handle `fd` and put on disk by
// fdatasync before it returns, as a save puts its record: the floor of a save, in ms.
inline double syncedRecordWrite(int fd, qint64 at, qint64 bytes)
{
    const std::vector<char> record(std::size_t(bytes), '\x5a');
    const auto start = Clock::now();
    if (::pwrite(fd, record.data(), record.size(), at) != ssize_t(bytes) || ::fdatasync(fd) != 0)
        fail(QStringLiteral("cannot write and sync a record: ") + QString::fromLocal8Bit(strerror(errno)));
    return msSince(start);
}

// The processor time this thread has used, in ms: system time (a write's and a sync's) included.
inline double threadCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The middle of the values (of an even count, the mean of the two middle ones); 0 for none.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Two runs one after the other, as one.
inline Run sum(const Run& a, const Run& b)
{
    return {a.ms + b.ms, a.read + b.read, a.written + b.written, std::max(a.peakMB, b.peakMB)};
}

}  // namespace systemfloors
