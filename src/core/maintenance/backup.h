#pragma once
// ZIP backups of the data folder and the restore from one. A backup archive is "b" + at least
// seven digits + ".zip" directly in the backup folder and holds every file lying directly in the
// data folder under its own name. Files other than the program's own archives are never touched,
// but for the program's own temporary files, which a backup killed midway leaves.

#include "core/storage/intent.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace backup {

// Progress of one archive: the share done of the current file and of the whole, each 0..1.
using Progress = std::function<void(double item, double whole)>;

// The name after a backup name, without folder and extension: the number after "b" plus one,
// at least seven digits, any number of them ("b0000009" -> "b0000010", "b9999999" -> "b10000000").
// ConvertError when the name is not "b" and digits.
QString SledImyaArhiva(const QString& name);

// The program's own archives directly in a folder, oldest (lowest number) first.
struct Archive {
    QString path;
    QString number;  // the digits, without leading zeros
};
std::vector<Archive> ownArchives(const QString& folder);

// Why a folder cannot take the backups of a data folder (it is that folder or lies inside it);
// empty when it can. A trailing separator does not matter.
QString folderRefusal(const QString& backupFolder, const QString& dataFolder);

// How many archives a backup leaves: the nine newest old ones and the new one.
inline constexpr int kept = 10;
// The most files a backup holds and a restore takes.
inline constexpr int maxFiles = 1000;

// Writes the next archive of the data folder into the backup folder (created when missing; its
// parent must exist), reads it back whole, and only then deletes the oldest own archives beyond
// `kept`. Returns the new archive's path. A data file whose name a restore would refuse stops the
// backup before anything is written. On failure (AppError/IoError naming what failed) no part of
// the new archive remains and the old archives are as they were.
QString make(const QString& backupFolder, const QString& dataFolder, const Progress& progress = {});

// What an archive would do to the data folder.
struct Plan {
    QStringList replaced;  // files of the data folder it replaces, by their names there
    QStringList added;     // files it adds
    bool full = false;     // it holds the card file "Anketi.dat": a backup of the whole folder
};

// Checks the whole archive (names, links, encryption, duplicates, sizes, free space, the record
// files of known names) and throws AppError saying what is wrong; nothing is touched.
Plan check(const QString& archive, const QString& dataFolder);

// Restores the data folder from an archive: checked, extracted into a staging folder beside the
// data folder (every record file checked as it comes), then each entry replaces the file of that
// name in any letter case. A failure at any step leaves the data folder as it was; a kill is
// settled by the next start (settleRestore). Files not in the archive stay.
void restore(const QString& archive, const QString& dataFolder, const Progress& progress = {});

// The moments of a restore a kill can cut it at.
inline constexpr const char* EntryExtracted = "restore: an entry extracted";
inline constexpr const char* AllExtracted = "restore: every entry extracted";
inline constexpr const char* EntryMoved = "restore: an entry moved into the data folder";
inline constexpr const char* AllMoved = "restore: every entry moved into the data folder";
// The moment a backup writes a data file into its archive.
inline constexpr const char* FileArchiving = "backup: a data file being archived";

// A restore cut off at the last run, from its intent record: undone while it was extracting (the
// data folder was not touched yet), completed once every entry was on disk. The staging folder
// goes. What the user must read.
QString settleRestore(const intent::Record& record);

}  // namespace backup

namespace backup {

// Test seam: when set, a step asks it first, and a step it answers true for fails as a real
// failure of that step would (reading a data file into the archive; replacing a data file).
enum class Step { ReadFile, ReplaceFile };
using FaultHook = std::function<bool(Step, const QString& fileName)>;
void setFaultHook(FaultHook hook);

}  // namespace backup
