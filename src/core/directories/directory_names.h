#pragma once
// The names and codes of a directory file, kept in memory and current through the file's change
// reports: every entry's name and code in file order, the name list handed to the card windows
// after a save (every distinct trimmed name once, in the order of its first entry, empty names
// left out), and an index of the trimmed names by which the look-up while a name is typed finds
// its entry without reading every name. Built by one scan of the file when first asked (the
// directory window asks whenever it fills its grid); a written entry changes its one name and
// code, appended entries add theirs, a deletion (a streamed rewrite that takes one entry out)
// takes its name out and the codes as the rewrite wrote them, and anything else (a sort, a
// replacement, emptying, reopening) builds them again when next asked. A save therefore changes
// the handed list by its own name and never reads the file again.

#include "core/directories/directory_kind.h"
#include "core/storage/followed_keys.h"
#include "core/storage/record_file.h"
#include "core/text/prefix_index.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class DirectoryNames {
public:
    DirectoryNames(RecordFile& file, const DirectoryKind& kind);
    ~DirectoryNames();
    DirectoryNames(const DirectoryNames&) = delete;
    DirectoryNames& operator=(const DirectoryNames&) = delete;

    // Reads and indexes the names now, unless they are current. A read error is an IoError: the
    // names stay unbuilt, and the next call reads again.
    void build();
    // Every entry's name as stored (not trimmed), in file order. Copies share it; it is a copy of
    // its own, made when asked after a change, so that a write never copies the names a box holds.
    const QStringList& names();
    // The name of the entry at `index` (0 <= index < count).
    QString nameAt(int index);
    // The name list handed to the card windows, as directory::pushedNames makes it from names().
    const QStringList& pushed();
    // Grows by one with every edit of pushed(), and more when it is made anew.
    quint64 pushedVersion();
    // One edit of pushed(): a name taken out of it or put into it at a place.
    struct PushedEdit {
        bool inserted;
        int at;
        QString name;
    };
    // The edits that took pushed() from version `since` to now, in order; nothing when they are no
    // longer known (the list was made anew, or too many edits ago): a holder of a copy makes it anew.
    std::optional<std::vector<PushedEdit>> pushedEdits(quint64 since);
    // The first entry, in file order among the first `entries` (every entry when negative), whose
    // name with blanks removed at both ends begins with the typed text with blanks removed, letter
    // case counting; -1 for none and for an empty text.
    int lookUp(const QString& typed, int entries = -1);

    // The code of a new entry: the largest code + 1, 1 for an empty directory.
    std::int32_t nextCode();
    // The code of the entry at `index` (0 <= index < count).
    std::int32_t codeAt(int index);
    int count();
    // Where an entry of this code stands: at `index` if its code is still there, else the first
    // entry with the code; nothing when none has it.
    std::optional<int> locate(int index, std::int32_t code);

private:
    void fileChanged(const RecordFile::Change& change);
    void changeOne(int position, const QString& name, std::int32_t code);
    void removeOne(int position, std::vector<std::int32_t> codes);
    void makePushed();
    void pushedRemove(int position);
    void pushedInsert(int position, const QString& name);
    void logEdit(bool inserted, int at, const QString& name);
    QString nameOf(const char* record) const;

    RecordFile& file_;
    const DirectoryField& field_;
    int listener_;
    bool built_ = false;
    QStringList names_;
    QStringList handed_;  // names(): names_ as it was when last asked for
    bool handedCurrent_ = false;
    FollowedKeys followedCodes_;  // a deletion's codes as it writes them
    PrefixIndex trimmed_;  // the trimmed names
    std::vector<std::int32_t> codes_;
    std::int32_t largest_ = 0;
    // The handed list and the position of each of its names' first entry, in file order.
    QStringList pushed_;
    std::vector<int> pushedAt_;
    quint64 pushedVersion_ = 0;
    std::vector<PushedEdit> edits_;  // the last ones, up to pushedVersion_
};

namespace directorynames {
// The names of the program's two directory files, UnitGlo::FSotrKod and UnitGlo::FFirmKod.
DirectoryNames& employees();
DirectoryNames& correspondents();
}  // namespace directorynames
