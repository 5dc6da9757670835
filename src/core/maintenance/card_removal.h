#pragma once
// Taking cards out of the card files: one card of the list, the cards marked "уд", the cards of
// both registers up to a cut-off date, and a whole file. Removed cards are dropped or appended to
// the archive of their register. Every rewrite goes through the rebuild layer, so a failure or a
// kill leaves the files as they were or as the command leaves them: a card is never in both files
// nor in neither.

#include "core/records/anketa_rec.h"
#include "core/storage/errors.h"
#include "core/storage/intent.h"
#include "core/storage/record_file.h"
#include "core/storage/records.h"

#include <QStringList>

#include <optional>

namespace maintenance {

// The answer of the three-way choice for the removed cards.
enum class Disposal { Drop = 1, ToArchive = 2 };
// 1 and 2 are answers that act; 0 (closed) and 3 do nothing.
std::optional<Disposal> disposalOf(int answer);

// The card a row of the card list stands for: the record at the row's running number (column 1),
// provided the row is still the row of that record. Nothing for a stale row or a number past the
// file; ConvertError for a running number that is no number.
struct ListedCard {
    int index;
    AnketaRec card;
};
std::optional<ListedCard> cardOfListRow(const Records<AnketaRec>& cards, const QStringList& row);

// The incoming register is "Baza\Anketi.dat" with its archive "Baza\ArhAnket.dat" and its
// scratch file "Temp\RabAnket.dat"; the outgoing one "Baza\KartIsh.dat", "Baza\ArhIsh.dat",
// "Temp\RabIsh.dat" (the handles of UnitGlo). Each rebuild leaves the scratch file empty; a
// missing archive is created.

// Removes the card at `index` of the main incoming file, provided it still carries `key`
// (AppError otherwise, nothing changed). Returns the warning of a working file that could not be
// emptied afterwards (the card is removed all the same).
QString removeCard(int index, std::int32_t key, Disposal disposal);

// Removes the cards of the main incoming file whose mark is exactly the two lower-case letters
// "уд"; returns how many.
int compress(Disposal disposal);

// The removal of old cards: cards registered on or before the cut-off day (incoming: our incoming
// date, outgoing: our outgoing date) leave both main files; a card without a date goes too. The
// registers are rewritten one after the other under one intent record, which says which register
// is being cut: a kill before the incoming register is replaced leaves both as they were, one
// after it leaves the outgoing register for the next start to cut (settleCutOff). A failure after
// the incoming register was written says so, and leaves the record for the next start too. The
// outgoing register is passed over while its main file does not exist.
// Thrown when the incoming register has been cut and the outgoing one could not be: the windows
// no longer show what the files hold.
class CutOffIncomplete : public AppError {
public:
    using AppError::AppError;
};
struct CutOffResult {
    int incomingRemoved = 0;
    int outgoingRemoved = 0;
    // A line telling the person the record could not be removed and stays for the next start
    // (empty when it went).
    QString recordStays;
};
CutOffResult cutOff(double cutOffDate, Disposal disposal);
// Settles at start the record of a cut-off cut off by a kill: both registers as they were, or
// both cut (the outgoing one cut now); what the person is told.
QString settleCutOff(const intent::Record& record);
// Test seam for the crash tests: the incoming register is cut, the outgoing one not yet begun.
inline constexpr const char* IncomingCut = "cut-off: incoming register cut";

// Empties a whole card file in one atomic step (nothing to do for a file that does not exist).
void emptyFile(RecordFile& file);

}  // namespace maintenance
