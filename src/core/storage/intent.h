#pragma once
// The intent record of a command that changes more than one file (an import, a move to the
// archive, a cut-off, a restore). It is on disk, synced, before the command touches any file, and
// removed when the command has ended, done or undone; a record found at start means the command
// was cut off (a kill, a power cut), and the start finishes or undoes it
// (core/maintenance/start_recovery.h), so that each file is either as it was before the command or
// as the command leaves it.
//
// The start acts only on a record that proves it was written by the program for the very files it
// names: the record carries a checksum of itself and, for each file it names, what survives a
// reboot on any file system (device and inode numbers do not): the file's length and checksums of
// its first and last bytes; an appended file may only have grown by what the command could append,
// a file the command has yet to change must be as it was found (or still missing).
// It names only what the command could have made: appends to record files of the data folder, a
// temporary file of the program's form beside a record file, a restore's staging folder beside the
// data folder. A record that fails any of it is set aside under another name, nothing touched.
//
// While a record stands (a command cut off that the start could not settle, or one that could not
// undo its own changes), no other command may write one: it would replace the record of the
// unfinished command. Nor may any command but the start's settling write a file the record names:
// the next start acts on those files as the record describes them (see owned()). Only the restore
// from a backup, asked for by the person, sets the record aside first (core/maintenance/restore.h).

// What the record owns and what is said of it have files of their own, included here for every
// command that writes a record or record files.
#include "core/storage/intent_messages.h"
#include "core/storage/intent_ownership.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace intent {

struct Record {
    // "import", "move", "cut-off", "restore": says what was cut off.
    QString command;
    // Which way the command is going, set before each of its phases (the command's own word:
    // "forward", "back", ...). The next start goes on in that direction.
    QString phase;
    // Files the command appends to, with their lengths before and the most the command may add:
    // cut back to their lengths before when undone.
    struct Append {
        QString file;
        qint64 length = 0;
        qint64 most = 0;
    };
    std::vector<Append> appends;
    // The temporary file of a replacement the command ends with (or a folder inside a restore's
    // staging folder). While it exists the command has not committed and its appends are undone;
    // once it has taken its target's place the command has happened and the appends stay. Empty:
    // the appends are always undone.
    QString pending;
    // What else a command needs to be finished or undone (the restore's staging folder, say).
    QMap<QString, QStringList> values;
    // Record files the command has yet to change, as it found them, or their absence: the start
    // acts on the record only while each is still so (a cut-off's outgoing register between its
    // passes).
    QStringList found;
    // Set by `left`: the pending temporary file is gone, yet its target is still the file the
    // command found, so the command had not committed.
    bool pendingLost = false;
};

// The command of the record `left` returns for a record that did not prove itself: it has been
// set aside, nothing else touched; values[Aside] is where it now lies, values[Reason] says why.
inline constexpr QLatin1String SetAside{"set-aside"};
inline constexpr QLatin1String Aside{"aside"};
inline constexpr QLatin1String Reason{"reason"};
// The command of the record `left` returns for a record it could not prove because a file it names
// could not be read: the record stays where it is, untouched, and values[Reason] says which file.
inline constexpr QLatin1String Unread{"unread"};

// The record's file in the program folder.
QString path();
// Whether a record stands in the program folder: its name taken in any letter case, by a file or
// by anything else, a dangling link included. Asked before every write of a record file, so it
// costs the same however many files lie in the folder, and it sees a record made at any moment
// before it is asked.
bool stands();
// Records set aside by earlier starts, still lying in the program folder.
QStringList setAsideRecords();

// Holds the record of a running command: written and synced on construction (IoError when it
// cannot be; AppError while another command's record stands), removed on destruction. A command
// that fails undoes its own changes and lets the record go; only a command cut off by a kill, or
// one that could not undo its changes, leaves it for the next start. Every file the record names
// is looked at as it is written, so each must exist but a pending file not yet made.
class Journal {
public:
    explicit Journal(const Record& record);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    // The command enters its next phase: the record is replaced, synced, in one step (IoError when
    // it cannot be), so at every moment the file holds either the old record or the new one.
    void advance(const Record& record);
    // Just before the pending file takes its target's place: the record names its final length and
    // checksums, by which the next start knows the target as that file (IoError when it cannot).
    void seal();
    // The command could not undo its own changes (what stops it, when known): the record stays,
    // so the next start does, and other commands are refused until then.
    void keep(const QString& why = {});
    // The sealed pending file has taken its target's place (a failure after the rename), and
    // changed it; nothing when the target cannot be read to tell (the record stays, and the next
    // start proves which it is).
    std::optional<bool> committed() const;

private:
    // While the command runs it writes the files its own record names.
    struct Running {
        Running();
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    };

    void write(bool seal);

    Running running_;
    Record record_;
    QString sealed_;  // the pending file's final print, once sealed
    QString found_;   // then the print of the file it replaces, as the command found it
    bool kept_ = false;
};

// The record left by a command that was cut off, if any, proven. One that does not prove itself
// (unreadable, damaged, written for other files, naming what its command could not have made, a
// folder in the record's place) is set aside and reported as a record of the command SetAside; one
// that names a file which cannot be read is left in place and reported as a record of the command
// Unread.
std::optional<Record> left();
// Removes the record once the start has settled it, the removal synced: empty, or why it could not
// be removed for good.
QString clear();
// The same for the start and the commands that say what they did: empty, or a line telling the
// person the record stays for the next start (which then stops other commands until it goes).
QString cleared();
// Moves a record the start will not obey out of the way, under a name of its own, so that it is
// neither followed nor lost; where it now lies (empty when it could not be moved).
QString setAside();

// A file as a reboot keeps it on every file system, as a record proves the files it names: its
// length and checksums of its first and last bytes. Empty when it is no file; IoError when it
// cannot be read.
// A command proves by it the files it made itself (a restore's extracted entries).
QString fingerprint(const QString& file);
// The appends undone: each file cut back to its length before the command and synced (a file
// shorter than that, or missing, is left as it is). An empty list, or the reasons it failed.
QStringList undoAppends(const Record& record);
// Whether the command had committed: its pending temporary file has taken its target's place.
bool committed(const Record& record);

}  // namespace intent
