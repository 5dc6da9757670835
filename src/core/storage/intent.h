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

// The record's file in the program folder.
QString path();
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
    // changed it.
    bool committed() const;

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

// While one lives, the start is settling the record left on disk: the command it finishes may
// replace that record and write the files it names.
class Settling {
public:
    Settling();
    ~Settling();
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;
};

// The record left by a command that was cut off, if any, proven. One that does not prove itself
// (unreadable, damaged, written for other files, naming what its command could not have made, a
// folder in the record's place) is set aside and reported as a record of the command SetAside.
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

// What stops a command whose record stands, said to the person who asks for another command.
void stoppedBy(const QString& why);
// The unfinished command whose record stands and what stops it; empty when none stands.
QString standing();
// The way out when what stops the unfinished command cannot be removed: the restore from a
// backup, which sets the record aside first.
QString wayOut();
// Said by the start when it keeps a record: it tries again at the next start, what waits until
// then, and the way out.
QString triedAgainLater();
// The message refusing a command that would write a record while one stands (it names the
// unfinished command, what stops it and the way out); nothing when none stands.
std::optional<QString> unfinished();
// AppError with that message while a record stands (but while the start is settling it): called
// by every command that writes a record before it touches anything (a restore before it makes its
// staging folder).
void refuseWhileUnfinished();

// A file as a reboot keeps it on every file system, as a record proves the files it names: its
// length and checksums of its first and last bytes. Empty when it is no file or cannot be read.
// A command proves by it the files it made itself (a restore's extracted entries).
QString fingerprint(const QString& file);
// Whether `file` belongs to the record that stands: written by nothing but the start settling it
// (and by its own command while that runs). An import or a move names the files it appends to,
// the file it replaces and those it has yet to change, as its record lists them; a cut-off the
// card files and archives of both registers, whatever its phase (its passes rewrite the one and
// then the other); a restore, and a record that cannot be read or names a command the program
// does not know, every record file of the data folder (a restore may replace any of them).
bool owned(const QString& file);
// AppError when one of `files` is owned: it names the unfinished command, what stops it, and the
// file. Every command that writes record files calls it with all of them before it writes
// anything, so that it is refused whole; record files refuse an owned write as a last resort.
void refuseWriting(const QStringList& files);

// The appends undone: each file cut back to its length before the command and synced (a file
// shorter than that, or missing, is left as it is). An empty list, or the reasons it failed.
QStringList undoAppends(const Record& record);
// Whether the command had committed: its pending temporary file has taken its target's place.
bool committed(const Record& record);

}  // namespace intent
