#include "core/documents/workbook_prints.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include <optional>

namespace workbookprints {

namespace {

struct Print {
    QString name;
    qint64 length = 0;
    QByteArray checksum;  // hex
};

QByteArray lineOf(const Print& p)
{
    return p.name.toUtf8() + ';' + QByteArray::number(p.length) + ';' + p.checksum + '\n';
}

bool isWorkbookName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("\\AKniga[1-9][0-9]*\\.xlsx\\z"));
    return form.match(name).hasMatch();
}

// The lines of the record that make a print of a workbook in its own folder; others are skipped.
QList<Print> readRecord(const QString& path)
{
    QList<Print> prints;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return prints;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() != 3)
            continue;
        const QString name = QString::fromUtf8(fields[0]);
        bool number = false;
        const qint64 length = fields[1].toLongLong(&number);
        if (!isWorkbookName(name) || !number || fields[2].isEmpty())
            continue;
        prints.append({name, length, fields[2]});
    }
    return prints;
}

// The file's name, length and SHA-256 of every byte as it is now; none when it cannot be read.
std::optional<Print> wholeFileHashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return Print{QFileInfo(path).fileName(), file.size(), hash.result().toHex()};
}

}  // namespace

QString workbookName(int n)
{
    return QStringLiteral("Kniga%1.xlsx").arg(n);
}

void record(const QString& path)
{
    const std::optional<Print> print = wholeFileHashOf(path);
    if (!print)
        throw IoError(path, QStringLiteral("чтение"));
    const QString recordPath = QFileInfo(path).dir().filePath(RecordName);
    QByteArray lines;
    for (const Print& p : readRecord(recordPath))
        if (p.name != print->name)
            lines += lineOf(p);
    lines += lineOf(*print);
    atomicfile::replace(recordPath, lines, QStringLiteral("запись"));
}

int sweep(const QString& folder)
{
    const QDir dir(folder);
    const QString recordPath = dir.filePath(RecordName);
    if (!QFileInfo::exists(recordPath))
        return 0;
    int removed = 0;
    QByteArray kept;
    for (const Print& p : readRecord(recordPath)) {
        const QString path = dir.filePath(p.name);
        const QFileInfo info(path);
        if (!info.exists())
            continue;
        // The length first: a workbook saved with edits is seldom as long as it was written.
        const bool unchanged = info.isFile() && !info.isSymLink() && info.size() == p.length;
        if (unchanged) {
            const std::optional<Print> now = wholeFileHashOf(path);
            if (now && now->checksum == p.checksum && QFile::remove(path)) {
                ++removed;
                continue;
            }
        }
        kept += lineOf(p);
    }
    try {
        if (kept.isEmpty())
            QFile::remove(recordPath);
        else
            atomicfile::replace(recordPath, kept, QStringLiteral("запись"));
    } catch (const IoError&) {
        // The record keeps its lines; those of the workbooks removed match nothing any more.
    }
    return removed;
}

}  // namespace workbookprints
