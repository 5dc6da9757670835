#pragma once
// The rows the outgoing windows show for cards: the card list and the working grid of the card
// window, the 18 columns of the table window and their export.

#include "core/records/ishod_rec.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace outgoinglist {

// Headings of the card list (10 columns) and of the working grid (the same and "Уник.№").
QStringList spisokHeaders();
QStringList rabTabHeaders();

// One row of the card list: running number, journal number, our outgoing number and date,
// answer, date of execution, executor, our incoming number and date, removal mark.
QStringList spisokRow(const IshodRec& card, int runningNumber);
// A row of the working grid: the list row with the running number in the working file, then the key.
QStringList rabTabRow(const IshodRec& card, int runningNumber);

// The 18 columns of the table window, in order; also the items of its column check list.
QStringList tablHeaders();
QStringList tablRow(const IshodRec& card);

// The rows of a spreadsheet export with only the checked columns, closed up left (an unchecked
// column leaves no gap). `checked` has one flag per column; a column without a flag is left out.
std::vector<QStringList> packColumns(const std::vector<QStringList>& rows, const std::vector<bool>& checked);

}  // namespace outgoinglist
