#pragma once
// The names of a directory file, kept in memory and current through the file's change reports:
// every entry's name in file order, from which the name lists of the card windows and of the
// directory's own name box are made, and an index of the trimmed names by which the look-up
// while a name is typed finds its entry without reading every name. Built by one scan of the
// file when first asked (the directory window asks whenever it fills its grid); a written entry
// changes its one name, appended entries add theirs, and anything else (a rebuild, a
// replacement, emptying, reopening) builds them again when next asked.

#include "core/directories/directory_kind.h"
#include "core/storage/record_file.h"
#include "core/text/prefix_index.h"

#include <QStringList>

class DirectoryNames {
public:
    DirectoryNames(RecordFile& file, const DirectoryKind& kind);
    ~DirectoryNames();
    DirectoryNames(const DirectoryNames&) = delete;
    DirectoryNames& operator=(const DirectoryNames&) = delete;

    // Reads and indexes the names now, unless they are current.
    void build();
    // Every entry's name as stored (not trimmed), in file order. Copies share it.
    const QStringList& names();
    // The first entry, in file order among the first `entries` (every entry when negative), whose
    // name with blanks removed at both ends begins with the typed text with blanks removed, letter
    // case counting; -1 for none and for an empty text.
    int lookUp(const QString& typed, int entries = -1);

private:
    void fileChanged(const RecordFile::Change& change);
    QString nameOf(const char* record) const;

    RecordFile& file_;
    const DirectoryField& field_;
    int listener_;
    bool built_ = false;
    QStringList names_;
    PrefixIndex trimmed_;  // the trimmed names
};

namespace directorynames {
// The names of the program's two directory files, UnitGlo::FSotrKod and UnitGlo::FFirmKod.
DirectoryNames& employees();
DirectoryNames& correspondents();
}  // namespace directorynames
