#pragma once
// Pouring a card file of the older versions (1088-byte records) into the main incoming file or
// its archive. The old file is read twice, a block at a time, so that a file of any size is
// poured in constant memory: first every card is checked and the keys the target already holds
// are counted, and only then are the cards converted and appended. The append runs under an
// intent record (core/storage/intent.h): a failure cuts the target back at once, and a kill
// leaves the record for the next start, which cuts it back (core/maintenance/start_recovery.h).

#include "core/records/anketa_rec.h"
#include "core/records/anketa_star_rec.h"
#include "core/storage/record_file.h"

#include <QString>

namespace cardimport {

// The new card of an old one: every field of the old card as it is, the sticker "$00FF80FF",
// importance, executor's telephone and correspondent's rank empty.
AnketaRec fromOld(const AnketaStarRec& old);

// What is wrong with an old card (a text longer than its field, a date that is no date, a control
// state other than -1..2); empty when it can be taken.
QString defectOf(const AnketaStarRec& old);

struct Plan {
    QString oldFile;
    qint64 oldSize = 0;     // the old file as it was checked; a file changed since is not poured
    int cards = 0;          // whole old records; 0 for an empty old file
    int keysInTarget = 0;   // of them, cards whose key the target file already holds
};

// Checks the whole old file (a trailing part shorter than a record is not read). AppError when
// it is one of the program's own record files or when a card is defective (the message names
// the card); IoError when it cannot be read.
Plan prepare(const QString& oldFile, const RecordFile& target);

// Moments of the pour at which a test stops it as a kill would.
inline constexpr const char* IntentRecorded = "import: intent recorded";
inline constexpr const char* BlockAppended = "import: a block of cards appended";
inline constexpr const char* Appended = "import: every card appended";

// Appends the prepared cards to the target, in their old order. On failure (a write, the old file
// changed or spoilt since it was checked) the target keeps its former records.
void pour(RecordFile& target, const Plan& plan);

}  // namespace cardimport
