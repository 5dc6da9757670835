#include "core/maintenance/restore_staging.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/temp_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace backup {

Staging::Staging(const QString& dataFolder) : path_(QFile::decodeName(tempnames::beside(QFile::encodeName(dataFolder))))
{
    const QDir root(QFileInfo(path_).absolutePath());
    if (!root.mkdir(QFileInfo(path_).fileName()))
        throw IoError(path_, QStringLiteral("создание папки"), fileio::reason(errno));
    if (!QDir(path_).mkdir(QStringLiteral("part")) || !QDir(path_).mkdir(QStringLiteral("old"))) {
        const int error = errno;
        QDir(path_).removeRecursively();
        throw IoError(path_, QStringLiteral("создание папки"), fileio::reason(error));
    }
}

Staging::~Staging()
{
    QDir(path_).removeRecursively();
}

bool moveFile(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace backup
