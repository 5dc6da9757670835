#include "core/maintenance/restore_staging.h"

#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/temp_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace backup {

Staging::Staging(const QString& dataFolder) : path_(QFile::decodeName(tempnames::beside(QFile::encodeName(dataFolder))))
{
    const QDir root(QFileInfo(path_).absolutePath());
    if (!root.mkdir(QFileInfo(path_).fileName()))
        throw IoError(path_, QStringLiteral("создание папки"), fileio::reason(errno));
    if (!QDir(path_).mkdir(QStringLiteral("new")) || !QDir(path_).mkdir(QStringLiteral("old"))) {
        const int error = errno;
        QDir(path_).removeRecursively();
        throw IoError(path_, QStringLiteral("создание папки"), fileio::reason(error));
    }
}

Staging::~Staging()
{
    if (kept_)
        return;
    empty(path_);
    drop(path_);
}

void Staging::empty(const QString& path)
{
    for (const QString& sub : {QStringLiteral("new"), QStringLiteral("old")}) {
        const QDir dir(path + QLatin1Char('/') + sub);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            QFile::remove(dir.filePath(name));
            crashpoint::reach(StagingFileRemoved);
        }
    }
    QDir(path).rmdir(QStringLiteral("old"));
}

void Staging::drop(const QString& path)
{
    QDir(path).removeRecursively();
}

}  // namespace backup
