// The print-selection window opened from the main incoming window ("Список ", N17), and what
// that window and its filter ask of this one: the paste buffer and the removal marks.

#include "incoming/main_window.h"

#include "core/shared/unitglo_state.h"
#include "platform/handler_guard.h"
#include "reports/print_selection_window.h"
#include "widgets/color_button.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>

void TForm1::buildPrintSelectionItem()
{
    N17 = new QAction(QStringLiteral("Список "), MainMenu);
    N17->setObjectName(QStringLiteral("N17"));
    N17->setEnabled(false);
    MainMenu->insertAction(N43, N17);
    connectGuarded(N17, &QAction::triggered, this, &TForm1::N17Click);
}

void TForm1::setPrintSelectionWindow(TPrintWibor* printWibor)
{
    printWibor_ = printWibor;
    N17->setEnabled(printWibor_ != nullptr && usable_);
}

void TForm1::N17Click()
{
    if (!printWibor_)
        return;
    printWibor_->exec();
    // The window and its filter change the working file: the working tab and vRab follow.
    workingFileChanged();
}

void TForm1::cardMarksChanged()
{
    // The list follows the card file by itself; the card shown takes its stored mark.
    if (UnitGlo::Regim != QStringLiteral("Korr") || shown_.index() >= UnitGlo::FAnketi.count())
        return;
    const AnketaRec stored = UnitGlo::FAnketi.at(shown_.index());
    if (stored.Klu4 != shown_.key())
        return;
    shown_.record().Otmetka = stored.Otmetka;
    Otmetka->setText(stored.Otmetka.get());
    if (IncomingCardFields* f = shown_.fields())
        f->Otmetka = stored.Otmetka.get();
}

void TForm1::pasteBufferFilled()
{
    ZapGurN->setText(QString::number(UnitGlo::BufAnketa.GurN));
    nVstavka->setEnabled(true);
}
