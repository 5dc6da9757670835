// Links of the outgoing card: look-ups in the directories while a name is typed, the directory
// windows, the correspondent by code, the incoming card answered, quick pick-list edits,
// colours, help and the full card form.

#include "outgoing/outgoing_window.h"

#include "core/directories/directory.h"
#include "core/directories/directory_kind.h"
#include "core/directories/directory_links.h"
#include "core/directories/directory_names.h"
#include "core/records/directory_recs.h"
#include "core/settings/settings_files.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_text.h"
#include "core/storage/record_bytes.h"
#include "core/storage/records.h"
#include "widgets/window_colours.h"
#include "platform/services.h"
#include "foundation/card_commands.h"
#include "foundation/correspondent_directory.h"
#include "foundation/employee_directory.h"
#include "reports/card_reports.h"
#include "widgets/card_list_box.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// The caller contexts of the outgoing card.
const QString kFromOutgoing = QStringLiteral("Из Исходящих");
// Both contexts are registered as openers of the one employee window, and each is written to
// UnitGlo::OtkudaVyzov when that window is opened from its own button; kFromOutgoing plays the
// same part for the correspondent window.
const QString kSigner = QStringLiteral("ИсходПодпис");
const QString kExecutor = QStringLiteral("ИсходИсполнитель");

}  // namespace

namespace {

// The grid row (code, name, columns 2 and 3) of the entry the look-up finds in a directory file.
std::optional<QStringList> lookedUp(DirectoryNames& names, const DirectoryKind& kind, RecordFile& file,
                                    const QString& typed)
{
    // lookUp gives the index of the matching entry, negative when the typed text matches none; the
    // record at that index is read into a zero-filled buffer of the kind's record size and turned
    // into its grid row.
    const int found = names.lookUp(typed);
    if (found < 0)
        return std::nullopt;
    QByteArray record(kind.recordSize, '\0');
    file.read(found, record.data());
    return directory::gridRow(kind, record, 0);
}

}  // namespace

void TIshod::FIOKorChange(const QString& text)
{
    // The organisation is cleared before the look-up, so a name with no match leaves it empty
    // while nKod, zGorod and foundFirm_ keep what the last match put there.
    PredprKor->setText(QString());
    const auto row = lookedUp(directorynames::correspondents(), directorykinds::correspondents(), UnitGlo::FFirmKod, text);
    // The code of the correspondent found, and only of a correspondent; without a match the one
    // found last stays for the requisites button.
    if (!row)
        return;
    nKod->setText(row->at(0));
    // Columns 1 and 3 are remembered as the found firm; column 3 also goes to the organisation and
    // column 2 to the city.
    foundFirm_ = {row->at(1), row->at(3)};
    PredprKor->setText(row->at(3));
    zGorod->setText(row->at(2));
}

void TIshod::FIOIspolnChange(const QString& text)
{
    // Department and phone are cleared first, so without a match both stay empty.
    OtdelIspoln->setText(QString());
    TelIspoln->setDigits(QString());
    const auto row = lookedUp(directorynames::employees(), directorykinds::employees(), UnitGlo::FSotrKod, text);
    if (!row)
        return;
    OtdelIspoln->setText(row->at(2));
    // Column 3 holds the phone as text; phoneDigits turns it into the digits the PhoneEdit takes.
    TelIspoln->setDigits(directorylinks::phoneDigits(row->at(3)));
}

void TIshod::KemPodpisChange(const QString& text)
{
    // Position and rank are cleared first; they are filled only when both the name look-up and the
    // search by code succeed.
    DolgnPodp->setText(QString());
    ZvanPodp->setText(QString());
    const auto row = lookedUp(directorynames::employees(), directorykinds::employees(), UnitGlo::FSotrKod, text);
    if (!row)
        return;
    // The first employee with the code found, read only as far as it.
    RecordView employees(UnitGlo::FSotrKod);
    // Column 0 is the code as text; CeloeIzTeksta turns it into the integer that sotrByKod
    // searches for.
    if (const auto signer = outgoinglinks::sotrByKod(employees, UnitGlo::CeloeIzTeksta(row->at(0)))) {
        DolgnPodp->setText(signer->Dolgn.get());
        ZvanPodp->setText(signer->Zvan.get());
    }
}

void TIshod::setDirectoryWindows(TSotrForm* sotrForm, TRekvForm* rekvForm)
{
    // The correspondent window gets one opener context and the employee window two; while these
    // pointers are null, the three directory click handlers return at once.
    sotrForm_ = sotrForm;
    rekvForm_ = rekvForm;
    rekvForm_->setOpener(kFromOutgoing, this);
    // The correspondent inserted from the directory is the one the requisites button fills.
    connect(rekvForm_, &DirectoryWindow::wroteBack, this, [this](const QString& context) {
        if (context == kFromOutgoing)
            foundFirm_ = {FIOKor->text(), PredprKor->text()};
    });
    sotrForm_->setOpener(kSigner, this);
    sotrForm_->setOpener(kExecutor, this);
    sotrForm_->addNameListReceiver(KemPodpis);
    sotrForm_->addNameListReceiver(FIOIspoln);
    rekvForm_->addNameListReceiver(FIOKor);
    for (QWidget* button : std::initializer_list<QWidget*>{SprKor, nSpravispol, SprPodpisantov})
        button->setEnabled(true);
}

void TIshod::openDirectory(DirectoryWindow* directory, const QString& context, int top)
{
    // The context is set before the window is placed and run, so it is already in place while the
    // window runs. top is the offset given to placeBelow: 0 for correspondents, 150 for the
    // signer, 200 for the executor.
    UnitGlo::OtkudaVyzov = context;
    directory->placeBelow(top, this);
    directory->exec();
}

void TIshod::SprKorClick()
{
    if (!rekvForm_)
        return;
    // Eleven recipient fields are copied into the correspondent window's card before it opens,
    // keyed by its control names; the phone goes over as digits.
    const std::pair<const char*, QString> prefill[] = {
        {"FIORuk", FIOKor->text()},    {"NazPredp", PredprKor->text()}, {"DolgnRuk", DolgnKor->text()},
        {"ZvanRuk", ZvanKor->text()},  {"GorodRuk", zGorod->text()},    {"KraiRuk", zKrai->text()},
        {"UlDomKvRuk", zUlDomKv->text()}, {"IndexRuk", zIndex->text()}, {"RaionRuk", zRaion->text()},
        {"TelefonRuk", TelKor->digits()}, {"EMailRuk", EMail->text()},
    };
    for (const auto& [control, text] : prefill)
        rekvForm_->setCardText(QLatin1String(control), text);
    openDirectory(rekvForm_, kFromOutgoing, 0);
}

void TIshod::nSpravispolClick()
{
    if (sotrForm_)
        openDirectory(sotrForm_, kExecutor, 200);
}

void TIshod::SprPodpisantovClick()
{
    if (sotrForm_)
        openDirectory(sotrForm_, kSigner, 150);
}

void TIshod::nPticaClick()
{
    // Without a correspondent found there is nothing to copy.
    if (nKod->text().trimmed().isEmpty())
        return;
    // Found again by the name and organisation it had when found, should a sort or a deletion
    // have renumbered the directory.
    const QByteArray firms = UnitGlo::FFirmKod.readAll();
    // The code is searched for together with the remembered name and organisation; a negative
    // index means no entry fits, and the user is told that the correspondent is gone.
    const int index = directory::entryForCard(directorykinds::correspondents(), firms,
                                              UnitGlo::CeloeIzTeksta(nKod->text().trimmed()), foundFirm_);
    if (index < 0) {
        cardcommands::correspondentGone(foundFirm_.name, foundFirm_.second, this);
        return;
    }
    const auto firm = std::optional(recordbytes::at<FirmRec>(firms, index));
    // Every recipient field is overwritten from that record, the phone through phoneDigits.
    PredprKor->setText(firm->Predpr.get());
    FIOKor->setText(firm->FIO.get());
    DolgnKor->setText(firm->Dolgn.get());
    ZvanKor->setText(firm->Zvan.get());
    zIndex->setText(firm->Index.get());
    zGorod->setText(firm->Gorod.get());
    zKrai->setText(firm->Krai.get());
    zRaion->setText(firm->Raion.get());
    zUlDomKv->setText(firm->UlDomKv.get());
    TelKor->setDigits(directorylinks::phoneDigits(firm->Telefon.get()));
    EMail->setText(firm->EMail.get());
}

void TIshod::ZapolnSpVhodClick()
{
    // Refills the answer list from the incoming cards in FAnketi, each entry formatted by
    // outgoinglinks::incomingItem.
    cardlistbox::fill<AnketaRec>(SpisVhod, UnitGlo::FAnketi, outgoinglinks::incomingItem);
}

void TIshod::WstawWhodClick()
{
    const std::optional<ListedCard> chosen = cardlistbox::chosen(SpisVhod);
    // Nothing chosen in the list means nothing to insert.
    if (!chosen)
        return;
    // The card chosen, wherever the file's changes have put it; none when it was removed.
    RecordView cards(UnitGlo::FAnketi);
    const std::optional<AnketaRec> card = listedCard<AnketaRec>(cards, *chosen);
    if (!card) {
        services().messages->warn(QStringLiteral("Выбранной входящей карточки в картотеке больше нет. "
                                                 "Ничего не вставлено: выберите карточку в списке снова."),
                                  QStringLiteral("Карточка не найдена"), this);
        return;
    }
    // answerTo builds the values from the incoming card; they overwrite fields in both groups, the
    // dates through the masked edits, and leave the other fields of the card as they were.
    const auto a = outgoinglinks::answerTo(*card);
    NashWxodNom->setText(a.NashWxodNom);
    NashWxodGN->setText(a.NashWxodGN);
    NashaWxodDatN->setValue(a.NashaWxodDat);
    DeloNom->setText(a.DeloNom);
    DeloDatN->setValue(a.DeloDat);
    TelKor->setDigits(a.TelKor);
    IshNomKor->setText(a.IshNomKor);
    IshDatKorN->setValue(a.IshDatKor);
    NazwDokKor->setText(a.NazwDokKor);
    FIOKor->setText(a.FIOKor);
    DolgnKor->setText(a.DolgnKor);
    ZvanKor->setText(a.ZvanKor);
    PredprKor->setText(a.PredprKor);
    zGorod->setText(a.zGorod);
    zIndex->setText(a.zIndex);
    zKrai->setText(a.zKrai);
    zRaion->setText(a.zRaion);
    zUlDomKv->setText(a.zUlDomKv);
    EMail->setText(a.EMail);
    FabIsh->setPlainText(a.FabIsh);
    FIOIspoln->setText(a.FIOIspoln);
    OtdelIspoln->setText(a.OtdelIspoln);
    TelIspoln->setDigits(a.TelIspoln);
}

TKonverti::Adresat TIshod::envelopeAddressee() const
{
    // Only the name, position, organisation and address fields feed the envelope; the phone and
    // e-mail are not used.
    TKonverti::Adresat a;
    a.FIOKomu = FIOKor->text();
    a.DolgnKomu = DolgnKor->text();
    a.NazvOrgan = PredprKor->text();
    a.GorodKomu = zGorod->text();
    a.OblKomu = zKrai->text();
    a.RaionKomu = zRaion->text();
    a.UlKvKomu = zUlDomKv->text();
    a.IndexKomu = zIndex->text();
    return a;
}

// Help opens with an empty topic.
void TIshod::N3Click() { services().help->showTopic(QString()); }

void TIshod::chooseColour(const QString& key)
{
    // The settings key picks the target: IsNas the left group, Polu4 the right group, any other
    // key the whole window.
    QWidget* target = key == QStringLiteral("IsNas") ? static_cast<QWidget*>(NashInfa)
                      : key == QStringLiteral("Polu4") ? static_cast<QWidget*>(RekvizPol)
                                                        : static_cast<QWidget*>(this);
    // The dialog opens on the target's current background; an invalid colour changes and stores
    // nothing.
    const QColor colour = services().fileDialogs->colour(target->palette().color(QPalette::Window), this);
    if (!colour.isValid())
        return;
    // The left group is coloured through setNashInfaColour and the others are painted directly;
    // either way the colour is then saved under the same key.
    if (target == NashInfa)
        setNashInfaColour(colour);
    else
        windowcolours::paint(target, colour);
    UnitGlo::ZapomniNastr(colourtext::toText(windowcolours::stored(colour)), key);
}

void TIshod::nMarkerClick()
{
    // Starts from nashColour_ and, unlike chooseColour, saves nothing to the settings.
    const QColor colour = services().fileDialogs->colour(nashColour_, this);
    if (colour.isValid())
        setNashInfaColour(colour);
}

void TIshod::N6Click()
{
    // The full card of the stored card shown, as stored.
    if (UnitGlo::RegimIsh == QStringLiteral("New")) {
        services().messages->warn(QStringLiteral("Новая карточка ещё не записана."),
                                  QStringLiteral("Карточка не записана"), this);
        return;
    }
    // Without an edited card index, nothing is printed.
    const auto index = editedCardIndex();
    if (index)
        UnitGlo::PechatIsPol(UnitGlo::FKartIsh.at(*index));
}
