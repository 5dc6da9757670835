#pragma once
// Writing a pick list that another window (or an earlier write) may have changed since this
// window loaded it. A plain union would bring back entries this window removed; writing the
// window's list over the file would drop entries others added. The three-way merge keeps both.

#include <QString>
#include <QStringList>

namespace picklistmerge {

// The list to write, from `base` (the list as this window loaded it), `mine` (the list as this
// window holds it now) and `theirs` (the file as it stands). Entries compare exactly.
// - Everything in `mine` stays, in its order, except entries that were in `base` and that the
//   file no longer holds (removed elsewhere, untouched here).
// - Entries of `theirs` that are in neither `base` nor `mine` (added elsewhere) follow, in the
//   file's order.
// Removals and changes made here stay made: an entry of `base` missing from `mine` is not taken
// back from `theirs`. No entry appears twice.
QStringList merge(const QStringList& base, const QStringList& mine, const QStringList& theirs);

// Re-reads the list file at `path` (a missing file is an empty list), merges, writes the result
// atomically and returns it; the caller makes it its new base and shows it in every box of that
// list. IoError when the file exists but cannot be read, or cannot be written (nothing is written
// then).
QStringList writeMerged(const QString& path, const QStringList& base, const QStringList& mine);

}  // namespace picklistmerge
