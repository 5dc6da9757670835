#pragma once
// The intent record's bytes on disk and the prints it keeps of the files it names, shared by the
// files of the record (intent.cpp: its proof and its journal; intent_ownership.cpp: what it owns).
// Not for commands: they go through core/storage/intent.h.

#include "core/storage/errors.h"
#include "core/storage/intent.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace intent::format {

inline const QString Operation = QStringLiteral("запись журнала команды");
// The record's name in the program folder.
inline const QString Name = QStringLiteral("Tamrex.jrn");

QString dataFolder();
QString native(const QString& file);

// What a reboot keeps of a file on every file system: its length and checksums of its first and
// last bytes before that length.
struct Print {
    qint64 length = 0;
    QByteArray head;
    QByteArray tail;
    bool operator==(const Print&) const = default;
    QString text() const { return QStringLiteral("%1 %2 %3").arg(length).arg(QString::fromLatin1(head), QString::fromLatin1(tail)); }
};

// The print of the file's first `length` bytes (-1: all of it); nothing when it is no file or
// shorter than that. A read that fails, or ends before the length the file's size promises, is an
// IoError naming the file: an unreadable file is not another file.
std::optional<Print> printOf(const QString& path, qint64 length = -1);

// The name of a record file lying straight in the data folder, whether the file is there or not:
// a ".dat" name, in any letter case.
bool inDataFolder(const QString& path);
// A record file of the data folder that is there: a file of such a name (or one such a name links to).
bool isRecordFile(const QString& path);

// What the pending name stands beside: the file its rename replaces, or the staging folder it
// lies in. Empty when it is of neither form.
QString baseOf(const QString& pending, bool* staged);

// What the record says of the files as they were: the data folder it was written for, each
// append's print before it, whether the pending file had been made, the print of the file it
// replaces, and, once sealed, the pending file's own final print.
struct Proof {
    QString data;
    std::vector<Print> appends;  // in the order of record.appends
    std::vector<std::optional<Print>> found;  // in the order of record.found; nothing: absent
    bool seen = false;
    std::optional<Print> target;
    std::optional<Print> sealed;
};

// The record cannot be written: a file it names is not there.
IoError missing(const QString& file);

// The record's bytes, its checksum last (IoError when a file it names is missing or cannot be read).
QByteArray serialised(const Record& record, const std::optional<Print>& sealed);

// The record and what it says of the files; the reason when it cannot be read as one.
struct Parsed {
    Record record;
    Proof proof;
    QString failure;
};
Parsed parsed(const QByteArray& bytes);

}  // namespace intent::format
