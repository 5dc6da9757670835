// The print menu "Печать" (N7) of the main incoming window: the four card forms, the envelope
// and the print of the window itself.
//
// A card form prints the stored card the window shows, read from the card file at the window's
// own position (checked by its key, else found by its key): UnitGlo::TekAnketa may hold whatever
// another window's scan left there, and unsaved edits are not printed.

#include "incoming/main_window.h"
#include "incoming/menu_item.h"

#include "core/shared/unitglo_state.h"
#include "platform/handler_guard.h"
#include "platform/services.h"
#include "reports/card_reports.h"
#include "reports/envelope_window.h"
#include "widgets/pick_list_combo.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>

void TForm1::buildPrintMenu()
{
    N16 = addMenuItem(N7, "N16", QStringLiteral("Карточка учета жалоб и заявлений"));
    N47 = addMenuItem(N7, "N47", QStringLiteral("Контрольная карточка  Новая"));
    N45 = addMenuItem(N7, "N45", QStringLiteral("Полная карточка"));
    N2 = addMenuItem(N7, "N2", QStringLiteral("Конверт почтовый"));
    N15 = addMenuItem(N7, "N15", QStringLiteral("Контрольная карточка входящего"));
    N8 = addMenuItem(N7, "N8", QStringLiteral("Копия экрана"));
    N2->setEnabled(false);

    connectGuarded(N16, &QAction::triggered, this, &TForm1::N16Click);
    connectGuarded(N47, &QAction::triggered, this, &TForm1::N47Click);
    connectGuarded(N45, &QAction::triggered, this, &TForm1::N45Click);
    connectGuarded(N2, &QAction::triggered, this, &TForm1::N2Click);
    connectGuarded(N15, &QAction::triggered, this, &TForm1::N15Click);
    connectGuarded(N8, &QAction::triggered, this, &TForm1::N8Click);
}

void TForm1::setEnvelopeWindow(TKonverti* konverti)
{
    konverti_ = konverti;
    N2->setEnabled(konverti_ != nullptr);
}

std::optional<AnketaRec> TForm1::shownStoredCard()
{
    if (UnitGlo::Regim != QStringLiteral("Korr")) {
        services().messages->warn(QStringLiteral("Эта карточка ещё не записана в картотеку. "
                                                 "Запомните её, тогда её можно напечатать."),
                                  QStringLiteral("Карточка не записана"), this);
        return std::nullopt;
    }
    if (const auto index = editedCardIndex(QStringLiteral("Ничего не напечатано")))
        return UnitGlo::FAnketi.at(*index);
    return std::nullopt;
}

void TForm1::N16Click()
{
    if (const auto card = shownStoredCard())
        UnitGlo::PechatKUGiZ(*card);
}

void TForm1::N47Click()
{
    if (const auto card = shownStoredCard())
        UnitGlo::PechatKKUkr(*card);
}

void TForm1::N45Click()
{
    if (const auto card = shownStoredCard())
        UnitGlo::PechatPoln(*card);
}

void TForm1::N15Click()
{
    if (const auto card = shownStoredCard())
        UnitGlo::PechatKontr(*card);
}

void TForm1::N2Click()
{
    // The correspondent as the controls show it, unsaved edits included.
    konverti_->fill({.FIOKomu = FIOAvtor->text(),
                     .DolgnKomu = DolgnAvt->text(),
                     .NazvOrgan = Otpravitel->text(),
                     .GorodKomu = zGorod->text(),
                     .OblKomu = zKrai->text(),
                     .RaionKomu = zRaion->text(),
                     .UlKvKomu = zUlDomKv->text(),
                     .IndexKomu = zIndex->text()});
    konverti_->exec();
}

void TForm1::N8Click()
{
    // Printed on white; the window's own colour comes back whatever the printer answered, so
    // that the settings window, which stores this colour, never stores the print's.
    const QColor colour = formColour();
    const auto restore = qScopeGuard([this, colour] { setFormColour(colour); });
    setFormColour(Qt::white);
    services().windowPrinter->print(this);
}
