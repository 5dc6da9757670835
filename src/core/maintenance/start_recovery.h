#pragma once
// What the start does before any file is opened: a command cut off at the last run (an import, a
// move to the archive, a restore) is finished or undone from its intent record, and the program's
// temporary files left by a kill are removed.

#include <QStringList>

namespace startrecovery {

// Settles the intent record left in the program folder, if any; the messages the user must read
// (what was cut off and what the files now hold), empty when there was nothing to settle.
QStringList settle();

// Removes the program's temporary files from each folder (the data folder, Temp, the backups).
void sweep(const QStringList& folders);

}  // namespace startrecovery
