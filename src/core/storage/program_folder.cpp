#include "core/storage/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace programfolder {

namespace {

QString& rootPath()
{
    static QString path;
    return path;
}

// The entry of a folder whose name equals `name` without regard to letter case; empty when none.
// An exact spelling wins; among several spellings the first in name order does.
QString matchEntry(const QString& folder, const QString& name)
{
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

bool startsWithInstallFolder(const QString& name)
{
    static const QString prefix = QStringLiteral("c:/tamrex");
    return name.startsWith(prefix, Qt::CaseInsensitive)
           && (name.size() == prefix.size() || name.at(prefix.size()) == QLatin1Char('/'));
}

}  // namespace

void setRoot(const QString& absolutePath)
{
    rootPath() = QDir::cleanPath(QDir(absolutePath).absolutePath());
}

const QString& root()
{
    if (rootPath().isEmpty())
        setRoot(QDir::currentPath());
    return rootPath();
}

QString resolve(const QString& name)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (startsWithInstallFolder(relative))
        relative = relative.mid(9);
    else if (QDir::isAbsolutePath(relative))
        return QDir::cleanPath(relative);  // a path chosen in a file dialog is already real

    QString path = root();
    bool folderExists = true;
    const QStringList parts = QDir::cleanPath(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            path = QFileInfo(path).path();
            folderExists = QFileInfo(path).isDir();
            continue;
        }
        QString entry = part;
        if (folderExists && !QFileInfo::exists(QDir(path).filePath(part))) {
            entry = matchEntry(path, part);
            if (entry.isEmpty()) {
                entry = part;  // not there yet: a new file gets the program's spelling
                folderExists = false;
            }
        }
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        path += entry;
        if (folderExists)
            folderExists = QFileInfo(path).isDir();
    }
    return path;
}

}  // namespace programfolder
