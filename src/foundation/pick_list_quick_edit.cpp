/*
 * Runs one quick edit of a pick-list box. The typed text is added when no entry matches it, and
 * the box's items go to a file. The file's lines go through the pick-list editor dialog and are
 * written back only if they changed. On a yes answer the box, or every box of its list, reloads
 * from the file. The scratch-file path ends by writing the box's list merged when pickListBoxes()
 * reports a change.
 */
#include "foundation/pick_list_quick_edit.h"

#include "core/settings/pick_lists.h"
#include "core/storage/program_folder.h"
#include "foundation/pick_list_boxes.h"
#include "platform/services.h"
#include "widgets/pick_list_combo.h"

#include <QFileInfo>

namespace picklistquickedit {

void run(PickListCombo* box, bool ownFile, QWidget* owner)
{
    PickListBoxes& boxes = pickListBoxes();
    const QString text = box->text();
    // MatchFixedString compares without letter case, so typing "abc" beside an existing "ABC" adds
    // nothing; an empty text is never added.
    if (!text.isEmpty() && box->findText(text, Qt::MatchFixedString) < 0)
        box->addEntry(text);

    const QString name = ownFile ? boxes.listOf(box) : ScratchList;
    const QString path = programfolder::resolve(name);
    if (ownFile)
        boxes.writeMerged(box);
    else
        picklists::write(path, box->items());

    // A file that does not exist yet is edited as an empty list instead of being read.
    const QStringList inFile = QFileInfo::exists(path) ? picklists::read(path) : QStringList();
    const QStringList edited = services().pickListDialog->editList(picklists::title(boxes.listOf(box)), inFile);
    if (edited != inFile)
        picklists::write(path, edited);

    if (services().messages->ask(QStringLiteral("Отредактируйте словарь, закройте его. "
                                                "Загрузить измененный словарь?"),
                                 QStringLiteral("Отредактируйте словарь, закройте его"), owner)) {
        const QStringList reloaded = picklists::read(path);
        // Showing the reloaded list through pickListBoxes() updates every box of that list, not
        // only this one.
        if (ownFile) {
            boxes.show(boxes.listOf(box), reloaded);
            return;
        }
        box->setItems(reloaded);
    }
    if (!ownFile && boxes.changed(box))
        boxes.writeMerged(box);
}

}  // namespace picklistquickedit
