#pragma once
// What the start does before any file is opened: a command cut off at the last run (an import, a
// move to the archive, a cut-off, a restore) is finished or undone from its intent record, and the
// program's temporary files left by a kill are removed.

#include <QStringList>

namespace startrecovery {

// Settles the intent record left in the program folder, if any; the messages the user must read
// (what was cut off and what the files now hold, or that a record which did not prove itself was
// set aside untouched), empty when there was nothing to settle.
QStringList settle();

// The folders the program writes its temporary files in: the program folder, the data folder,
// Temp, REPORT, the letters' folders and the backup folder of the settings.
QStringList ownFolders();

// Removes the program's temporary files from each folder, and the restore's staging folders
// wherever it makes them; nothing while a record is kept.
void sweep(const QStringList& folders);

}  // namespace startrecovery
