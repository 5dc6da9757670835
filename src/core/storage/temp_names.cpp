#include "core/storage/temp_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace tempnames {
namespace {

// A 32-bit number in base 36 takes at most 7 digits; the archive library's suffix is six.
const QRegularExpression& form()
{
    static const QRegularExpression re(QStringLiteral("^(.+)\\.~tmp-[0-9a-z]{1,7}(\\.[0-9a-z]{6})?$"));
    return re;
}

}  // namespace

QByteArray beside(const QByteArray& target)
{
    return target + QByteArray(Marker.data(), Marker.size())
        + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

bool isOurs(const QString& fileName)
{
    return form().match(fileName).hasMatch();
}

QString targetOf(const QString& fileName)
{
    const QRegularExpressionMatch m = form().match(fileName);
    return m.hasMatch() && m.capturedLength(2) == 0 ? m.captured(1) : QString();
}

bool isStagingFolder(const QString& folder, const QString& dataFolder)
{
    const QFileInfo staging(folder);
    if (!staging.isDir() || staging.isSymLink())
        return false;
    // Beside the data folder as named, or beside the folder it links to (on that folder's disk).
    const auto besideOf = [&staging](const QFileInfo& data) {
        return !data.fileName().isEmpty() && targetOf(staging.fileName()) == data.fileName()
            && staging.absolutePath() == data.absolutePath();
    };
    const QString real = QFileInfo(dataFolder).canonicalFilePath();
    return besideOf(QFileInfo(dataFolder)) || (!real.isEmpty() && besideOf(QFileInfo(real)));
}

int sweep(const QString& folder, const QStringList& spared)
{
    int removed = 0;
    const QDir dir(folder);
    const auto entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!isOurs(entry.fileName()) || spared.contains(QDir::cleanPath(entry.absoluteFilePath())))
            continue;
        const bool gone = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                               : QFile::remove(entry.filePath());
        removed += gone ? 1 : 0;
    }
    return removed;
}

}  // namespace tempnames
