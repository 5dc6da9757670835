// Start, activation, display of the outgoing card and navigation through the card file.

#include "outgoing/outgoing_window.h"

#include "core/directories/directory.h"
#include "core/directories/directory_names.h"
#include "core/incoming/incoming_list.h"
#include "core/outgoing/outgoing_list.h"
#include "core/outgoing/outgoing_startup.h"
#include "core/settings/pick_lists.h"
#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_keys.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/program_folder.h"
#include "core/text/date_text.h"
#include "core/text/date_value.h"
#include "widgets/window_colours.h"
#include "foundation/card_commands.h"
#include "foundation/pick_list_boxes.h"
#include "platform/handler_guard.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/masked_date_pair.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using windowcolours::qcolour;

namespace {

constexpr colourtext::Colour kShownSticker = 0xFFBBFF;
constexpr colourtext::Colour kBlankSticker = 0xFFE8FF;

QDate today() { return appclock::current().today(); }
double day(const QDate& date) { return datevalue::fromDate(date); }

// The colour a settings line of "CwetFona.ozt" gives a key, if any.
std::optional<QColor> settingsColour(const QString& key)
{
    if (!QFileInfo::exists(programfolder::resolve(cwetfona::ImaCwetFona)))
        return std::nullopt;
    if (const auto text = cwetfona::value(UnitGlo::ChitatCwetFona(), key))
        if (const auto colour = colourtext::fromText(*text))
            return qcolour(*colour);
    return std::nullopt;
}

}  // namespace

void TIshod::FormCreate()
{
    if (const auto c = settingsColour(QStringLiteral("Ishod")))
        windowcolours::paint(this, *c);
    if (const auto c = settingsColour(QStringLiteral("IsNas")))
        setNashInfaColour(*c);
    if (const auto c = settingsColour(QStringLiteral("Polu4")))
        windowcolours::paint(RekvizPol, *c);

    if (outgoingstartup::openDataFiles() == 0)
        enterEmptyFileState();
    Kakay();
}

void TIshod::enterEmptyFileState()
{
    UnitGlo::RegimIsh = QStringLiteral("New");
    ClearOkna();
    shown_.blank();
    GurN->setText(QStringLiteral("1"));
    showCardCommands(false);
    nOtmena->hide();
}

void TIshod::FormActivate()
{
    cardcommands::showNewCardMaker(AdminFIO, UnitGlo::RegimIsh);
    fillSpisok();
    const int count = UnitGlo::FKartIsh.count();
    if (count > 0) {
        // Coming back from another window keeps the card shown and whatever is typed into it,
        // and the list marks it; a new card being entered leaves the last row marked. The first
        // activation shows the last card.
        if (UnitGlo::RegimIsh.isEmpty())
            showPosition(count - 1);
        else
            Spisok->markRow(shown_.locate(UnitGlo::FKartIsh).value_or(count - 1) + 1);
    }
    loadLists();
}

void TIshod::loadLists()
{
    const std::pair<QLatin1String, PickListCombo*> lists[] = {
        {picklists::NazvDoc, NazwIsh},   {picklists::NazvDoc, NazwDokKor}, {picklists::SotrDolg, DolgnPodp},
        {picklists::Zvania, ZvanPodp},   {picklists::Zvania, ZvanKor},     {picklists::Otdel, OtdelIspoln},
        {picklists::DolgnAvt, DolgnKor}, {picklists::Goroda, zGorod},      {picklists::Oblasti, zKrai},
        {picklists::Ulici, zUlDomKv},    {picklists::Otpravit, PredprKor}, {picklists::Nositel, NositelIsh},
    };
    // The boxes are registered once with their lists, so that an edit of a list anywhere reaches them.
    for (const auto& [name, box] : lists) {
        if (pickListBoxes().listOf(box).isEmpty())
            pickListBoxes().add(box, name);
        guarded(this, [&] { pickListBoxes().load(box); });
    }

    FIOKor->setItems(directorynames::correspondents().names());
    const QStringList& employees = directorynames::employees().names();
    KemPodpis->setItems(employees);
    FIOIspoln->setItems(employees);
}

void TIshod::fillSpisok() { Spisok->refreshRecords(); }

void TIshod::ShowRecord(int attachments)
{
    const IshodRec& r = UnitGlo::TekIshod;
    Klu4Ishod->setText(QString::number(r.Klu4));
    GurN->setText(QString::number(r.GurN));
    NashIshNom->setText(r.NashIshNom.get());
    NashaIshDat->setValue(r.NashaIshDat);
    NazwIsh->setText(r.NazwIsh.get());
    FabIsh->setPlainText(outgoingcard::fabIshShown(r.FabIsh.get()));
    KemPodpis->setText(r.KemPodpis.get());
    DolgnPodp->setText(r.DolgnPodp.get());
    ZvanPodp->setText(r.ZvanPodp.get());
    FIOIspoln->setText(r.FIOIspoln.get());
    OtdelIspoln->setText(r.OtdelIspoln.get());
    TelIspoln->setDigits(r.TelIspoln.get());
    KogdaIspol->setValue(r.KogdaIspol);
    NositelIsh->setText(r.NositelIsh.get());
    IshNomKor->setText(r.IshNomKor.get());
    showMaskedDate(IshDatKorN, IshDatKor, r.IshDatKor);
    NazwDokKor->setText(r.NazwDokKor.get());
    FIOKor->setText(r.FIOKor.get());
    DolgnKor->setText(r.DolgnKor.get());
    ZvanKor->setText(r.ZvanKor.get());
    PredprKor->setText(r.PredprKor.get());
    zIndex->setText(r.zIndex.get());
    zGorod->setText(r.zGorod.get());
    zKrai->setText(r.zKrai.get());
    zRaion->setText(r.zRaion.get());
    zUlDomKv->setText(r.zUlDomKv.get());
    TelKor->setDigits(r.TelKor.get());
    EMail->setText(r.EMail.get());
    AdminFIO->setText(r.AdminFIO.get());
    DWKorr->setText(UnitGlo::DataWremya(r.DWKorr));
    DaWrSozd->setText(UnitGlo::DataWremya(r.DaWrSozd));
    Otmetka->setText(r.Otmetka.get());
    DeloNom->setText(r.DeloNom.get());
    showMaskedDate(DeloDatN, DeloDat, r.DeloDat);
    NashWxodGN->setText(QString::number(r.NashWxodGN));
    NashWxodNom->setText(r.NashWxodNom.get());
    showMaskedDate(NashaWxodDatN, NashaWxodDat, r.NashaWxodDat);
    Rezult->setText(r.Rezult.get());
    Kontrol->setCurrentIndex(r.Kontrol >= 0 && r.Kontrol < Kontrol->count() ? r.Kontrol : -1);
    showMaskedDate(KontrolDateN, KontrolDate, r.KontrolDate);
    Wagnost->setText(r.Wagnost.get());
    const QString marker = r.Marker.get().trimmed();
    // A sticker text that names no colour shows as no sticker rather than stopping the display.
    setNashInfaColour(qcolour(marker.isEmpty() ? kShownSticker : colourtext::fromTextOr(marker, kShownSticker)));
    for (QLineEdit* edit : CardPanel->findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
    NazwIshChange();
    NazwDokKorChange();
    FabIshChange();
    UnitGlo::VtorIshod = r;
    SkolPrik->setText(QString::number(attachments));
}

void TIshod::Scatter(int position)
{
    const int count = UnitGlo::FKartIsh.count();
    int p = position >= count ? count - 1 : position;
    if (p < 0)
        p = 0;
    // Everything the show needs is read before the screen or the window's card changes (the
    // working tab reads its row as the shown card takes it): a read that fails leaves the window
    // whole on the card it was on, so that a save never writes one card's controls under another.
    const IshodRec card = UnitGlo::FKartIsh.at(p);
    const int attachments = cardcommands::attachmentCount(card.Klu4);
    shown_.showStored(p, card);
    UnitGlo::TekIshod = card;
    // The list marks the card shown.
    Spisok->markRow(p + 1);
    // The card shown is the stored card the window edits.
    if (UnitGlo::RegimIsh != QStringLiteral("Korr")) {
        UnitGlo::RegimIsh = QStringLiteral("Korr");
        showCardCommands(true);
        nOtmena->show();
    }
    ShowRecord(attachments);
    shown_.setFields(cardFields());
}

void TIshod::Kakay()
{
    const int count = UnitGlo::FKartIsh.count();
    WsegoKarto4ek->setText(QString::number(count));
    NNaidena->setText(count > 0 ? QString::number(std::min(shown_.index(), count - 1) + 1) : QStringLiteral("0"));
}

void TIshod::ClearOkna()
{
    const QDate t = today();
    // Read before any control changes: a read that fails leaves the card shown whole.
    const cardcommands::NewKey key = cardcommands::newKey();
    const QColor sticker = settingsColour(QStringLiteral("IsNas")).value_or(qcolour(kBlankSticker));
    Klu4Ishod->setText(QString::number(key.key));
    SkolPrik->setText(QString::number(key.attachments));
    GurN->setText(QStringLiteral("0"));
    Rezult->setText(QString());
    NashIshNom->clear();
    NazwIsh->setText(QString());
    NashaIshDat->setValue(day(t));
    FabIsh->clear();
    for (PickListCombo* box : {KemPodpis, DolgnPodp, ZvanPodp, FIOIspoln, OtdelIspoln, NazwDokKor, FIOKor, DolgnKor,
                               ZvanKor, PredprKor, zGorod, zKrai, zUlDomKv, Wagnost})
        box->setText(QString());
    TelIspoln->setDigits(QString());
    KogdaIspol->setValue(day(t));
    NositelIsh->setText(QStringLiteral("Бумага"));
    IshNomKor->clear();
    IshDatKorN->setValue(NulDate);
    IshDatKor->setValue(NulDate);
    zIndex->clear();
    zRaion->clear();
    TelKor->setDigits(QString());
    EMail->clear();
    NashWxodGN->clear();
    NashWxodNom->clear();
    NashaWxodDatN->setValue(NulDate);
    NashaWxodDat->setValue(NulDate);
    AdminFIO->setText(UnitGlo::PolzFIO);
    DaWrSozd->setText(datetext::date(day(t)));
    DWKorr->setText(datetext::date(day(t)));
    Otmetka->clear();
    DeloNom->clear();
    DeloDat->setValue(day(t));
    DeloDatN->setValue(NulDate);
    KontrolDate->setValue(day(t.addDays(10)));
    KontrolDateN->setValue(NulDate);
    Kontrol->setCurrentIndex(-1);
    setNashInfaColour(sticker);
    NazwIshChange();
    NazwDokKorChange();
    FabIshChange();
}

void TIshod::setNashInfaColour(const QColor& colour)
{
    nashColour_ = colour;
    windowcolours::paint(NashInfa, colour);
}

QColor TIshod::formColour() const { return palette().color(QPalette::Window); }

void TIshod::showPosition(int position)
{
    Scatter(position);
    Kakay();
}

void TIshod::SpeedButBegClick()
{
    if (UnitGlo::FKartIsh.count() < 1)
        return;
    showPosition(0);
}

void TIshod::SpeedButPredClick()
{
    if (UnitGlo::FKartIsh.count() < 1)
        return;
    // The card before the one shown; from a new card at the end of the file, the last card.
    showPosition(std::max(shown_.index() - 1, 0));
}

void TIshod::SpeedButNextClick()
{
    const int count = UnitGlo::FKartIsh.count();
    if (count < 2 || shown_.index() > count - 2)
        return;
    showPosition(shown_.index() + 1);
}

void TIshod::SpeedButEndClick()
{
    const int count = UnitGlo::FKartIsh.count();
    if (count < 2)
        return;
    showPosition(count - 1);
}

void TIshod::SpisokMouseDown(int, int row)
{
    if (UnitGlo::FKartIsh.count() < 2)
        return;
    showListRow(row);
}

void TIshod::SpisokSelectCell(int row) { showListRow(row); }

void TIshod::showListRow(int row)
{
    if (row < 1 || row >= Spisok->rowCount())
        return;
    // The marked row is the card shown, whether a key or a press moved it there; a press on the
    // card being edited keeps what is typed.
    if (UnitGlo::RegimIsh == QStringLiteral("Korr") && shown_.standsOn(UnitGlo::FKartIsh, row - 1))
        return;
    showPosition(row - 1);
}

void TIshod::NazwIshChange() { OstSim->setText(QString::number(50 - NazwIsh->text().trimmed().size())); }

void TIshod::NazwDokKorChange() { wOstSim->setText(QString::number(50 - NazwDokKor->text().trimmed().size())); }

void TIshod::FabIshChange() { OstFab->setText(QString::number(outgoingcard::fabIshLeft(FabIsh->toPlainText()))); }

void TIshod::countAttachments()
{
    cardcommands::showAttachmentCount(SkolPrik, UnitGlo::CeloeIzTeksta(Klu4Ishod->text()));
}
