#pragma once
// Turns every name the program uses into a real path under the program folder.
// "\" becomes "/", each component matches what exists without regard to letter case,
// and a name starting with "c:\Tamrex" is taken relative to the program folder.

#include <QString>

namespace programfolder {

// The program folder (absolute); remembered once at start, never taken from the current folder later.
void setRoot(const QString& absolutePath);
const QString& root();

// The real path for a name; components that do not exist yet keep the program's spelling.
QString resolve(const QString& name);

}  // namespace programfolder
