#pragma once
// A combo box of every card of a record file, the last card first: the incoming card's list of
// outgoing cards and the outgoing card's list of incoming cards. The items are built from the
// file when shown, so filling the box reads no card but the one it shows and keeps nothing per
// card. The list follows every change the program makes to the file: appended cards go on top
// and the choice stays on its card, a written card shows its new texts, and a rebuilt file is
// taken again with its newest card chosen.

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class RecordFile;

namespace cardlistbox {

// The text of a card's item, from the card's bytes.
using ItemOf = std::function<QString(const char* record)>;

// Lists the cards of the file in the box, the last first, and chooses the first (an empty file
// leaves the box empty). A box filled before takes the file again. The list drops down below
// the box, its rows of one height, so opening it builds only the rows it shows.
void fill(QComboBox* box, RecordFile& file, ItemOf itemOf);
// The position in the file of the card chosen; nothing when none is.
std::optional<int> chosen(const QComboBox* box);

}  // namespace cardlistbox
