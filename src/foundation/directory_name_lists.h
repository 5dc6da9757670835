#pragma once
// The name list a directory hands to the card windows after a save (DirectoryNames::pushed), as
// the boxes show it: once in the order of the names' first entries, for the unsorted boxes, and
// once in the order of a sorted box, each one list shared by every box given it. Both follow the
// directory's names edit by edit, so a save that changes a name costs no sort, no index and no
// copy of 100,000 names; they are made anew only when the edits are not known (the first time,
// after a rebuild of the file).

#include "core/directories/directory_names.h"
#include "widgets/shared_name_list.h"

#include <optional>

class PickListCombo;

class DirectoryNameLists {
public:
    explicit DirectoryNameLists(DirectoryNames& names);

    // Brings both lists up to the directory's names.
    void update();
    // The list for a box: the sorted one for a sorted box.
    SharedNameList& listFor(const PickListCombo& box);

private:
    void make();
    // An edit put into the sorted list; false when its place is not certain (entries that sort
    // equal, in the order of their first entries): the list is then made anew.
    bool editSorted(const DirectoryNames::PushedEdit& edit);

    DirectoryNames& names_;
    SharedNameList inOrder_;
    SharedNameList sorted_;
    std::optional<quint64> version_;
};
