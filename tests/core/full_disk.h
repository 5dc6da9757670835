#pragma once
// A program folder ("Baza", "Temp", "REPORT") on a 1 MB file system of its own that a test fills
// up: a real full disk. Mounting it needs the right to mount; where that is missing,
// unavailable() says why and the test skips.

#include "core/storage/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class FullDisk {
public:
    FullDisk()
    {
        if (::mount("tmpfs", point().constData(), "tmpfs", 0, "size=1m") != 0) {
            unavailable_ = QStringLiteral("a 1 MB tmpfs cannot be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
        QDir root(dir_.path());
        for (const char* folder : {"Baza", "Temp", "REPORT"})
            root.mkdir(QLatin1String(folder));
        programfolder::setRoot(dir_.path());
    }
    ~FullDisk()
    {
        if (filler_ >= 0)
            ::close(filler_);
        if (mounted_)
            ::umount2(point().constData(), MNT_DETACH);  // a test may still hold a file open there
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Empty when the file system is there; otherwise why it is not.
    const QString& unavailable() const { return unavailable_; }

    // Takes every free block but the given number.
    void leaveFreeBlocks(int blocks)
    {
        if (filler_ < 0)
            filler_ = ::open((point() + "/filler").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const char block[4096] = {};
        while (::write(filler_, block, sizeof block) > 0) {
        }
        const qint64 size = ::lseek(filler_, 0, SEEK_END);
        const qint64 shrunk = std::max<qint64>(0, (size / 4096 - blocks) * 4096);
        [[maybe_unused]] const int cut = ::ftruncate(filler_, shrunk);
        ::lseek(filler_, 0, SEEK_END);
    }
    qint64 freeBytes() const
    {
        struct statvfs st;
        return ::statvfs(point().constData(), &st) == 0 ? qint64(st.f_bavail) * qint64(st.f_frsize) : -1;
    }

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
    QByteArray point() const { return QFile::encodeName(dir_.path()); }

    QTemporaryDir dir_;
    bool mounted_ = false;
    int filler_ = -1;
    QString unavailable_;
};
