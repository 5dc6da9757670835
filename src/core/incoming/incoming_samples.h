#pragma once
// What a first start writes into new files: sample employees, correspondents and incoming cards,
// built from zero-filled records so every byte the layouts leave open is zero.

#include "core/records/anketa_rec.h"
#include "core/records/directory_recs.h"

#include <QDateTime>

#include <array>

namespace incomingsamples {

// Codes 1 to 6: a department, a name, a position and a two-digit telephone; nothing else.
std::array<SotrRec, 6> employees();

// Codes 1 to 6: an organisation, a person's name and a position; nothing else.
std::array<FirmRec, 6> correspondents();

// Journal numbers 1 to 4 made at `now`, with the given keys (the start-up hands out four in a
// row, so they follow one another). Control
// deadlines: yesterday 11:30, today 23:55, tomorrow 23:55 and the day after tomorrow 23:55, so
// the reminders of a first start show one overdue card, one due today, one tomorrow, one later.
std::array<AnketaRec, 4> cards(const QDateTime& now, const std::array<std::int32_t, 4>& keys);

}  // namespace incomingsamples
