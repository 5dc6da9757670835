#pragma once
// Reads that fail as a dying disk fails them. The reads of one file stopped at byte `stop`: by a
// bad sector there (EIO, what came before it arrives), or by the file shortened to `stop`
// underneath the first read that passes it. What a rewrite, a scan or a key set must take for an
// error, never for the file's end.

#include "core/storage/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>

inline void stopReadsAt(const QString& file, qint64 stop, bool badSector)
{
    const QString path = QFileInfo(file).canonicalFilePath();
    auto shortened = std::make_shared<std::atomic<bool>>(false);
    fileio::setReadFaultHook([=](const QString& read, qint64 offset, qint64 size) -> std::optional<fileio::Fault> {
        if (read != path || offset + size <= stop)
            return std::nullopt;
        if (badSector)
            return fileio::Fault{std::max<qint64>(0, stop - offset), EIO};
        if (!shortened->exchange(true)) {
            EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), stop), 0);
        }
        return std::nullopt;
    });
}

// The next read of `file` fails with a device error, once: a bad sector that a retry reads.
inline void failNextRead(const QString& file)
{
    const QString path = QFileInfo(file).canonicalFilePath();
    auto failed = std::make_shared<std::atomic<bool>>(false);
    fileio::setReadFaultHook([=](const QString& read, qint64, qint64) -> std::optional<fileio::Fault> {
        if (read != path || failed->exchange(true))
            return std::nullopt;
        return fileio::Fault{0, EIO};
    });
}
