#include "core/storage/temp_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tempnames {

QByteArray beside(const QByteArray& target)
{
    return target + QByteArray(Marker.data(), Marker.size())
        + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

bool isOurs(const QString& fileName)
{
    return fileName.contains(Marker);
}

int sweep(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    const auto entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!isOurs(entry.fileName()))
            continue;
        const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                               : QFile::remove(entry.filePath());
        removed += gone ? 1 : 0;
    }
    return removed;
}

}  // namespace tempnames
