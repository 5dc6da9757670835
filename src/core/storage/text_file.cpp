/*
 * Reads and writes the program's line-based text files: readBytes loads a whole file, lines splits
 * decoded text at any line end, readLines decodes Windows-1251 and then splits, and writeLines
 * encodes each line, ends it with CR LF and hands the bytes to atomicfile::replace.
 */
#include "core/storage/text_file.h"

#include "core/storage/atomic_file.h"
#include "core/text/cp1251.h"
#include "core/storage/errors.h"

#include <QFile>

namespace textfile {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(path, QStringLiteral("чтение"), file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll reports no failure of its own, so the device error is checked after it, and a read
    // that stops part way throws instead of returning part of the file.
    if (file.error() != QFileDevice::NoError)
        throw IoError(path, QStringLiteral("чтение"), file.errorString());
    return bytes;
}

QStringList lines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Lone CR, LF and CR LF each close a line, so "a\n\nb" gives "a", "", "b", and an empty text
    // gives no lines.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QStringList readLines(const QString& path) { return lines(cp1251::decode(readBytes(path))); }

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
