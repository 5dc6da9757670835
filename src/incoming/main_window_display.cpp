// Display of the incoming card and navigation through the card file.

#include "incoming/main_window.h"

#include "core/shared/clock.h"
#include "core/text/cp1251.h"
#include "core/text/date_text.h"
#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/incoming/incoming_deadline.h"
#include "core/incoming/incoming_list.h"
#include "core/settings/settings_cwetfona.h"
#include "core/settings/settings_files.h"
#include "foundation/card_commands.h"
#include "core/storage/program_folder.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_keys.h"
#include "core/shared/unitglo_state.h"
#include "core/shared/unitglo_zapas.h"
#include "widgets/window_colours.h"
#include "widgets/color_button.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/masked_date_pair.h"
#include "widgets/masked_time_edit.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

using windowcolours::qcolour;

namespace {

constexpr colourtext::Colour kBlankSticker = 0xFFDDFF;

QDate today() { return appclock::current().today(); }

double day(const QDate& date) { return datevalue::fromDate(date); }

// The grid's data rows, with one empty data row when there are none.
void showRows(StringGrid* grid, std::vector<QStringList>&& rows)
{
    if (rows.empty())
        rows.emplace_back();
    grid->setRows(std::move(rows));
}

}  // namespace

TForm1::Beside TForm1::readBeside(std::int32_t key)
{
    return {cardcommands::attachmentCount(key), incominglist::soIspRows(UnitGlo::SpSoispIndex, key)};
}

void TForm1::ShowRecord(const Beside& beside)
{
    const AnketaRec& r = UnitGlo::TekAnketa;
    GurN->setText(QString::number(r.GurN));
    Klu4Form1->setText(QString::number(r.Klu4));
    AdminFIO->setText(r.AdminFIO.get());
    DaWrSozd->setText(UnitGlo::DataWremya(r.DaWrSozd));
    DWKorr->setText(UnitGlo::DataWremya(r.DWKorr));
    Otmetka->setText(r.Otmetka.get());
    NeNashIshNom->setText(r.NeNashIshNom.get());
    NeNashaIshDat->setValue(r.NeNashaIshDat);
    WidDok->setText(r.WidDok.get());
    DolgnAvt->setText(r.DolgnAvt.get());
    FIOAvtor->setText(r.FIOAvtor.get());
    NazwDok->setText(r.NazwDok.get());
    Fabula->setPlainText(incomingcard::fabulaShown(r.Fabula.get()));
    NashWxodNom->setText(r.NashWxodNom.get());
    NashaWxodDat->setValue(r.NashaWxodDat);
    Period->setText(r.Period.get());
    Uto4n->setText(r.Uto4n.get());
    Kontrol->setCurrentIndex(r.Kontrol >= 0 && r.Kontrol < Kontrol->count() ? r.Kontrol : -1);
    KontrolDate->setValue(r.KontrolDate);
    KontrolDateN->setValue(r.KontrolDate);
    KontrolWrem->setValue(r.KontrolDate);
    KemOtpis->setText(r.KemOtpis.get());
    Rezolucia->setText(r.Rezolucia.get());
    KomuPor->setText(r.KomuPor.get());
    Otdel->setText(r.Otdel.get());
    Rezultat->setText(r.Rezultat.get());
    showMaskedDate(KogdaIspolnenoN, KogdaIspolneno, r.KogdaIspolneno);
    Nositel->setText(r.Nositel.get());
    DolgnSotrNas->setText(r.DolgnSotrNas.get());
    Otpravitel->setText(r.Otpravitel.get());
    DataOtpisano->setValue(r.DataOtpisano);
    MestoNah->setText(r.MestoNah.get());
    Listov->setValue(r.Listov);
    Ekzem->setValue(r.Ekzem);
    NashIshNom->setText(r.NashIshNom.get());
    showMaskedDate(NasheIshDataN, NasheIshData, r.NasheIshData);
    Telefon->setDigits(r.Telefon.get());
    EMail->setText(r.EMail.get());
    DeloNom->setText(r.DeloNom.get());
    showMaskedDate(DeloDatN, DeloDat, r.DeloDat);
    zIndex->setText(r.zIndex.get());
    zGorod->setText(r.zGorod.get());
    zKrai->setText(r.zKrai.get());
    zRaion->setText(r.zRaion.get());
    zUlDomKv->setText(r.zUlDomKv.get());
    Wagnost->setText(r.Wagnost.get());
    TelIspoln->setDigits(r.TelIspoln.get());
    ZvanAft->setText(r.ZvanAft.get());
    showStatusColour();
    NazwDokChange();
    RezoluciaChange();
    FabulaChange();
    // Long texts are shown from their beginning.
    for (QLineEdit* edit : CardPanel->findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
    // A sticker text in neither colour form (never written by this program) shows the blank
    // card's colour rather than stopping the display.
    setNashiOtmColour(qcolour(colourtext::fromTextOr(r.Marker.get().trimmed(), kBlankSticker)));

    SkolPrik->setText(QString::number(beside.attachments));
    showRows(SoIspTab, std::vector<QStringList>(beside.coExecutors));
    UnitGlo::VtorAnketa = r;
    shown_.showRecord(r);
    shown_.setFields(cardFields());
}

void TForm1::Scatter(int position)
{
    const int count = UnitGlo::FAnketi.count();
    int p = position >= count ? count - 1 : position;
    if (p < 0)
        p = 0;
    // Everything the show needs is read before the screen or the window's card changes (the
    // tabs beside the card read theirs as the shown card takes it): a read that fails leaves
    // the window whole on the card it was on, so that a save never writes one card's controls
    // under another.
    const AnketaRec card = UnitGlo::FAnketi.at(p);
    const Beside beside = readBeside(card.Klu4);
    shown_.showStored(p, card);
    UnitGlo::KolZap = count;
    UnitGlo::TekZap = p;
    UnitGlo::TekAnketa = card;
    // The list marks the card shown: its row is the one the removal takes.
    Spisok->markRow(p + 1);
    // The card shown is the stored card the window edits.
    if (UnitGlo::Regim != QStringLiteral("Korr")) {
        UnitGlo::Regim = QStringLiteral("Korr");
        showCardCommands(true);
        nOtmena->show();
    }
    ShowRecord(beside);
}

void TForm1::Kakay()
{
    const int count = UnitGlo::FAnketi.count();
    UnitGlo::KolZap = count;
    if (count > 0)
        UnitGlo::TekZap = shown_.index() + 1;
    WsegoKarto4ek->setText(QString::number(count));
    NNaidena->setText(QString::number(UnitGlo::TekZap));
    const QDateTime now = appclock::current().now();
    Segodny->setValue(day(now.date()));
    Sei4as->setText(UnitGlo::WremyaChM(datevalue::fromDateTime(now)));

    const auto noZapas = [this] {
        showZapas(Qt::cyan, Qt::black, QStringLiteral("Запас"));
        Zapas->clear();
    };
    if (Rezultat->text().trimmed() == QStringLiteral("Исполнено") || datevalue::isEmpty(KontrolDate->value())) {
        noZapas();
        return;
    }
    const auto kontrWremya = MaskedTimeEdit::parse(KontrolWrem->displayText());
    if (!kontrWremya) {
        noZapas();
        throw ConvertError(KontrolWrem->displayText());
    }
    const deadline::Zapas zapas = deadline::zapasOf(UnitGlo::RaschetZapasa(
        kontrWremya->toString(QStringLiteral("hh:mm")), Sei4as->text(), KontrolDate->value(), Segodny->value()));
    Zapas->setText(zapas.text);
    const QColor window = QApplication::palette().color(QPalette::Base);
    switch (zapas.verdict) {
    case deadline::Zapas::Verdict::Overdue:
        showZapas(Qt::black, window, QStringLiteral("Прокол"));
        break;
    case deadline::Zapas::Verdict::Short:
        showZapas(Qt::red, window, QStringLiteral("Запас"));
        break;
    case deadline::Zapas::Verdict::Ample:
        showZapas(Qt::green, Qt::black, QStringLiteral("Запас"));
        break;
    }
}

void TForm1::ClearOkna()
{
    const QDate t = today();
    const double controlDay = day(t.addDays(10));
    // Read before any control changes: a read that fails leaves the card shown whole.
    const cardcommands::NewKey key = cardcommands::newKey();
    // The sticker proposed for a new card: the settings' "Nashi" colour, else pale lilac.
    QColor sticker = qcolour(kBlankSticker);
    if (QFileInfo::exists(programfolder::resolve(cwetfona::ImaCwetFona)))
        if (const auto text = cwetfona::value(UnitGlo::ChitatCwetFona(), QStringLiteral("Nashi")))
            if (const auto colour = colourtext::fromText(*text))
                sticker = qcolour(*colour);
    GurN->setText(QStringLiteral("0"));
    Klu4Form1->setText(QString::number(key.key));
    SkolPrik->setText(QString::number(key.attachments));
    AdminFIO->setText(UnitGlo::PolzFIO);
    DaWrSozd->setText(datetext::date(day(t)));
    DWKorr->setText(datetext::date(day(t)));
    Otmetka->clear();
    NeNashIshNom->clear();
    NeNashaIshDat->setValue(day(t.addDays(-30)));
    for (PickListCombo* box : {WidDok, DolgnAvt, FIOAvtor, NazwDok, Period, Uto4n, KemOtpis, Rezolucia, KomuPor,
                               Otdel, Rezultat, Nositel, DolgnSotrNas, Otpravitel, MestoNah, zGorod, zKrai,
                               zUlDomKv, Wagnost, ZvanAft})
        box->setText(QString());
    Fabula->clear();
    NashWxodNom->clear();
    NashaWxodDat->setValue(day(t));
    Kontrol->setCurrentIndex(-1);
    KontrolDate->setValue(controlDay);
    KontrolDateN->setValue(NulDate);
    KontrolWrem->setTime(QTime(8, 0));
    KogdaIspolneno->setValue(controlDay);
    KogdaIspolnenoN->setValue(NulDate);
    DataOtpisano->setValue(day(t));
    Listov->setValue(1);
    Ekzem->setValue(1);
    NashIshNom->clear();
    NasheIshData->setValue(controlDay);
    NasheIshDataN->setValue(NulDate);
    Telefon->setDigits(QString());
    EMail->clear();
    DeloNom->clear();
    DeloDat->setValue(day(t));
    DeloDatN->setValue(NulDate);
    zIndex->clear();
    zRaion->clear();
    TelIspoln->setDigits(QString());
    showStatusColour();
    NazwDokChange();
    RezoluciaChange();
    FabulaChange();
    setNashiOtmColour(sticker);
    SoIspTab->setRowCount(1);

    showZapas(Qt::cyan, Qt::black, QStringLiteral("Запас"));
    Zapas->clear();
    shown_.blank();
}

void TForm1::fillSpisok() { UnitGlo::KolZap = Spisok->rowCount() - 1; }

void TForm1::showStatusColour()
{
    if (Rezultat->text().trimmed() == QStringLiteral("Нет"))
        windowcolours::paintEdit(Rezultat, Qt::red, Qt::white);
    else
        windowcolours::paintEdit(Rezultat, Qt::white, Qt::black);
}

void TForm1::showZapas(const QColor& background, const QColor& text, const QString& caption)
{
    // Every show of a card and every save come here; a palette set again is passed to every
    // child, so it is set only when the look changes.
    auto look = std::tuple{background, text, caption};
    if (zapasLook_ == look)
        return;
    zapasLook_ = std::move(look);
    ZapOkno->setTitle(caption);
    windowcolours::paint(ZapOkno, background, text);
    windowcolours::paintEdit(Zapas, background, text);
}

void TForm1::showPosition(int position)
{
    Scatter(position);
    Kakay();
}

void TForm1::SpeedButBegClick()
{
    if (UnitGlo::FAnketi.count() < 1)
        return;
    showPosition(0);
}

void TForm1::SpeedButPredClick()
{
    if (UnitGlo::FAnketi.count() < 1)
        return;
    // From the end of the file (a new card being entered) this is the last card.
    showPosition(std::max(shown_.index() - 1, 0));
}

void TForm1::SpeedButNextClick()
{
    const int count = UnitGlo::FAnketi.count();
    if (count < 2 || shown_.index() > count - 2)
        return;
    showPosition(shown_.index() + 1);
}

void TForm1::SpeedButEndClick()
{
    const int count = UnitGlo::FAnketi.count();
    if (count < 2)
        return;
    showPosition(count - 1);
}

void TForm1::SpisokMouseDown(int, int row)
{
    if (UnitGlo::FAnketi.count() < 2) {
        shown_.setIndex(0);
        UnitGlo::TekZap = 0;
        return;
    }
    showListRow(row);
}

void TForm1::SpisokSelectCell(int row) { showListRow(row); }

void TForm1::showListRow(int row)
{
    if (row < 1 || row >= Spisok->rowCount())
        return;
    // The marked row is the card shown, whether a key or a press moved it there; a press on the
    // card being edited keeps what is typed.
    if (UnitGlo::Regim == QStringLiteral("Korr") && shown_.standsOn(UnitGlo::FAnketi, row - 1))
        return;
    showPosition(row - 1);
}

void TForm1::KontrolDateChange() { KontrolDateN->setDate(KontrolDate->date()); }

void TForm1::KogdaIspolnenoChange() { KogdaIspolnenoN->setDate(KogdaIspolneno->date()); }

void TForm1::NasheIshDataChange() { NasheIshDataN->setDate(NasheIshData->date()); }

void TForm1::DeloDatChange() { DeloDatN->setDate(DeloDat->date()); }

void TForm1::RezultatChange()
{
    showStatusColour();
    KogdaIspolnenoN->setDate(today());
}

void TForm1::NazwDokChange() { OstSim->setText(QString::number(50 - cp1251::length(NazwDok->text().trimmed()))); }

void TForm1::RezoluciaChange() { OstRezol->setText(QString::number(60 - cp1251::length(Rezolucia->text().trimmed()))); }

void TForm1::FabulaChange() { OstFab->setText(QString::number(incomingcard::fabulaLeft(Fabula->toPlainText()))); }
