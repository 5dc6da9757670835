#pragma once
// Adding to a directory the people named on the incoming cards: every card's correspondent (name
// and organisation) or executor (name and department) that the directory does not hold yet.

#include "core/storage/record_file.h"
#include "core/storage/record_view.h"

#include <functional>

namespace directoryfromcards {

// Reads the cards (AnketaRec) in order, through the view in large blocks, so the card file is never
// held whole; the directory is read whole, it is small. A card whose name is blank after trimming
// is passed over, as is one whose name and second key (both trimmed, letter case counting) an
// entry or an earlier card already gave; an entry's texts count as cut to the card fields' widths
// (the employees' 40 and 50 characters to the card's 20). The new entries get the codes after the largest code
// and the creation stamp `now`, and are appended in one write. `progress(cardsRead)` after each
// card. Returns the number of entries added.
int addCorrespondents(RecordFile& firms, RecordView& cards, double now,
                      const std::function<void(int)>& progress = {});
int addEmployees(RecordFile& staff, RecordView& cards, double now, const std::function<void(int)>& progress = {});

}  // namespace directoryfromcards
