#pragma once
// ZIP backups of the data folder. A backup archive is "b" + at least seven digits + ".zip"
// directly in the backup folder and holds every file lying directly in the data folder under its
// own name. Files other than the program's own archives are never touched, but for the program's
// own temporary files, which a backup killed midway leaves. The restore is core/maintenance/restore.h.

#include "core/maintenance/archive_checks.h"
#include "core/maintenance/archive_faults.h"
#include "core/maintenance/progress_meter.h"

#include <QString>

#include <vector>

namespace backup {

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

// Writes the next archive of the data folder into the backup folder (created when missing; its
// parent must exist), reads it back whole, puts it on disk, renames it into place, puts the folder
// on disk, and only then deletes the oldest own archives beyond `kept`. Returns the new archive's path. A data file whose name a restore would refuse stops the
// backup before anything is written. On failure (AppError/IoError naming what failed) no part of
// the new archive remains and the old archives are as they were.
QString make(const QString& backupFolder, const QString& dataFolder, const Progress& progress = {});

// The moment a backup writes a data file into its archive.
inline constexpr const char* FileArchiving = "backup: a data file being archived";

}  // namespace backup
