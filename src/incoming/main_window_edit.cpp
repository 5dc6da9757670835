// Editing the incoming card: new, save, cancel, copy and paste, insertion, removal marks.
//
// Every command that changes a stored card acts on the card the window edits, found by its
// remembered position and checked by its key: another window may have rebuilt the card file
// since, and no command may write over a different card.

#include "incoming/main_window.h"

#include "core/settings/user_table.h"
#include "core/shared/clock.h"
#include "core/incoming/co_executors.h"
#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/storage/intent.h"
#include "core/incoming/incoming_list.h"
#include "core/storage/rebuild.h"
#include "foundation/card_commands.h"
#include "core/storage/record_view.h"
#include "core/shared/unitglo_keys.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "widgets/window_colours.h"
#include "platform/services.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/masked_date_pair.h"
#include "widgets/masked_time_edit.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>

namespace {

const QString kNew = QStringLiteral("New");
const QString kKorr = QStringLiteral("Korr");

double nowValue() { return datevalue::fromDateTime(appclock::current().now()); }

// The date a masked edit holds, or the date of its picker.
double maskedDate(const MaskedDateEdit* edit, const DatePicker* picker, bool fromPicker)
{
    return fromPicker ? datevalue::dayOf(picker->value()) : edit->savedValue();
}

}  // namespace

IncomingCardFields TForm1::cardFields(bool datesFromPickers) const
{
    IncomingCardFields f;
    f.GurN = GurN->text();
    f.Klu4 = Klu4Form1->text();
    f.Otmetka = Otmetka->text();
    f.NeNashIshNom = NeNashIshNom->text();
    f.NeNashaIshDat = NeNashaIshDat->value();
    f.WidDok = WidDok->text();
    f.DolgnAvt = DolgnAvt->text();
    f.FIOAvtor = FIOAvtor->text();
    for (int row = 1; row < SoIspTab->rowCount(); ++row)
        f.SoIsp.append(SoIspTab->cells(0, row));
    f.NazwDok = NazwDok->text();
    f.Fabula = Fabula->toPlainText();
    f.NashWxodNom = NashWxodNom->text();
    f.NashaWxodDat = NashaWxodDat->value();
    f.Period = Period->text();
    f.Uto4n = Uto4n->text();
    f.Kontrol = Kontrol->currentIndex();
    f.KontrolDateN = maskedDate(KontrolDateN, KontrolDate, datesFromPickers);
    const auto wremya = MaskedTimeEdit::parse(KontrolWrem->displayText());
    if (!wremya)
        throw ConvertError(KontrolWrem->displayText());
    f.KontrolWrem = *wremya;
    f.KemOtpis = KemOtpis->text();
    f.Rezolucia = Rezolucia->text();
    f.KomuPor = KomuPor->text();
    f.Otdel = Otdel->text();
    f.Rezultat = Rezultat->text();
    f.KogdaIspolnenoN = maskedDate(KogdaIspolnenoN, KogdaIspolneno, datesFromPickers);
    f.Nositel = Nositel->text();
    f.DolgnSotrNas = DolgnSotrNas->text();
    f.Otpravitel = Otpravitel->text();
    f.DataOtpisano = DataOtpisano->value();
    f.MestoNah = MestoNah->text();
    f.Listov = Listov->value();
    f.Ekzem = Ekzem->value();
    f.NashIshNom = NashIshNom->text();
    f.NasheIshDataN = maskedDate(NasheIshDataN, NasheIshData, datesFromPickers);
    f.Telefon = Telefon->digits();
    f.EMail = EMail->text();
    f.DeloNom = DeloNom->text();
    f.DeloDatN = maskedDate(DeloDatN, DeloDat, datesFromPickers);
    f.zIndex = zIndex->text();
    f.zGorod = zGorod->text();
    f.zKrai = zKrai->text();
    f.zRaion = zRaion->text();
    f.zUlDomKv = zUlDomKv->text();
    f.Marker = windowcolours::stored(nashiColour_);
    f.Wagnost = Wagnost->text();
    f.TelIspoln = TelIspoln->digits();
    f.ZvanAft = ZvanAft->text();
    return f;
}

std::optional<int> TForm1::editedCardIndex(const QString& nothingDone)
{
    if (const auto index = shown_.locate(UnitGlo::FAnketi))
        return index;
    services().messages->warn(QStringLiteral("Карточки, которую показывает окно, в картотеке больше нет. ") +
                                  nothingDone + QStringLiteral(": покажите нужную карточку снова."),
                              QStringLiteral("Карточка не найдена"), this);
    return std::nullopt;
}

void TForm1::showCardCommands(bool shown)
{
    // The search, deletion and history buttons share the panel and come and go with these.
    for (QWidget* button : {nNew, nCopiy, nPoisk, nDelete, nWstavit, Istor1})
        button->setVisible(shown);
    cardCommandsShown_ = shown;
    updatePrintMenu();
}

void TForm1::updatePrintMenu()
{
    // The bar entry and the menu itself always agree: printing is for the rights letter "Z",
    // never while a new card is entered, and not in a window whose start failed.
    const bool enabled = usable_ && cardCommandsShown_ && usertable::mayPrint(UnitGlo::PolzDostup);
    N7->setEnabled(enabled);
    N7->menuAction()->setEnabled(enabled);
}

void TForm1::nNewClick()
{
    showCardCommands(false);
    UnitGlo::Regim = kNew;
    ClearOkna();
    AdminFIO->setText(UnitGlo::PolzFIO);
    DaWrSozd->setText(UnitGlo::Klu4VDatu(UnitGlo::CeloeIzTeksta(Klu4Form1->text())));
    const int count = UnitGlo::FAnketi.count();
    if (count > 0) {
        // The journal goes on from the last card of the file, whatever its number.
        GurN->setText(QString::number(UnitGlo::FAnketi.at(count - 1).GurN + 1));
    } else {
        nOtmena->hide();
        GurN->setText(QStringLiteral("1"));
    }
    shown_.setIndex(count);
    NeNashIshNom->setFocus();
}

void TForm1::nSaveClick()
{
    // The card and its co-executors, or nothing: the card stays on the screen as typed.
    intent::refuseWriting({UnitGlo::FAnketi.path(), UnitGlo::FSpSoisp.path()});
    if (datevalue::dayOf(NashaWxodDat->value()) < datevalue::dayOf(NeNashaIshDat->value())) {
        services().messages->warn(QStringLiteral("Наша входящая дата раньше исходящей даты корреспондента. "
                                                 "Запоминать не буду, пока не исправите"),
                                  QStringLiteral("Наша входящая < ихней исходящей!"), this);
        return;
    }
    // The record is built and its place found before anything is stored, so a text that is no
    // number or date, or a card that is gone, leaves every file as it was.
    const bool newCard = UnitGlo::Regim != kKorr;
    const IncomingCardFields fields = cardFields();
    AnketaRec card = incomingcard::build(shown_.record(), fields, shown_.fields());
    card.Klu4 = savedKey();
    int index;
    if (newCard) {
        // The kept keys of the card file: the check reads no file.
        if (cardKeys_.contains(card.Klu4)) {
            cardcommands::keyTaken(card.Klu4, this);
            return;
        }
        index = UnitGlo::FAnketi.count();
    } else {
        // The stored card the window stands on, whatever bytes were shown over it since.
        const auto found = editedCardIndex();
        if (!found)
            return;
        index = *found;
    }
    incomingcard::stampSave(card, newCard, nowValue(), UnitGlo::PolzFIO);

    SoispZapClick();
    UnitGlo::FAnketi.save(index, card);
    // The card is stored: the pickers show the dates as a shown card does, so that afterwards
    // they agree with their masked edits and the reserve is reckoned from the stored control date.
    KontrolDate->setDate(datevalue::toDate(fields.KontrolDateN));
    for (auto [edit, picker, date] : {std::tuple{KogdaIspolnenoN, KogdaIspolneno, fields.KogdaIspolnenoN},
                                      {NasheIshDataN, NasheIshData, fields.NasheIshDataN},
                                      {DeloDatN, DeloDat, fields.DeloDatN}})
        showMaskedDate(edit, picker, date);
    showCardCommands(true);
    nOtmena->show();
    cardcommands::showSaveStamps(AdminFIO, DWKorr, DaWrSozd, card.AdminFIO.get(), card.DWKorr, card.DaWrSozd);

    Spisok->markRow(index + 1);
    UnitGlo::Regim = kKorr;
    UnitGlo::TekZap = index;
    UnitGlo::TekAnketa = card;
    UnitGlo::VtorAnketa = card;
    shown_.saved(index, card, fields);
    Kakay();
    nNew->setFocus();
}

void TForm1::SoispZapClick()
{
    std::vector<QStringList> rows;
    for (int row = 1; row < SoIspTab->rowCount(); ++row)
        rows.push_back(SoIspTab->rowCells(row));
    coexecutors::store(UnitGlo::SpSoispIndex, savedKey(), rows);
}

std::int32_t TForm1::savedKey() const
{
    if (UnitGlo::Regim == kKorr)
        return shown_.key();
    return UnitGlo::CeloeIzTeksta(Klu4Form1->text());
}

void TForm1::nOtmenaClick()
{
    // The stored card shown before the new card, the copy or the paste; when it is gone, the
    // card at the window's position (from the end of the file, the last card). The show puts the
    // window into mode "Korr" with its commands, and leaves the new card whole when it fails.
    Scatter(shown_.locateReturn(UnitGlo::FAnketi).value_or(shown_.index()));
    Kakay();
}

void TForm1::nCopiyClick()
{
    // The stored card shown, never a buffer that another window's scan left behind.
    const auto index = editedCardIndex();
    if (!index)
        return;
    // Read whole before anything changes.
    const AnketaRec copy = UnitGlo::FAnketi.at(*index);
    const cardcommands::NewKey key = cardcommands::newKey();
    UnitGlo::BufAnketa = copy;
    ZapGurN->setText(QString::number(UnitGlo::BufAnketa.GurN));
    nVstavka->setEnabled(true);

    cardcommands::stampNewKey(AdminFIO, Klu4Form1, DaWrSozd, SkolPrik, key);
    UnitGlo::Regim = kNew;
    shown_.showAsNew();
    NashWxodNom->setFocus();
}

void TForm1::nVstavkaClick()
{
    const QString gurN = GurN->text();
    // The copy is shown over the current card, which stays the card that insertion and every
    // other command on a stored card take. All is read before any control changes.
    const Beside beside = readBeside(UnitGlo::BufAnketa.Klu4);
    const cardcommands::NewKey key = cardcommands::newKey();
    UnitGlo::TekAnketa = UnitGlo::BufAnketa;
    ShowRecord(beside);
    setNashiOtmColour(windowcolours::qcolour(0xFFDDFF));
    GurN->setText(gurN);
    UnitGlo::Regim = kNew;
    cardcommands::stampNewKey(AdminFIO, Klu4Form1, DaWrSozd, SkolPrik, key);
    shown_.showAsNew();
    DWKorr->setText(DaWrSozd->text());
}

void TForm1::nWstavitClick()
{
    intent::refuseWriting({UnitGlo::FAnketi.path()});
    const auto index = editedCardIndex();
    if (!index)
        return;
    if (!cardcommands::insertAfter(*index, UnitGlo::FAnketi.count(), this))
        return;
    showCardCommands(true);
    nOtmena->show();

    // The new card is the blank card with the dates of its pickers, under the journal number
    // of the card it follows.
    const std::int32_t gurN = UnitGlo::FAnketi.at(*index).GurN;
    ClearOkna();
    AnketaRec card = incomingcard::build(AnketaRec{}, cardFields(true), nullptr);
    card.GurN = gurN;
    incomingcard::stampSave(card, true, nowValue(), UnitGlo::PolzFIO);
    const QString scratchWarning = rebuild::insert(UnitGlo::FAnketi, *index + 1, &card, UnitGlo::FRabAnket);
    // The working file now holds a copy of every card: its grid follows it, and so does vRab.
    workingFileChanged();

    fillSpisok();
    Scatter(*index + 1);
    Kakay();
    // The card is in place: the user must not insert it again because of the working file.
    if (!scratchWarning.isEmpty())
        services().messages->warn(scratchWarning, QStringLiteral("Карточка вставлена"), this);
}

void TForm1::OtmetkaDblClick()
{
    const QString marked = QStringLiteral("уд");
    if (UnitGlo::Regim != kKorr) {
        // A card not yet stored takes the mark with its save.
        Otmetka->setText(Otmetka->text().isEmpty() ? marked : QString());
        return;
    }
    intent::refuseWriting({UnitGlo::FAnketi.path()});
    const auto index = editedCardIndex();
    if (!index)
        return;
    AnketaRec stored = UnitGlo::FAnketi.at(*index);
    const QString mark = stored.Otmetka.get().isEmpty() ? marked : QString();
    stored.Otmetka.set(mark);
    UnitGlo::FAnketi.write(*index, stored);
    Otmetka->setText(mark);
    shown_.record().Otmetka = stored.Otmetka;
    if (IncomingCardFields* f = shown_.fields())
        f->Otmetka = mark;
}

void TForm1::N46Click()
{
    intent::refuseWriting({UnitGlo::FAnketi.path()});
    RecordView view(UnitGlo::FAnketi);
    const int count = view.count();
    Gauge1->setRange(0, std::max(count, 1));
    Records<AnketaRec>(view).scan([&](int i, AnketaRec card) {
        if (card.Otmetka.length != 0) {
            card.Otmetka.clear();
            UnitGlo::FAnketi.write(i, card);
        }
        // The gauge moves by hundredths: a million steps of it would cost more than the scan.
        if (i % std::max(count / 100, 1) == 0)
            Gauge1->setValue(i + 1);
        return true;
    });
    Gauge1->setValue(0);
    // The card shown is not shown again, but its mark is gone from the file and from the edit,
    // so a later save does not put it back.
    if (UnitGlo::Regim == kKorr) {
        shown_.record().Otmetka.clear();
        Otmetka->clear();
        if (IncomingCardFields* f = shown_.fields())
            f->Otmetka.clear();
    }
}
