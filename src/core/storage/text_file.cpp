#include "core/storage/text_file.h"

#include "core/storage/atomic_file.h"
#include "core/text/cp1251.h"
#include "core/storage/errors.h"

#include <QFile>

namespace textfile {

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(path, QStringLiteral("чтение"), file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(path, QStringLiteral("чтение"), file.errorString());

    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << cp1251::decode(bytes.constData() + start, i - start);
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << cp1251::decode(bytes.constData() + start, n - start);
    return lines;
}

void writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += cp1251::encode(line);
        bytes += "\r\n";
    }
    atomicfile::replace(path, bytes, QStringLiteral("запись"));
}

}  // namespace textfile
