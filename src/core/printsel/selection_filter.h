#pragma once
// The selection filter: the conditions that choose cards of the main file or the archive for the
// working file, their values after a reset, the quick selection and the removal marks.

#include "core/search/incoming_card_conditions.h"
#include "core/storage/records.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

// The running numbers are in the scanned file.
struct SelectionFilter : IncomingCardConditions {
    QString period, wagnost, slovRez;  // Period, Wagnost, Rezolucia
    QString predpOtpr;                 // Otpravitel

    // The values after a reset: every card by number (the larger of the two files, so the archive
    // selection looks at every archive card too), control dates from today - 31 at 00:00:00 to
    // today + 31 at 23:59:59, incoming dates up to today at 23:59:59, any control state, no text.
    static SelectionFilter defaults(const QDate& today, int mainCount, int archiveCount);

    RecordConditions<AnketaRec> conditions() const;
};

namespace selectionfilter {

// The quick selection: under control (Kontrol 1), not executed, control date within lo..hi
// (full values, both ends included).
std::vector<int> quick(const Records<AnketaRec>& cards, double lo, double hi);

// Puts the removal mark "уд" on the chosen cards (indices in file order) and puts them, marked,
// in the working file, in one pass over the card file: only their Otmetka bytes change, in one
// atomic rewrite of the card file, so either every chosen card carries the mark or none does.
// False, and the card file not written, when every chosen card carries it already (the working
// file gets them all the same).
bool markForRemoval(TypedFile<AnketaRec>& cards, const std::vector<int>& chosen, RecordFile& working);

}  // namespace selectionfilter
