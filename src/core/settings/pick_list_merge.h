#pragma once
// Saving a pick list that the window loaded and the person changed, without losing what others
// wrote to its file meanwhile: the box's additions and removals since loading are applied to the
// file as it is now. A plain union would bring back entries the person removed.

#include <QStringList>

namespace picklistmerge {

// The entries of `onDisk`, without those removed from `loaded` to `current`, followed by those
// added, in the order of `current`. An entry is its exact text; no entry appears twice.
QStringList merge(const QStringList& loaded, const QStringList& current, const QStringList& onDisk);

// Writes a changed list: reads its file as it is now (a missing file is empty), merges and writes
// it atomically. Nothing is written when `current` equals `loaded`. Returns whether it wrote.
bool save(const QString& path, const QStringList& loaded, const QStringList& current);

}  // namespace picklistmerge
