#pragma once
// One directory file (employees or correspondents, see directory_kind.h) and what its window does
// with it: the grid rows, the name lists, codes, the match of an opener's card, the save, the
// deletion, the sort and the export. Records are handled as bytes through the kind's fields, so
// both directories share every line of this.
//
// The window binds its card to the entry it shows by index and code (DirectoryBinding); every
// change of the file takes the binding and gives back where that entry (or the one shown in its
// place) now stands, so a save never lands on another entry.

#include "core/directories/directory_kind.h"
#include "core/storage/record_file.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The card as its controls hold it: control objectName -> text (KodF apart).
using DirectoryCard = QHash<QString, QString>;

struct DirectoryBinding {
    int index;          // file position of the entry
    std::int32_t code;  // its Kod, checked before every write
    bool operator==(const DirectoryBinding&) const = default;
};

namespace directory {

// Reading entries held in memory (RecordFile::readAll).
int count(const DirectoryKind& kind, const QByteArray& all);
std::int32_t codeAt(const DirectoryKind& kind, const QByteArray& all, int index);
QString textAt(const DirectoryKind& kind, const QByteArray& all, int index, const QString& control);
DirectoryCard cardAt(const DirectoryKind& kind, const QByteArray& all, int index);
// Grid row of an entry: code, name, the kind's columns 2 and 3.
QStringList gridRow(const DirectoryKind& kind, const QByteArray& all, int index);
std::vector<QStringList> gridRows(const DirectoryKind& kind, const QByteArray& all);
// Every entry's name, in file order.
QStringList names(const DirectoryKind& kind, const QByteArray& all);
// The name list handed to the card windows: every distinct trimmed name of the entries' names (in
// file order), in their order, empty names left out.
QStringList pushedNames(const QStringList& names);
// The entries whose trimmed names make that list: each name's first entry, in file order.
std::vector<int> pushedEntries(const QStringList& names);

// The code of a new entry: the largest code + 1, 1 for an empty directory.
std::int32_t nextCode(const DirectoryKind& kind, const QByteArray& all);
// The first entry with the code; -1 when none.
int indexOfCode(const DirectoryKind& kind, const QByteArray& all, std::int32_t code);
// The entry a card window's look-up (or the directory's insert) found, as it was then: its name
// and second key (a correspondent's organisation). The code found is the window's nKod.
struct FoundEntry {
    QString name;
    QString second;
};
// The entry a card window's remembered code leads to: the entry of that code while its name and
// second key still equal the found ones after trimming; else, since a sort or a deletion
// renumbers the directory, the first entry whose do. Never an entry that only begins like the
// name typed. -1 when none: the entry is gone or changed.
int entryForCard(const DirectoryKind& kind, const QByteArray& all, std::int32_t code, const FoundEntry& found);
// Where a bound entry stands now: at its index if the code is still there, else the first entry
// with its code; nothing when it is gone.
std::optional<int> locate(const DirectoryKind& kind, const QByteArray& all, const DirectoryBinding& binding);
// The same read from the file: the bound record alone while the entry stands at its index, else a
// scan in blocks; a read error is an IoError. `record`, when given, receives the entry's bytes.
std::optional<int> locate(const DirectoryKind& kind, const RecordFile& file, const DirectoryBinding& binding,
                          QByteArray* record = nullptr);
// The entry an opener's pre-filled card names: name and second key equal after trimming, letter
// case counting; of several, the last. -1 when none.
int matchOpener(const DirectoryKind& kind, const QByteArray& all, const QString& name, const QString& second);
// The same read from the file in blocks (the whole file is never in memory); a read error is an
// IoError.
int matchOpener(const DirectoryKind& kind, const RecordFile& file, const QString& name, const QString& second);

// The card's texts put into a record: each cut to its field's length, untrimmed. Every other
// byte comes from `base` (a stored entry keeps its creation stamp and unused bytes).
QByteArray withCard(const DirectoryKind& kind, QByteArray base, const DirectoryCard& card);

// Appends the card as a new entry under `code` (the directory's next code) with the creation
// stamp `now`. Like overwrite, a save: the entry is on disk when it returns.
DirectoryBinding append(const DirectoryKind& kind, RecordFile& file, const DirectoryCard& card, double now,
                        std::int32_t code);
// Overwrites the bound entry with the card, keeping its code, creation stamp and unused bytes.
// Reads only the bound record while the entry stands at its index; the whole file only when it
// moved. Nothing is written and nothing returned when the entry is gone.
std::optional<DirectoryBinding> overwrite(const DirectoryKind& kind, RecordFile& file,
                                          const DirectoryBinding& binding, const DirectoryCard& card);

// Deletes the bound entry only; the others keep their order and are numbered 1..n. The file
// streams into its replacement, which takes its place in one atomic step (core/storage/rebuild.h):
// a failure leaves every byte as it was; the scratch file is emptied. Returns where the entry
// stood, or nothing when it is gone (nothing changed).
std::optional<int> remove(const DirectoryKind& kind, RecordFile& file, RecordFile& scratch,
                          const DirectoryBinding& binding);

// The order of the sort by Trim(name) + " " + Trim(second) compared byte by byte (Windows-1251),
// with the tie rule of the selection sort the directory always used: order[newPosition] = old
// index.
std::vector<int> sortOrder(const DirectoryKind& kind, const QByteArray& all);
// Sorts the file, numbers the entries 1..n and replaces it in one atomic step. Returns the new
// position of every old index.
std::vector<int> sort(const DirectoryKind& kind, RecordFile& file);

// Lines of "L_Excel.txt": the heading, then code and the kind's export fields as stored, each
// followed by ";", every line cut to 250 characters.
QStringList exportLines(const DirectoryKind& kind, const QByteArray& all);

}  // namespace directory
