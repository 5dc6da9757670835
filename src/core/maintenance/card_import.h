#pragma once
// Pouring a card file of the older versions (1088-byte records) into the main incoming file or
// its archive. Every old card is checked before anything is written; the cards are appended in
// one write that is cut back should it fail.

#include "core/records/anketa_rec.h"
#include "core/records/anketa_star_rec.h"
#include "core/storage/record_file.h"

#include <QByteArray>
#include <QString>

namespace cardimport {

// The new card of an old one: every field of the old card as it is, the sticker "$00FF80FF",
// importance, executor's telephone and correspondent's rank empty.
AnketaRec fromOld(const AnketaStarRec& old);

// What is wrong with an old card (a text longer than its field, a date that is no date, a control
// state other than -1..2); empty when it can be taken.
QString defectOf(const AnketaStarRec& old);

struct Plan {
    QByteArray cards;       // the new cards, in the old file's order; empty for an empty old file
    int keysInTarget = 0;   // of them, cards whose key the target file already holds
};

// Reads and checks the whole old file (a trailing part shorter than a record is not read).
// AppError when it is one of the program's own record files or when a card is defective (the
// message names the card); IoError when it cannot be read.
Plan prepare(const QString& oldFile, const RecordFile& target);

// Appends the prepared cards to the target; on failure the target keeps its former records.
void pour(RecordFile& target, const Plan& plan);

}  // namespace cardimport
