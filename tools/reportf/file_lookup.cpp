/*
 * Resolves a file name inside a folder: the exact path first, then a match ignoring letter case
 * among the files of its folder, else the path as given.
 */
#include "reportf/file_lookup.h"

#include <QFileInfo>

namespace reportf {

QString locate(const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo wanted(path);
    const QDir parent = wanted.dir();
    // Only the last part of the name is compared; if the folder part differs in case, the list is
    // empty and the path comes back unchanged.
    for (const QString& entry : parent.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return parent.filePath(entry);
    }
    return path;
}

}  // namespace reportf
