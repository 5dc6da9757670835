/*
 * Makes and recognises the program's temporary names and removes what is left of them. beside
 * builds a name, and pattern() reads one back, with an optional library suffix, for isOurs and
 * targetOf. Staging folders are looked for in up to three places taken from the data folder's name
 * and its canonical path. sweep and sweepStaging remove each match that lies outside every path in
 * `spare`.
 */
#include "core/storage/temp_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sys/stat.h>

namespace tempnames {
namespace {

// Twelve base-36 digits take 62 random bits; the archive library's suffix is six.
constexpr int kDigits = 12;

const QRegularExpression& pattern()
{
    // Anchored at the very end: "$" would also match before a final line break.
    static const QRegularExpression re(QStringLiteral("\\A(.+)\\.~tmp-[0-9a-z]{12}~(\\.[0-9a-z]{6})?\\z"));
    return re;
}

QString realOf(const QString& folder)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    // A missing folder has no canonical path, so its cleaned absolute path is used.
    return real.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : real;
}

// Another file system is mounted on the folder: its parent lies on another disk.
bool isMountPoint(const QString& folder)
{
    struct stat self;
    struct stat parent;
    return ::stat(QFile::encodeName(folder).constData(), &self) == 0
        && ::stat(QFile::encodeName(folder + QStringLiteral("/..")).constData(), &parent) == 0
        && (self.st_dev != parent.st_dev || self.st_ino == parent.st_ino);
}

// `path`, or a folder holding it, is among the paths the start keeps.
bool spared(const QFileInfo& path, const QStringList& spare)
{
    const QString at = QDir::cleanPath(path.absoluteFilePath());
    for (const QString& kept : spare) {
        const QString k = QDir::cleanPath(QFileInfo(kept).absoluteFilePath());
        // A spared path inside the candidate spares the candidate too. The added slash keeps
        // "/d/ab" from counting as inside "/d/a".
        if (k == at || k.startsWith(at + QLatin1Char('/')))
            return true;
    }
    return false;
}

QFileInfoList entriesOf(const QString& folder)
{
    // Hidden and system entries are listed too, so names starting with a dot are found.
    return QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

}  // namespace

QByteArray beside(const QByteArray& target)
{
    quint64 random = QRandomGenerator::global()->generate64();
    QByteArray digits(kDigits, '0');
    // Digits are filled from the end: random 37 gives "…011", since 37 % 36 is 1, then 1 % 36 is
    // 1, then zeros.
    for (int i = kDigits; i-- > 0; random /= 36)
        digits[i] = "0123456789abcdefghijklmnopqrstuvwxyz"[random % 36];
    return target + QByteArray(Marker.data(), Marker.size()) + digits + '~';
}

bool isOurs(const QString& fileName, Form form)
{
    const QRegularExpressionMatch m = pattern().match(fileName);
    // A suffixed name is ours only in the form that allows it.
    return m.hasMatch() && (m.capturedLength(2) == 0 || form == Form::WithLibrarySuffix);
}

QString targetOf(const QString& fileName)
{
    const QRegularExpressionMatch m = pattern().match(fileName);
    // A name with the library's suffix yields no target.
    return m.hasMatch() && m.capturedLength(2) == 0 ? m.captured(1) : QString();
}

QString stagingFolderFor(const QString& dataFolder)
{
    const QString real = realOf(dataFolder);
    const QByteArray name = QFile::encodeName(QFileInfo(real).fileName());
    // At a mount point the folder is made inside, under the folder's own name plus the temporary
    // form. Otherwise the whole real path takes the form, so "/data" becomes "/data.~tmp-…~"
    // beside it.
    return isMountPoint(real) ? real + QLatin1Char('/') + QFile::decodeName(beside(name))
                              : QFile::decodeName(beside(QFile::encodeName(real)));
}

bool isStagingFolder(const QString& folder, const QString& dataFolder)
{
    const QFileInfo staging(folder);
    // A link is never taken for a staging folder, so a sweep never removes through one.
    if (!staging.isDir() || staging.isSymLink())
        return false;
    const QString target = targetOf(staging.fileName());
    const QString at = staging.absolutePath();
    // Beside the data folder as named or beside the folder it links to, or inside the latter.
    const QFileInfo named(QDir::cleanPath(QDir(dataFolder).absolutePath()));
    const QFileInfo real(realOf(dataFolder));
    return !target.isEmpty()
        && ((target == named.fileName() && at == named.absolutePath())
            || (target == real.fileName() && (at == real.absolutePath() || at == real.absoluteFilePath())));
}

QStringList temporaryFiles(const QString& folder, Form form)
{
    QStringList files;
    for (const QFileInfo& entry : entriesOf(folder))
        if (!(entry.isDir() && !entry.isSymLink()) && isOurs(entry.fileName(), form))
            files << QDir::cleanPath(entry.absoluteFilePath());
    return files;
}

QStringList stagingFolders(const QString& dataFolder)
{
    // Beside the data folder as named, beside the folder it links to, inside that folder.
    const QFileInfo real(realOf(dataFolder));
    QStringList places{QFileInfo(QDir::cleanPath(QDir(dataFolder).absolutePath())).absolutePath(), real.absolutePath(),
                       real.absoluteFilePath()};
    // For a data folder that is no link, the first two places are the same and are searched once.
    places.removeDuplicates();
    QStringList folders;
    for (const QString& place : places)
        for (const QFileInfo& entry : entriesOf(place))
            if (isStagingFolder(entry.filePath(), dataFolder))
                folders << QDir::cleanPath(entry.absoluteFilePath());
    return folders;
}

int sweep(const QString& folder, const QStringList& spare, Form form)
{
    int removed = 0;
    for (const QString& file : temporaryFiles(folder, form))
        if (!spared(QFileInfo(file), spare))
            removed += QFile::remove(file) ? 1 : 0;
    return removed;
}

int sweepStaging(const QString& dataFolder, const QStringList& spare)
{
    int removed = 0;
    for (const QString& staging : stagingFolders(dataFolder))
        if (!spared(QFileInfo(staging), spare))
            removed += QDir(staging).removeRecursively() ? 1 : 0;
    return removed;
}

}  // namespace tempnames
