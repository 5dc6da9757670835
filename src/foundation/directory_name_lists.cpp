/*
 * Keeps two shared name lists in step with the directory's pushed names. update compares version
 * numbers and replays the recorded edits, by position into the in-order list and by binary search
 * into the sorted list. It falls back to make when the edits are not known or a sorted place is
 * ambiguous.
 */
#include "foundation/directory_name_lists.h"

#include "widgets/pick_list_combo.h"

#include <algorithm>

DirectoryNameLists::DirectoryNameLists(DirectoryNames& names) : names_(names) {}

SharedNameList& DirectoryNameLists::listFor(const PickListCombo& box) { return box.isSorted() ? sorted_ : inOrder_; }

void DirectoryNameLists::make()
{
    const QStringList& pushed = names_.pushed();
    inOrder_.set(pushed);
    sorted_.set(PickListCombo::sortedEntries(pushed));
}

bool DirectoryNameLists::editSorted(const DirectoryNames::PushedEdit& edit)
{
    const QStringList& entries = sorted_.entries();
    // from..to is the run of entries that sort equal to the name. For example, entries A, B, B, C
    // and the name B give from at 1 and to at 3.
    const auto from = std::partition_point(entries.begin(), entries.end(),
                                           [&](const QString& e) { return PickListCombo::sortsBefore(e, edit.name); });
    const auto to = std::partition_point(from, entries.end(),
                                         [&](const QString& e) { return !PickListCombo::sortsBefore(edit.name, e); });
    if (edit.inserted) {
        // An equal entry already present leaves the new one's place among them unknown.
        if (from != to)
            return false;
        sorted_.insertAt(int(from - entries.begin()), edit.name);
        return true;
    }
    // Entries that sort equal keep their order when one of them goes.
    const auto it = std::find(from, to, edit.name);
    if (it == to)
        return false;
    sorted_.removeAt(int(it - entries.begin()));
    return true;
}

void DirectoryNameLists::update()
{
    const quint64 now = names_.pushedVersion();
    if (version_ == now)
        return;
    // With no version yet (the first call) there are no edits to replay.
    const auto edits = version_ ? names_.pushedEdits(*version_) : std::nullopt;
    bool followed = bool(edits);
    if (edits) {
        for (const DirectoryNames::PushedEdit& e : *edits) {
            if (e.inserted)
                inOrder_.insertAt(e.at, e.name);
            else
                inOrder_.removeAt(e.at);
            // After one sorted edit fails, later edits still reach the in-order list, but the
            // sorted list is left for make to rebuild.
            if (followed)
                followed = editSorted(e);
        }
    }
    if (!followed)
        make();
    version_ = now;
}
