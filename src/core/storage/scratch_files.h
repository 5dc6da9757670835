#pragma once
// The four working files the start makes anew ("Temp\RabAnket.dat", "Temp\RabIsh.dat",
// "Temp\RabFirm.dat", "Temp\RabSotr.dat"): the next start empties them, so a power cut can cost
// nothing that a sync would keep. Their writes, replaced or appended, are never synced; a
// replacement still takes their place by a rename, so that no reader sees half a file. The rule
// belongs to these files, not to a kind of write: every other file (card files, archives,
// directories, whatever the next start reads) keeps its syncs.

#include <QString>

namespace scratchfiles {

// Whether `path` is one of the four in the program folder (letter case as the resolver takes it).
bool madeAnewAtStart(const QString& path);

}  // namespace scratchfiles
