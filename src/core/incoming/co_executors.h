#pragma once
// The co-executors of incoming cards in "Baza\SpSoisp.dat": the records carrying a card's key,
// in file order. Records are never removed: one no longer needed gets the key -1 and keeps its
// place and texts, and new ones are appended, so the file never shrinks.

#include "core/storage/record_key_index.h"
#include "core/records/soisp_rec.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace coexecutors {

// Stores the rows of the co-executor grid (name, department) under a card's key: the card's
// records are rewritten in order with the rows' trimmed texts, records left over are released,
// rows left over are appended. No rows: nothing is stored (a blank card to which nobody was
// added). A grid row stored empty is kept as a record with empty texts. Only the card's own
// records are read, found through the file's index. Rows stored as they are cost no write and no
// sync; otherwise what is written is on disk when it returns, as a save of the card is, and a
// failed write or sync takes back what the store wrote (IoError).
void store(KeyIndex<SoispRec>& coExecutors, std::int32_t key, const std::vector<QStringList>& rows);

}  // namespace coexecutors
