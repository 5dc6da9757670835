/*
 * Tracks each registered combo box with its pick list file and its base, the items it held when
 * last loaded or shown. load fills a box from its file and resets the base. writeMerged merges the
 * file, the base and the box's items, then hands the result to show, which fills every box of that
 * list and resets each base. changed compares a box's items with its base.
 */
#include "foundation/pick_list_boxes.h"

#include "core/settings/pick_list_merge.h"
#include "core/settings/pick_lists.h"
#include "core/storage/program_folder.h"
#include "widgets/pick_list_combo.h"

#include <QFileInfo>

void PickListBoxes::add(PickListCombo* box, const QString& list)
{
    boxes_.insert(box, {list, box->items()});
    // Dropping the box on destruction keeps dead pointers out of the hash that show walks.
    QObject::connect(box, &QObject::destroyed, [this, box] { boxes_.remove(box); });
}

// An unregistered box gets a default Entry, hence an empty list.
QString PickListBoxes::listOf(const PickListCombo* box) const { return boxes_.value(const_cast<PickListCombo*>(box)).list; }

void PickListBoxes::load(PickListCombo* box)
{
    const QString path = programfolder::resolve(listOf(box));
    const QStringList items = QFileInfo::exists(path) ? picklists::read(path) : QStringList();
    box->setItems(items);
    boxes_[box].base = box->items();
}

QStringList PickListBoxes::writeMerged(PickListCombo* box)
{
    const Entry entry = boxes_.value(box);
    const QStringList merged =
        picklistmerge::writeMerged(programfolder::resolve(entry.list), entry.base, box->items());
    show(entry.list, merged);
    return merged;
}

void PickListBoxes::show(const QString& list, const QStringList& items)
{
    for (auto it = boxes_.begin(); it != boxes_.end(); ++it) {
        // Lists compare lower-cased, so "Baza\Zvania.txt" and "baza\zvania.txt" reach the same
        // boxes.
        if (keyOf(it->list) != keyOf(list))
            continue;
        it.key()->setItems(items);
        // The base is read back from the box after setItems, so changed compares against what the
        // box really holds.
        it->base = it.key()->items();
    }
}

bool PickListBoxes::changed(const PickListCombo* box) const
{
    const auto it = boxes_.constFind(const_cast<PickListCombo*>(box));
    return it != boxes_.constEnd() && it->base != box->items();
}

PickListBoxes& pickListBoxes()
{
    // A function-local static, created on the first call and shared by every later one.
    static PickListBoxes registry;
    return registry;
}
