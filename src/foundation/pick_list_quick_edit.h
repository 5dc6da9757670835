#pragma once
// Enter in a pick-list box: the typed text joins the list when it is not there yet (letter case
// aside), the list goes to a file, the person edits that file in the program's own pick-list
// editor (never a desktop editor, which would save it in another encoding), and on "Yes" to
// "Загрузить измененный словарь?" the box takes the file back.
//
// A box on its own list file writes that file merged (pick_list_boxes.h), so every box of the
// list follows. The generic boxes of the main window work on the scratch file "Temp\Slowar.txt";
// their list file is written merged once the edit is over, whenever their list changed.

#include <QString>

class PickListCombo;
class QWidget;

namespace picklistquickedit {

inline const QString ScratchList = QStringLiteral("Temp\\Slowar.txt");

// `box` is registered in pickListBoxes(). With `ownFile` the box's own list is the file edited;
// otherwise the scratch file is.
void run(PickListCombo* box, bool ownFile, QWidget* owner);

}  // namespace picklistquickedit
