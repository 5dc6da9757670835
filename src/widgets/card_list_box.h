#pragma once
// A combo box of every card of a record file, the last card first: the incoming card's list of
// outgoing cards and the outgoing card's list of incoming cards. The items are built from the
// file when shown, so filling the box reads no card but the one it shows and keeps nothing per
// card. The list follows every change the program makes to the file, and the choice stays on
// its card: appended cards go on top, a written card shows its new texts, and a rebuilt file is
// taken again with the card chosen found again by its key (the box shows none when it is gone).

#include "core/storage/record_bytes.h"
#include "core/storage/records.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class RecordFile;

namespace cardlistbox {

// The text of a card's item and the card's key, from the card's bytes.
using ItemOf = std::function<QString(const char* record)>;
using KeyOf = std::function<std::int32_t(const char* record)>;

// Lists the cards of the file in the box, the last first, and chooses the first (an empty file
// leaves the box empty). A box filled before takes the file again. The list drops down below
// the box, its rows of one height, so opening it builds only the rows it shows.
void fill(QComboBox* box, RecordFile& file, ItemOf itemOf, KeyOf keyOf);
// The same for a file of R, whose items `item(card)` makes.
template <class R, class Item>
void fill(QComboBox* box, RecordFile& file, Item item)
{
    fill(
        box, file, [item](const char* card) { return item(recordbytes::from<R>(card)); },
        [](const char* card) { return recordbytes::from<R>(card).Klu4; });
}

// The card chosen, by its place and key (listedCard finds it in the file); nothing when none
// was chosen. A card chosen and gone from the file since stays chosen, so that its user can be
// told. A choice a read error kept from being made is read again here: IoError when it fails
// again, so that the command that asks shows the error and takes no card.
std::optional<ListedCard> chosen(const QComboBox* box);

}  // namespace cardlistbox
