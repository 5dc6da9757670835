/*
 * Adapts the program's three dialogs to the choice, date and pick-list services: each adapter
 * holds a reference to its dialog and passes the one call on. installDialogServices makes the
 * adapters and keeps them in function-local statics, so the pointers it puts into services() stay
 * valid after it returns.
 */
#include "foundation/dialog_services.h"

#include "foundation/choice_dialog.h"
#include "foundation/date_dialog.h"
#include "foundation/pick_list_editor.h"
#include "platform/services.h"

#include <memory>

namespace {

class WiborChoice : public Choice {
public:
    explicit WiborChoice(TWibor& wibor) : wibor_(wibor) {}

protected:
    int choose(const QString& first, const QString& second, const QString& third, const QString& caption,
               const QString& line) override
    {
        // The dialog's answer: 0 when closed, 1 to 3 for the button pressed.
        return wibor_.VyborIzTreh(first, second, third, caption, line);
    }

private:
    TWibor& wibor_;
};

class DataDialogDates : public DateDialog {
public:
    explicit DataDialogDates(TDataDialog& dialog) : dialog_(dialog) {}
    double askDate(const QDate& proposal, const QString& explanation) override
    {
        return dialog_.askDate(proposal, explanation);
    }

private:
    TDataDialog& dialog_;
};

class RedakPickLists : public PickListDialog {
public:
    explicit RedakPickLists(TRedak& redak) : redak_(redak) {}
    QStringList editList(const QString& caption, const QStringList& items) override
    {
        return redak_.editList(caption, items);
    }

private:
    TRedak& redak_;
};

}  // namespace

void installDialogServices(TWibor& wibor, TDataDialog& dataDialog, TRedak& redak)
{
    // These are static because services() holds only raw pointers to them. A later call frees the
    // earlier adapters when it assigns new ones.
    static std::unique_ptr<WiborChoice> choice;
    static std::unique_ptr<DataDialogDates> dates;
    static std::unique_ptr<RedakPickLists> pickLists;
    choice = std::make_unique<WiborChoice>(wibor);
    dates = std::make_unique<DataDialogDates>(dataDialog);
    pickLists = std::make_unique<RedakPickLists>(redak);
    Services& installed = services();
    installed.choice = choice.get();
    installed.dateDialog = dates.get();
    installed.pickListDialog = pickLists.get();
}
