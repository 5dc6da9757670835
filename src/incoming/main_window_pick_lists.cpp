// The pick lists of the card edited from the main window: the dictionaries menu "Словари    "
// (the whole list in the program's pick-list editor) and Enter in a pick-list box. Every change
// is written to the list's file at once, merged with what others wrote there meanwhile.

#include "incoming/main_window.h"

#include "core/settings/pick_lists.h"
#include "foundation/pick_list_boxes.h"
#include "foundation/pick_list_quick_edit.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "widgets/enter_key.h"
#include "widgets/pick_list_combo.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

struct MenuList {
    const char* item;
    const char* caption;
    const char* box;
    QLatin1String file;
};

// In the order of the menu.
const MenuList kMenuLists[] = {
    {"NazDok", "Название документа", "NazwDok", picklists::NazvDoc},
    {"N42", "Название предприятия - корреспондента", "Otpravitel", picklists::Otpravit},
    {"N40", "Города", "zGorod", picklists::Goroda},
    {"N25", "Должность корреспондента", "DolgnAvt", picklists::DolgnAvt},
    {"N34", "Звания", "ZvanAft", picklists::Zvania},
    {"N33", "Улица, дом, кор, кв", "zUlDomKv", picklists::Ulici},
    {"N32", "Область / Край / Республика", "zKrai", picklists::Oblasti},
    {"N27", "Должность получателя у нас", "DolgnSotrNas", picklists::SotrDolg},
    {"N31", "Важность документа", "Wagnost", picklists::Wagnost},
    {"NosDok", "Носитель документа", "Nositel", picklists::Nositel},
    {"N53", "Резолюция", "Rezolucia", picklists::Rezoluc},
    {"Perio", "Периодичность", "Period", picklists::Period},
    {"Uto", "Уточнение", "Uto4n", picklists::Uto4n},
    {"N41", "Отдел/Подразделение", "Otdel", picklists::Otdel},
    {"IspNet", "Исполнено / Нет", "Rezultat", picklists::Rezultat},
    {"vd1", "Вид документа", "WidDok", picklists::WidDoc},
    {"MestoDok", "Местонахождение документа", "MestoNah", picklists::MestoNah},
};

// The boxes whose Enter edits their own list file; the others share the scratch file.
const char* const kOwnFileBoxes[] = {"Otpravitel", "DolgnAvt", "DolgnSotrNas", "ZvanAft", "Rezolucia"};

}  // namespace

void TForm1::buildPickListControls()
{
    N23 = new QMenu(QStringLiteral("Словари    "), MainMenu);
    N23->setObjectName(QStringLiteral("N23"));
    for (const MenuList& m : kMenuLists) {
        QAction* item = N23->addAction(QString::fromUtf8(m.caption));
        item->setObjectName(QLatin1String(m.item));
        // The lists are kept sorted, all but the resolutions, which keep the order given.
        if (auto* box = findChild<PickListCombo*>(QLatin1String(m.box)); box != Rezolucia)
            box->setSorted(true);
    }
    MainMenu->insertMenu(N7->menuAction(), N23);
    // The generic quick edit's own box, which takes no input.
    Slovar = new PickListCombo(this);
    Slovar->setObjectName(QStringLiteral("Slovar"));
    Slovar->setText(QStringLiteral("Slovar"));
    Slovar->hide();
}

void TForm1::connectPickListHandlers()
{
    for (const MenuList& m : kMenuLists) {
        auto* box = findChild<PickListCombo*>(QLatin1String(m.box));
        QAction* item = N23->findChild<QAction*>(QLatin1String(m.item));
        const QString caption = picklists::title(m.file);
        connectGuarded(item, &QAction::triggered, this, [this, box, caption] { editPickList(box, caption); });
        const bool own = std::any_of(std::begin(kOwnFileBoxes), std::end(kOwnFileBoxes),
                                     [&](const char* name) { return QLatin1String(name) == QLatin1String(m.box); });
        if (own)
            onEnter(box, this, [this, box] { ownListKeyPress(box); });
        else
            onEnter(box, this, [this, box] { SlovarKeyPress(box); });
    }
}

std::vector<std::pair<QLatin1String, PickListCombo*>> TForm1::cardPickLists() const
{
    std::vector<std::pair<QLatin1String, PickListCombo*>> lists;
    for (const MenuList& m : kMenuLists)
        lists.emplace_back(m.file, findChild<PickListCombo*>(QLatin1String(m.box)));
    return lists;
}

void TForm1::registerPickLists()
{
    for (const auto& [name, box] : cardPickLists()) {
        // A list that could not be read is not written over from its empty box.
        if (unreadablePickLists_.contains(QString(name)))
            continue;
        pickListBoxes().add(box, name);
    }
}

void TForm1::editPickList(PickListCombo* box, const QString& caption)
{
    if (pickListBoxes().listOf(box).isEmpty())
        return;
    box->setItems(services().pickListDialog->editList(caption, box->items()));
    pickListBoxes().writeMerged(box);
}

void TForm1::ownListKeyPress(PickListCombo* box)
{
    if (!pickListBoxes().listOf(box).isEmpty())
        picklistquickedit::run(box, true, this);
}

void TForm1::SlovarKeyPress(PickListCombo* box)
{
    if (!pickListBoxes().listOf(box).isEmpty())
        picklistquickedit::run(box, false, this);
}
