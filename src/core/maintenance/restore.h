#pragma once
// The restore of the data folder from a backup archive: every file of the archive replaces the
// file of its name in the data folder, all or none.

#include "core/maintenance/archive_faults.h"
#include "core/maintenance/progress_meter.h"
#include "core/storage/errors.h"

#include <QString>
#include <QStringList>

namespace backup {

// What an archive would do to the data folder.
struct Plan {
    QStringList replaced;  // files of the data folder it replaces, by their names there
    QStringList added;     // files it adds
    bool full = false;     // it holds the card file "Anketi.dat": a backup of the whole folder
};

// Checks the whole archive (names, links, encryption, duplicates, sizes, free space, the record
// files of known names) and throws AppError saying what is wrong; nothing is touched.
Plan check(const QString& archive, const QString& dataFolder);

// A restore failed and could not end: its record and staging folder stay, and the next start
// settles it the way the record says (or, with files in doubt, both are kept aside for the user).
class RestoreNotUndone : public AppError {
public:
    using AppError::AppError;
};

// What a restore does with the record of an unfinished command that stands (one the start could
// not settle): it refuses, or, the person having agreed, it sets the record aside once every entry
// is extracted and on disk, before its own record and any move, as any record set aside (what its
// command may have left is kept and named at every start until the person removes it); a restore
// that fails before then leaves that record as it stood. The restore is the way out when the cause
// stopping that command cannot be removed.
enum class Unfinished { Refuse, SetAside };

// Restores the data folder from an archive: checked, extracted into a staging folder on the real
// data folder's disk (a link followed; every record file checked as it comes, each file synced and
// read back whole against the checksum taken as it was extracted), then each entry replaces the
// file of that name in any letter case. A failure at any step leaves the data folder as it was (or
// throws RestoreNotUndone); a kill is settled by the next start (settleRestore). Files not in the
// archive stay. A failure after a record was set aside says where it lies.
void restore(const QString& archive, const QString& dataFolder, const Progress& progress = {},
                Unfinished unfinished = Unfinished::Refuse);

// The real folder a path names, links followed (the path itself, cleaned, when it does not exist).
QString realFolder(const QString& folder);

// The moments of a restore a kill can cut it at.
inline constexpr const char* EntryExtracted = "restore: an entry extracted";
inline constexpr const char* AllExtracted = "restore: every entry extracted";
inline constexpr const char* EntryMoved = "restore: an entry moved into the data folder";
inline constexpr const char* AllMoved = "restore: every entry moved into the data folder";

}  // namespace backup
