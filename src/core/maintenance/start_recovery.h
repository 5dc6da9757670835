#pragma once
// What the start does before any file is opened: a command cut off at the last run (an import, a
// move to the archive, a cut-off, a restore) is finished or undone from its intent record, and the
// program's temporary files left by a kill are removed. A record the start cannot settle stays for
// the next start, which tries again; until then no command writes another (core/storage/intent.h).

#include <QStringList>

namespace startrecovery {

// Settles the intent record left in the program folder, if any; the messages the user must read
// (what was cut off and what the files now hold, what stops a command the start could not settle,
// or that a record which did not prove itself was set aside untouched, with what the start keeps
// for it), empty when there was nothing to settle.
QStringList settle();

// The folders the program writes its temporary files in: the program folder, the data folder,
// Temp, REPORT, the letters' folders and the backup folder of the settings.
QStringList ownFolders();

// What the sweep spares while a record set aside lies in the program folder: a damaged record
// cannot say what its command left, so every staging folder beside the data folder and every
// temporary file in it stays until the person has looked and removed the record set aside.
QStringList keptForSetAside();

// Removes the program's temporary files from each folder and the restore's staging folders
// wherever it makes them, but for those kept for a record set aside; nothing while a record stands.
void sweep(const QStringList& folders);

}  // namespace startrecovery
