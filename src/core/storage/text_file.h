#pragma once
// The program's text files (settings, pick lists, data files for reports): Windows-1251, CR LF.

#include <QString>
#include <QStringList>

namespace textfile {

// The bytes of a file. IoError when the file is missing or cannot be read.
QByteArray readBytes(const QString& path);

// The lines of a text. A line ends at CR LF, LF or a lone CR; a line end after the last line adds
// no empty line ("a\r\nb\r\n" and "a\r\nb" are both two lines).
QStringList lines(const QString& text);

// The lines of a Windows-1251 file. IoError when the file is missing or cannot be read.
QStringList readLines(const QString& path);

// Writes every line followed by CR LF, all or nothing: the content goes to a temporary file in
// the same folder that replaces the target only when complete. IoError on failure, the old
// content then stays.
void writeLines(const QString& path, const QStringList& lines);

}  // namespace textfile
