#pragma once
// ZIP backups of the data folder and the restore from one. A backup archive is "b" + at least
// seven digits + ".zip" directly in the backup folder and holds every file lying directly in the
// data folder under its own name. Files other than the program's own archives are never touched.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace backup {

// Progress of one archive: the share done of the current file and of the whole, each 0..1.
using Progress = std::function<void(double item, double whole)>;

// The name after a backup name, without folder and extension: the number after "b" plus one,
// at least seven digits ("b0000009" -> "b0000010", "b9999999" -> "b10000000").
// ConvertError when the name is not "b" and digits.
QString SledImyaArhiva(const QString& name);

// The program's own archives directly in a folder, oldest (lowest number) first.
struct Archive {
    QString path;
    std::uint64_t number = 0;
};
std::vector<Archive> ownArchives(const QString& folder);

// Why a folder cannot take the backups of a data folder (it is that folder or lies inside it);
// empty when it can. A trailing separator does not matter.
QString folderRefusal(const QString& backupFolder, const QString& dataFolder);

// How many archives a backup leaves: the nine newest old ones and the new one.
inline constexpr int kept = 10;

// Writes the next archive of the data folder into the backup folder (created when missing; its
// parent must exist), reads it back whole, and only then deletes the oldest own archives beyond
// `kept`. Returns the new archive's path. On failure (AppError/IoError naming what failed) no
// part of the new archive remains and the old archives are as they were.
QString make(const QString& backupFolder, const QString& dataFolder, const Progress& progress = {});

// Checks the whole archive (names, links, encryption, duplicates, free space) and throws AppError
// saying what is wrong; nothing is touched.
void check(const QString& archive, const QString& dataFolder);

// Restores the data folder from an archive: checked, extracted into a staging folder beside the
// data folder, then each entry replaces the file of that name in any letter case. A failure at
// any step leaves the data folder as it was. Files not in the archive stay.
void restore(const QString& archive, const QString& dataFolder, const Progress& progress = {});

}  // namespace backup

namespace backup {

// Test seam: when set, a step asks it first, and a step it answers true for fails as a real
// failure of that step would (reading a data file into the archive; replacing a data file).
enum class Step { ReadFile, ReplaceFile };
using FaultHook = std::function<bool(Step, const QString& fileName)>;
void setFaultHook(FaultHook hook);

}  // namespace backup
