#pragma once
// The rows the main incoming window shows for cards: the card list, the history of a card and
// its co-executors.

#include "core/records/anketa_rec.h"
#include "core/records/soisp_rec.h"
#include "core/records/spisfil_shablon_recs.h"
#include "core/storage/record_key_index.h"
#include "core/storage/records.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace incominglist {

// Headings of the card list (10 columns), of the working grid (the same and "Уник.№"), of the
// co-executor grid and of the history grid.
QStringList spisokHeaders();
QStringList rabTabHeaders();
QStringList soIspHeaders();
QStringList istoriyaHeaders();

// The item texts of the control state, in the order of its index.
QStringList kontrolItems();
// The item text of a control state; empty for -1 and anything else outside the items.
QString kontrolText(std::int32_t kontrol);

// One row of the card list: status, running number, journal number, our incoming number and
// date, control state, control date, our reply number and date, removal mark.
QStringList spisokRow(const AnketaRec& card, int runningNumber);

// One row of the history grid: a snapshot's executor, control date, resolution, who assigned
// it, when, and its index in the history file.
QStringList istoriyaRow(const AnketaRec& snapshot, int index);

// The history snapshots of a card, one row each, in file order.
std::vector<QStringList> istoriyaRows(KeyIndex<AnketaRec>& snapshots, std::int32_t key);

// The co-executors of a card, name and department, in file order.
std::vector<QStringList> soIspRows(KeyIndex<SoispRec>& coExecutors, std::int32_t key);

// The index of the first card with the key, -1 when no card has it.
int indexOfKey(const Records<AnketaRec>& cards, std::int32_t key);

// The number of files attached to a card.
int attachmentCount(KeyIndex<SpisFilRec>& attachments, std::int32_t key);

}  // namespace incominglist
