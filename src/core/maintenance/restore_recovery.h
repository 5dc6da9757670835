#pragma once
// A restore cut off at the last run, settled by the next start.

#include "core/storage/intent.h"

#include <QString>

namespace backup {

// A restore cut off at the last run, from its intent record: undone while it was extracting (the
// data folder was not touched yet), completed once every entry was on disk. The staging folder
// goes. What the user must read.
QString settleRestore(const intent::Record& record);

}  // namespace backup
