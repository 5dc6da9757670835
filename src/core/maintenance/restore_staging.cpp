/*
 * Creates, empties, removes and sets aside a restore's staging folder. The destructor runs empty
 * and then drop, unless the folder was never made, was kept, or is named by a record that still
 * stands. Empty reaches a crash point after each file it removes.
 */
#include "core/maintenance/restore_staging.h"

#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace backup {

void Staging::make()
{
    const QDir root(QFileInfo(path_).absolutePath());
    if (!root.mkdir(QFileInfo(path_).fileName()))
        throw IoError(path_, QStringLiteral("создание папки"), fileio::reason(errno));
    // Set before the subfolders are made, so a failure making "new" or "old" still lets the
    // destructor remove the folder.
    made_ = true;
    if (!QDir(path_).mkdir(QStringLiteral("new")) || !QDir(path_).mkdir(QStringLiteral("old")))
        throw IoError(path_, QStringLiteral("создание папки"), fileio::reason(errno));
    fileio::syncFolder(root.path());
}

Staging::~Staging()
{
    // A record whose removal failed still names the folder: the next start needs it as it is.
    if (!made_ || kept_ || (named_ && intent::stands()))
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
    // rmdir succeeds only on an empty "old"; "new" stays because the record names it.
    QDir(path).rmdir(QStringLiteral("old"));
}

void Staging::drop(const QString& path)
{
    QDir(path).removeRecursively();
}

QString Staging::setAside(const QString& folder, const QString& staging, const QString& dataFolder,
                          const QString& suffix)
{
    const QString stem = QFileInfo(staging).absolutePath() + QLatin1Char('/') + QFileInfo(dataFolder).fileName() + suffix;
    QString aside = stem;
    // Tries the stem, then stem-2, stem-3 and so on; a symlink counts as taken even when its
    // target is gone.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = stem + QStringLiteral("-%1").arg(n);
    if (std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(aside).constData()) != 0)
        return folder;
    fileio::syncFolder(QFileInfo(aside).absolutePath());
    return aside;
}

}  // namespace backup
