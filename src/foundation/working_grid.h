#pragma once
// The working grid of a card window (the incoming and the outgoing one alike) leads to the cards
// of the card file: the row the person chooses, by a press or by a keyboard move, shows its card
// in the window, so the highlighted row is the card on the screen.

#include "core/storage/record_file.h"
#include "core/storage/record_view.h"
#include "core/storage/records.h"
#include "foundation/card_window.h"
#include "widgets/string_grid.h"

#include <cstdint>
#include <optional>

class QWidget;

namespace workinggrid {

// The card of a working row is no longer in the card file.
void cardGone(std::int32_t key, QWidget* parent);

// The data row (from 1) to highlight for the card with this key (column "Уник.№" of the working
// file): the one highlighted when it holds the card (the person chose it), else the first; 0 for
// no key (a new card; 0 is no card's key) or a card not in the list. Reads the working file and
// changes nothing, so that a show reads it before the card on the screen changes.
template <class R>
int rowOfCard(const StringGrid& grid, const TypedFile<R>& working, std::optional<std::int32_t> key)
{
    if (!key || *key == 0)
        return 0;
    const int current = grid.row() - 1;
    if (current >= 0 && current < working.count() && working.at(current).Klu4 == *key)
        return current + 1;
    RecordView view(working);
    return indexOfKey<R>(view, *key) + 1;
}

// Highlights that row; with 0 none, and the grid keeps none through the focus arriving and
// changes of its file until a row is chosen. Reads no file.
void markRowOfCard(StringGrid& grid, int row);

// Shows the card of data row `row`, found in the card file by the key in column 10. As a press
// always did, only with at least two cards and a non-empty working file. True when it is shown.
template <class R>
bool showCardOfRow(CardWindow& window, QWidget* parent, const StringGrid& grid, int row, const TypedFile<R>& cards,
                   const TypedFile<R>& working)
{
    if (cards.count() < 2 || working.count() == 0)
        return false;
    if (row < 1 || row >= grid.rowCount())
        return false;
    bool isNumber = false;
    const std::int32_t key = grid.cells(10, row).toInt(&isNumber);
    if (!isNumber)
        return false;
    RecordView view(cards);
    const int index = indexOfKey<R>(view, key);
    if (index < 0) {
        cardGone(key, parent);
        return false;
    }
    window.showCardAt(index);
    return true;
}

}  // namespace workinggrid
