#pragma once
// A restore cut off at the last run, settled by the next start.

#include "core/storage/intent.h"

#include <QString>

namespace backup {

// Goes on with a restore cut off at the last run in the direction its intent record says: one cut
// off while extracting is undone (the data folder was not touched yet), one moving the entries in
// is completed (or, when a move fails now, undone), one putting the old files back after a failed
// move puts the rest back; every entry is checked before the first step and before the staging
// folder goes, and entries in no state a restore leaves stop it (keptInDoubt). The staging folder
// goes and the record with it; a record that cannot be advanced to the next phase stays as it is,
// nothing more touched, for the next start. A record that does not name a staging folder of the
// program's form of the real `dataFolder`, or names what no backup holds, touches nothing and is
// set aside. What the user must read: what the data folder now holds.
QString settleRestore(const intent::Record& record, const QString& dataFolder);

}  // namespace backup
