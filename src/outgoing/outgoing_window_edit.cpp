// Editing the outgoing card: new, save, cancel, copy and paste, insertion, removal and the
// removal mark. Every command that changes a stored card acts on the card the window shows,
// found by its remembered index and checked by its key.

#include "outgoing/outgoing_window.h"

#include "core/outgoing/outgoing_list.h"
#include "core/shared/clock.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_keys.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/intent.h"
#include "core/storage/rebuild.h"
#include "core/text/date_value.h"
#include "foundation/card_commands.h"
#include "widgets/window_colours.h"
#include "platform/services.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/masked_date_pair.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const QString kNew = QStringLiteral("New");
const QString kKorr = QStringLiteral("Korr");

double nowValue() { return datevalue::fromDateTime(appclock::current().now()); }

}  // namespace

OutgoingCardFields TIshod::cardFields() const
{
    OutgoingCardFields f;
    f.Klu4 = Klu4Ishod->text();
    f.GurN = GurN->text();
    f.NashIshNom = NashIshNom->text();
    f.NashaIshDat = NashaIshDat->value();
    f.NazwIsh = NazwIsh->text();
    f.FabIsh = FabIsh->toPlainText();
    f.KemPodpis = KemPodpis->text();
    f.DolgnPodp = DolgnPodp->text();
    f.ZvanPodp = ZvanPodp->text();
    f.FIOIspoln = FIOIspoln->text();
    f.OtdelIspoln = OtdelIspoln->text();
    f.TelIspoln = TelIspoln->digits();
    f.KogdaIspol = KogdaIspol->value();
    f.NositelIsh = NositelIsh->text();
    f.IshNomKor = IshNomKor->text();
    f.IshDatKorN = IshDatKorN->savedValue();
    f.NazwDokKor = NazwDokKor->text();
    f.FIOKor = FIOKor->text();
    f.DolgnKor = DolgnKor->text();
    f.ZvanKor = ZvanKor->text();
    f.PredprKor = PredprKor->text();
    f.zIndex = zIndex->text();
    f.zGorod = zGorod->text();
    f.zKrai = zKrai->text();
    f.zRaion = zRaion->text();
    f.zUlDomKv = zUlDomKv->text();
    f.TelKor = TelKor->digits();
    f.EMail = EMail->text();
    f.AdminFIO = AdminFIO->text();
    f.Otmetka = Otmetka->text();
    f.DeloNom = DeloNom->text();
    f.DeloDatN = DeloDatN->savedValue();
    f.Rezult = Rezult->text();
    f.NashWxodGN = NashWxodGN->text();
    f.NashWxodNom = NashWxodNom->text();
    f.NashaWxodDatN = NashaWxodDatN->savedValue();
    f.Kontrol = Kontrol->currentIndex();
    f.KontrolDateN = KontrolDateN->savedValue();
    f.Wagnost = Wagnost->text();
    f.Marker = windowcolours::stored(nashColour_);
    return f;
}

std::optional<int> TIshod::editedCardIndex()
{
    if (const auto index = shown_.locate(UnitGlo::FKartIsh))
        return index;
    services().messages->warn(QStringLiteral("Карточки, которую показывает окно, в картотеке нет. "
                                             "Ничего не изменено: покажите нужную карточку снова."),
                              QStringLiteral("Карточка не найдена"), this);
    return std::nullopt;
}

void TIshod::showCardCommands(bool shown)
{
    for (QWidget* button : std::initializer_list<QWidget*>{nNew, nCopiy, nPoisk, nDelete, nWstavit})
        button->setVisible(shown);
}

void TIshod::nNewClick()
{
    showCardCommands(false);
    UnitGlo::RegimIsh = kNew;
    ClearOkna();
    AdminFIO->setText(UnitGlo::PolzFIO);
    DaWrSozd->setText(UnitGlo::Klu4VDatu(UnitGlo::CeloeIzTeksta(Klu4Ishod->text())));
    const int count = UnitGlo::FKartIsh.count();
    if (count == 0)
        nOtmena->hide();
    // The journal goes on from the last card of the file, whatever its number.
    GurN->setText(QString::number(outgoingcard::nextGurN(UnitGlo::FKartIsh)));
    shown_.showUnstored(count);
    SpisVhod->setFocus();
}

void TIshod::nSaveClick()
{
    // Refused before anything changes: the card stays on the screen as typed.
    intent::refuseWriting({UnitGlo::FKartIsh.path()});
    // Every field is read and checked before anything changes on the screen or on disk.
    const OutgoingCardFields fields = cardFields();
    if (!outgoingcard::datesInOrder(fields.NashaIshDat, fields.IshDatKorN)) {
        services().messages->warn(QStringLiteral("Наша исходящая дата раньше даты документа корреспондента. "
                                                 "Запоминать не буду, пока не исправите"),
                                  QStringLiteral("Наша входящая < ихней исходящей!"), this);
        return;
    }
    const bool newCard = UnitGlo::RegimIsh == kNew;
    IshodRec card = outgoingcard::build(shown_.record(), fields, shown_.fields());
    // In mode "Korr" the key of the stored card the window stands on, never one read back from a
    // control; a new card keeps the new key the window made for it.
    if (!newCard)
        card.Klu4 = shown_.key();
    int index;
    if (newCard) {
        // The kept keys of the card file: the check reads no file.
        if (cardKeys_.contains(card.Klu4)) {
            cardcommands::keyTaken(card.Klu4, this);
            return;
        }
        index = UnitGlo::FKartIsh.count();
    } else {
        const auto found = editedCardIndex();
        if (!found)
            return;
        index = *found;
    }
    outgoingcard::stampSave(card, newCard, nowValue(), UnitGlo::PolzFIO);
    UnitGlo::FKartIsh.save(index, card);

    // Stored: now the screen follows.
    for (auto [edit, picker, date] :
         {std::tuple{IshDatKorN, IshDatKor, fields.IshDatKorN}, {DeloDatN, DeloDat, fields.DeloDatN},
          {NashaWxodDatN, NashaWxodDat, fields.NashaWxodDatN}, {KontrolDateN, KontrolDate, fields.KontrolDateN}})
        showMaskedDate(edit, picker, date);
    showCardCommands(true);
    nOtmena->show();
    Spisok->markRow(index + 1);
    cardcommands::showSaveStamps(AdminFIO, DWKorr, DaWrSozd, card.AdminFIO.get(), card.DWKorr, card.DaWrSozd);

    UnitGlo::RegimIsh = kKorr;
    UnitGlo::TekIshod = card;
    UnitGlo::VtorIshod = card;
    shown_.saved(index, card, fields);
    Kakay();
    nNew->setFocus();
}

void TIshod::nOtmenaClick()
{
    const int count = UnitGlo::FKartIsh.count();
    if (count == 0) {
        enterEmptyFileState();
        return;
    }
    // The stored card shown before the new card, the copy or the paste; when it is gone, the
    // card at the window's position (from the end of the file, the last card). The show puts the
    // window into mode "Korr" with its commands, and leaves the new card whole when it fails.
    Scatter(shown_.locateReturn(UnitGlo::FKartIsh).value_or(shown_.index()));
    Kakay();
}

void TIshod::nCopiyClick()
{
    // The stored card shown, as stored: edits not saved are not copied.
    const auto index = editedCardIndex();
    if (!index)
        return;
    // Read whole before anything changes.
    const IshodRec copy = UnitGlo::FKartIsh.at(*index);
    const cardcommands::NewKey key = cardcommands::newKey();
    UnitGlo::BufIshod = copy;
    ZapGurN->setText(QString::number(UnitGlo::BufIshod.GurN));
    nVstavka->setEnabled(true);

    cardcommands::stampNewKey(AdminFIO, Klu4Ishod, DaWrSozd, SkolPrik, key);
    UnitGlo::RegimIsh = kNew;
    shown_.showAsNew();
    NashIshNom->setFocus();
}

void TIshod::nVstavkaClick()
{
    const QString gurN = GurN->text();
    // All is read before any control changes.
    const cardcommands::NewKey key = cardcommands::newKey();
    UnitGlo::TekIshod = UnitGlo::BufIshod;
    ShowRecord(key.attachments);
    // The buffered card is the base of the save; what the paste changes below is converted. The
    // card the window stood on stays the one that insertion and every other command on a
    // stored card take.
    shown_.showRecord(UnitGlo::BufIshod);
    shown_.setFields(cardFields());
    setNashInfaColour(windowcolours::qcolour(0xFFE8FF));
    GurN->setText(gurN);
    ZapGurN->setText(QString::number(UnitGlo::BufIshod.GurN));
    cardcommands::stampNewKey(AdminFIO, Klu4Ishod, DaWrSozd, SkolPrik, key);
    DWKorr->setText(DaWrSozd->text());
    UnitGlo::RegimIsh = kNew;
    shown_.showAsNew();
    NashIshNom->setFocus();
}

void TIshod::nWstavitClick()
{
    intent::refuseWriting({UnitGlo::FKartIsh.path()});
    const auto index = editedCardIndex();
    if (!index)
        return;
    if (!cardcommands::insertAfter(*index, UnitGlo::FKartIsh.count(), this))
        return;

    // The new card is the blank card under the journal number of the card it follows.
    const std::int32_t gurN = UnitGlo::FKartIsh.at(*index).GurN;
    ClearOkna();
    IshodRec card = outgoingcard::build(IshodRec{}, cardFields(), nullptr);
    card.GurN = gurN;
    outgoingcard::stampSave(card, true, nowValue(), UnitGlo::PolzFIO);
    QString scratchWarning;
    try {
        scratchWarning = rebuild::insert(UnitGlo::FKartIsh, *index + 1, &card, UnitGlo::FRabIsh);
    } catch (...) {
        // Nothing was inserted: the card shown before comes back.
        Scatter(*index);
        throw;
    }

    showCardCommands(true);
    nOtmena->show();
    workingFileChanged();
    fillSpisok();
    Scatter(*index + 1);
    Kakay();
    if (!scratchWarning.isEmpty())
        services().messages->warn(scratchWarning, QStringLiteral("Карточка вставлена"), this);
}

void TIshod::nDeleteClick()
{
    if (UnitGlo::PolzDostup != QStringLiteral("Z")) {
        services().messages->warn(QStringLiteral("Это может сделать только главный администратор"),
                                  QStringLiteral("Операция не выполнена"), this);
        return;
    }
    intent::refuseWriting({UnitGlo::FKartIsh.path()});
    const auto index = editedCardIndex();
    if (!index)
        return;
    const IshodRec shown = UnitGlo::FKartIsh.at(*index);
    const int answer = cardcommands::askRemoval(*index + 1, shown.GurN, shown.NazwIsh.get());
    if (answer != 1 && answer != 2)
        return;
    const int removed = *index;
    const QString scratchWarning =
        rebuild::remove(UnitGlo::FKartIsh, [removed](int i, const IshodRec&) { return i != removed; }, UnitGlo::FRabIsh,
                        answer == 2 ? &UnitGlo::FArhIsh : nullptr)
            .warning;
    // The card is removed; a scratch file that could not be emptied is said apart.
    if (!scratchWarning.isEmpty())
        services().messages->warn(scratchWarning, QStringLiteral("Карточка удалена"), this);

    workingFileChanged();
    fillSpisok();
    const int count = UnitGlo::FKartIsh.count();
    if (count == 0) {
        enterEmptyFileState();
        Kakay();
        return;
    }
    Scatter(count - 1);
    Kakay();
}

void TIshod::OtmetkaDblClick()
{
    const QString marked = QStringLiteral("уд");
    if (UnitGlo::RegimIsh == kNew) {
        // A card not yet stored takes the mark with its save.
        Otmetka->setText(Otmetka->text().isEmpty() ? marked : QString());
        return;
    }
    if (UnitGlo::FKartIsh.count() == 0)
        return;
    intent::refuseWriting({UnitGlo::FKartIsh.path()});
    const auto index = editedCardIndex();
    if (!index)
        return;
    IshodRec stored = UnitGlo::FKartIsh.at(*index);
    const QString mark = stored.Otmetka.get().isEmpty() ? marked : QString();
    stored.Otmetka.set(mark);
    UnitGlo::FKartIsh.write(*index, stored);
    Otmetka->setText(mark);
    shown_.record().Otmetka = stored.Otmetka;
    if (OutgoingCardFields* f = shown_.fields())
        f->Otmetka = mark;
}
