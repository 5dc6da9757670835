#pragma once
// A program folder on a 1 MB file system of its own that a test fills up: a real full disk.
// Mounting needs the right to mount; where that is missing, unavailable() says why and the test
// skips.

#include "temp_program_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class FullDisk {
public:
    FullDisk()
    {
        if (::mount("tmpfs", point().constData(), "tmpfs", 0, "size=1m") != 0) {
            unavailable_ = QStringLiteral("a 1 MB tmpfs cannot be mounted here (%1)")
                               .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
        folder_.emplace(dir_.path());
    }
    ~FullDisk()
    {
        folder_.reset();
        if (filler_ >= 0)
            ::close(filler_);
        if (mounted_)
            ::umount2(point().constData(), MNT_DETACH);  // a test may still hold a file open there
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Empty when the file system is there; otherwise why it is not.
    const QString& unavailable() const { return unavailable_; }
    // The program folder on it (the program's root once the disk is there).
    const TempProgramFolder& folder() const { return *folder_; }

    // Takes every free block of 4096 bytes but the given number.
    void leaveFreeBlocks(int blocks)
    {
        if (filler_ < 0)
            filler_ = ::open((point() + "/filler").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const char block[4096] = {};
        while (::write(filler_, block, sizeof block) > 0) {
        }
        const qint64 size = ::lseek(filler_, 0, SEEK_END);
        [[maybe_unused]] const int cut = ::ftruncate(filler_, std::max<qint64>(0, (size / 4096 - blocks) * 4096));
        ::lseek(filler_, 0, SEEK_END);
    }

private:
    QByteArray point() const { return QFile::encodeName(dir_.path()); }

    QTemporaryDir dir_;
    std::optional<TempProgramFolder> folder_;
    bool mounted_ = false;
    int filler_ = -1;
    QString unavailable_;
};
