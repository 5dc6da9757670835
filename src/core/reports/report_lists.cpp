/*
 * Builds the data files of the list reports from incoming (AnketaRec) and outgoing (IshodRec)
 * cards. Each public writer opens an OtchetDat, may add "|0:" header lines, then hands a per-card
 * writer to writeRecords. writeRecords emits one line of "|1:" segments per card and the closing
 * empty line, then writes the file. The overloads without a Records argument read the working file
 * FRabAnket or FRabIsh through a view that lives only while the file is written. The three
 * full-card reports share writeFullCard and differ in a few keys and in where Wagn goes.
 */
#include "core/reports/report_lists.h"

#include "core/shared/clock.h"
#include "core/text/date_text.h"
#include "core/text/date_value.h"
#include "core/storage/records.h"
#include "core/reports/report_data.h"
#include "core/reports/report_fields.h"
#include "core/settings/settings_nokor.h"
#include "core/shared/unitglo_dates.h"
#include "core/shared/unitglo_state.h"

namespace UnitGlo {

namespace {

QString dec(int n) { return QString::number(n); }

// The three kinds of full cards differ in a few keys and in where the importance goes.
enum class FullCard { PakKK, SidSk, Albom };

// Writes one full card's segments. The variant changes the phone key and, for Albom, the short
// keys of the other party's number and date. It also decides where Wagn goes: after Prime4 for
// SidSk, last for Albom, nowhere for PakKK. `today` comes from the caller, so every card in one
// file is noted against the same day.
void writeFullCard(OtchetDat& f, const AnketaRec& c, FullCard variant, const QDate& today)
{
    f.PishiPole(QStringLiteral("GuN:") + dec(c.GurN));
    f.PishiPole(QStringLiteral("WxN:") + c.NashWxodNom.get());
    f.PishiPole(QStringLiteral("WxDa:") + DataKor(c.NashaWxodDat));
    // "Ivanov Ivan" gives "Ivanov " for FIOAvtor and " Ivan" for io. A name with no blank writes
    // no io segment at all.
    const otchet::NameParts name = otchet::splitName(c.FIOAvtor.get());
    f.PishiPole(QStringLiteral("FIOAvtor:") + name.familia);
    if (name.io)
        f.PishiPole(QStringLiteral("io:") + *name.io);
    f.PishiPole(QStringLiteral("DeNo:") + c.DeloNom.get());
    f.PishiPole(QStringLiteral("DeDa:") + Data10(c.DeloDat));
    f.PishiPole(QStringLiteral("TipDok:") + c.WidDok.get());
    f.PishiPole(QStringLiteral("NazDok:") + c.NazwDok.get());
    f.PishiPole(QStringLiteral("Otkuda:") + c.Otpravitel.get());
    f.PishiPole(QStringLiteral("KomuPor:") + c.KomuPor.get());
    f.PishiPole((variant == FullCard::SidSk ? QStringLiteral("TelI:") : QStringLiteral("tel:"))
                + c.TelIspoln.get());
    f.PishiPole(QStringLiteral("SoIsp:") + c.SoIsp.get());
    f.PishiPole(QStringLiteral("Rezolucia:") + c.Rezolucia.get());
    f.PishiPole(QStringLiteral("NIN:") + c.NashIshNom.get());
    f.PishiPole(QStringLiteral("NID:") + Data10(c.NasheIshData));
    f.PishiPole(QStringLiteral("Period:") + c.Period.get());
    f.PishiPole(QStringLiteral("Uto4n:") + c.Uto4n.get());
    f.PishiPole(QStringLiteral("Otdel:") + c.Otdel.get());
    f.PishiPole(QStringLiteral("Rezult:") + c.Rezultat.get());
    f.PishiPole(QStringLiteral("KemOtpis:") + c.KemOtpis.get());
    f.PishiPole(QStringLiteral("KogdaIspolneno:") + Data10(c.KogdaIspolneno));
    f.PishiPole(QStringLiteral("OtpisanoDaWr:") + Data10(c.DataOtpisano));
    const bool albom = variant == FullCard::Albom;
    f.PishiPole((albom ? QStringLiteral("NeNIshN:") : QStringLiteral("NeNashIshNom:"))
                + c.NeNashIshNom.get());
    f.PishiPole((albom ? QStringLiteral("NeNIshD:") : QStringLiteral("NeNashaIshDaWr:"))
                + Data10(c.NeNashaIshDat));
    f.PishiPole(QStringLiteral("DolgnAvt:") + c.DolgnAvt.get());
    f.PishiPole(QStringLiteral("Polu4atel:") + c.DolgnSotrNas.get());
    f.PishiPole(QStringLiteral("MestoNah:") + c.MestoNah.get());
    f.PishiPole(QStringLiteral("Ekzem:") + dec(c.Ekzem));
    f.PishiPole(QStringLiteral("Telefon:") + c.Telefon.get());
    f.PishiPole(QStringLiteral("EMail:") + c.EMail.get());
    // Prime4 is left out for a card with an empty control date.
    if (const auto note = otchet::deadlineNote(c.KontrolDate, today))
        f.PishiPole(QStringLiteral("Prime4:") + *note);
    if (variant == FullCard::SidSk)
        f.PishiPole(QStringLiteral("Wagn:") + c.Wagnost.get());
    f.PishiPole(QStringLiteral("KontrolDate:") + Data10(c.KontrolDate));
    f.PishiPole(QStringLiteral("Kontro:") + otchet::controlText(c.Kontrol));
    f.PishiPole(QStringLiteral("Listov:") + dec(c.Listov));
    f.PishiPole(QStringLiteral("SoIsp:") + c.SoIsp.get());
    // These k-prefixed keys hold the card's own address fields, the same keys the envelope file
    // uses for the addressee.
    f.PishiPole(QStringLiteral("kPoIn:") + c.zIndex.get());
    f.PishiPole(QStringLiteral("kGorod:") + c.zGorod.get());
    f.PishiPole(QStringLiteral("kOblKr:") + c.zKrai.get());
    f.PishiPole(QStringLiteral("kRaion:") + c.zRaion.get());
    f.PishiPole(QStringLiteral("kUlDom:") + c.zUlDomKv.get());
    // Contents over 80 characters spill at a blank into Fab1, and Fab1 spills into Fab2. Fab2 is
    // not cut further, and all three segments are written even when empty.
    const otchet::ContentsParts contents = otchet::splitContents(c.Fabula.get());
    f.PishiPole(QStringLiteral("Fabula:") + contents.fabula);
    f.PishiPole(QStringLiteral("Fab1:") + contents.fab1);
    f.PishiPole(QStringLiteral("Fab2:") + contents.fab2);
    if (albom)
        f.PishiPole(QStringLiteral("Wagn:") + c.Wagnost.get());
}

void writeKartS(OtchetDat& f, const AnketaRec& c)
{
    f.PishiPole(QStringLiteral("GuN:") + dec(c.GurN));
    f.PishiPole(QStringLiteral("Rezult:") + c.Rezultat.get());
    f.PishiPole(QStringLiteral("KomuPor:") + c.KomuPor.get());
    f.PishiPole(QStringLiteral("tel:") + c.TelIspoln.get());
    f.PishiPole(QStringLiteral("SoIsp:") + c.SoIsp.get());
    f.PishiPole(QStringLiteral("NazwDok:") + c.NazwDok.get());
    f.PishiPole(QStringLiteral("NashIshN:") + c.NashIshNom.get());
    f.PishiPole(QStringLiteral("NID:") + Data8(c.NasheIshData));
    f.PishiPole(QStringLiteral("WxN:") + c.NashWxodNom.get());
    // WxDa is written only when the incoming number holds something besides blanks and control
    // characters.
    if (!otchet::trimmed(c.NashWxodNom.get()).isEmpty())
        f.PishiPole(QStringLiteral("WxDa:") + DataKor(c.NashaWxodDat));
    f.PishiPole(QStringLiteral("KlD:") + Data8(c.KontrolDate));
    f.PishiPole(QStringLiteral("Fabula:") + otchet::trimmed(c.Fabula.get()));
    f.PishiPole(QStringLiteral("Wagn:") + c.Wagnost.get());
}

// Register-book row: the name goes unsplit and untrimmed, and dates use the Data8 form. Without
// sFabuloy the row has no Fab key at all, not an empty one.
void writeKniga(OtchetDat& f, const AnketaRec& c, bool sFabuloy)
{
    f.PishiPole(QStringLiteral("n:") + dec(c.GurN));
    f.PishiPole(QStringLiteral("WxN:") + c.NashWxodNom.get());
    f.PishiPole(QStringLiteral("WxDa:") + DataKor(c.NashaWxodDat));
    f.PishiPole(QStringLiteral("FIOAvtor:") + c.FIOAvtor.get());
    f.PishiPole(QStringLiteral("Otpravitel:") + c.Otpravitel.get());
    f.PishiPole(QStringLiteral("NazwDok:") + otchet::trimmed(c.NazwDok.get()));
    f.PishiPole(QStringLiteral("KomuPor:") + c.KomuPor.get());
    f.PishiPole(QStringLiteral("TelI:") + c.TelIspoln.get());
    f.PishiPole(QStringLiteral("SoIsp:") + c.SoIsp.get());
    f.PishiPole(QStringLiteral("NIN:") + c.NashIshNom.get());
    f.PishiPole(QStringLiteral("NID:") + Data8(c.NasheIshData));
    f.PishiPole(QStringLiteral("NeNIN:") + c.NeNashIshNom.get());
    f.PishiPole(QStringLiteral("NeNID:") + Data8(c.NeNashaIshDat));
    f.PishiPole(QStringLiteral("KlD:") + Data8(c.KontrolDate));
    if (sFabuloy)
        f.PishiPole(QStringLiteral("Fab:") + otchet::trimmed(c.Fabula.get()));
}

// Outgoing register row filled from IshodRec under the incoming book's keys: the signer goes under
// FIOAvtor, the executor under KomuPor, and KlD holds KogdaIspol.
void writeKniIs(OtchetDat& f, const IshodRec& c, bool sFabuloy)
{
    f.PishiPole(QStringLiteral("n:") + dec(c.GurN));
    f.PishiPole(QStringLiteral("NIN:") + c.NashIshNom.get());
    f.PishiPole(QStringLiteral("NID:") + Data8(c.NashaIshDat));
    f.PishiPole(QStringLiteral("komu:") + c.FIOKor.get());
    // City and street share one segment joined by a single blank, so an empty city still leaves a
    // leading blank.
    f.PishiPole(QStringLiteral("adres:") + c.zGorod.get() + QLatin1Char(' ') + c.zUlDomKv.get());
    f.PishiPole(QStringLiteral("WN:") + c.NashWxodNom.get());
    f.PishiPole(QStringLiteral("WDa:") + Data8(c.NashaWxodDat));
    f.PishiPole(QStringLiteral("FIOAvtor:") + c.KemPodpis.get());
    f.PishiPole(QStringLiteral("NazwDok:") + otchet::trimmed(c.NazwIsh.get()));
    f.PishiPole(QStringLiteral("KomuPor:") + c.FIOIspoln.get());
    f.PishiPole(QStringLiteral("tel:") + c.TelIspoln.get());
    f.PishiPole(QStringLiteral("NeNIN:") + c.IshNomKor.get());
    f.PishiPole(QStringLiteral("NeNID:") + Data8(c.IshDatKor));
    f.PishiPole(QStringLiteral("KlD:") + Data8(c.KogdaIspol));
    if (sFabuloy)
        f.PishiPole(QStringLiteral("Fab:") + otchet::trimmed(c.FabIsh.get()));
}

// One line per record, then the closing empty line.
template <class R, class WriteRecord>
void writeRecords(OtchetDat& f, const Records<R>& records, WriteRecord writeRecord)
{
    // Returning true keeps the scan going, so every record is visited in file order.
    records.scan([&](int, const R& record) {
        writeRecord(record);
        // Each card's segments end in one line break, giving exactly one line per card.
        f.KonecStroki();
        return true;
    });
    // With nothing pending, this KonecStroki yields the closing empty line. Zakryt then writes the
    // file. No records gives only the header lines and that empty line.
    f.KonecStroki();
    f.Zakryt();
}

// Heads the file with NaDat and Poyas and then writes the full cards. Today is read once, so the
// header date and every deadline note agree.
void writeDatedFullCards(const Records<AnketaRec>& cards, const QString& kind, FullCard variant,
                         const QString& zagolovok)
{
    const QDate today = appclock::current().today();
    OtchetDat f(kind);
    f.PishiStroku(QStringLiteral("NaDat:") + datetext::date(datevalue::fromDate(today)));
    f.PishiStroku(QStringLiteral("Poyas:") + zagolovok);
    writeRecords(f, cards, [&](const AnketaRec& c) { writeFullCard(f, c, variant, today); });
}

// A writer of the cards given, run over a working file.
template <class R, class Write>
void ofWorkingFile(const TypedFile<R>& working, Write write)
{
    // The view is local to this call, so all reading of the records, down to Zakryt, has to happen
    // inside `write`.
    RecordView view(working);
    write(Records<R>(view));
}

}  // namespace

// Ticket file headed by the owner name in Wladelec. The given Records are read as they are, and
// the working file is not involved.
void PishiKartS(const Records<AnketaRec>& cards)
{
    OtchetDat f(QStringLiteral("KartS"));
    f.PishiStroku(QStringLiteral("wladelec:") + Wladelec);
    writeRecords(f, cards, [&](const AnketaRec& c) { writeKartS(f, c); });
}

void PishiKniga(const Records<AnketaRec>& cards, bool sFabuloy)
{
    OtchetDat f(QStringLiteral("Kniga"));
    f.PishiStroku(QStringLiteral("wladelec:") + Wladelec);
    writeRecords(f, cards, [&](const AnketaRec& c) { writeKniga(f, c, sFabuloy); });
}

// SidSk and Albom share one writer and differ only in the file kind and the full-card variant.
void PishiSidSk(const Records<AnketaRec>& cards, const QString& zagolovok)
{
    writeDatedFullCards(cards, QStringLiteral("SidSk"), FullCard::SidSk, zagolovok);
}

void PishiAlbom(const Records<AnketaRec>& cards, const QString& zagolovok)
{
    writeDatedFullCards(cards, QStringLiteral("Albom"), FullCard::Albom, zagolovok);
}

// Tickets of the working incoming file, read through ofWorkingFile.
void PishiKartS()
{
    ofWorkingFile(FRabAnket, [](const Records<AnketaRec>& cards) { PishiKartS(cards); });
}

void PishiKniga(bool sFabuloy)
{
    ofWorkingFile(FRabAnket, [sFabuloy](const Records<AnketaRec>& cards) { PishiKniga(cards, sFabuloy); });
}

// PakKK has no header lines. The file object exists before the working file is opened and is
// written inside the callback.
void PishiPakKK()
{
    const QDate today = appclock::current().today();
    OtchetDat f(QStringLiteral("PakKK"));
    ofWorkingFile(FRabAnket, [&](const Records<AnketaRec>& cards) {
        writeRecords(f, cards, [&](const AnketaRec& c) { writeFullCard(f, c, FullCard::PakKK, today); });
    });
}

void PishiSidSk(const QString& zagolovok)
{
    ofWorkingFile(FRabAnket, [&](const Records<AnketaRec>& cards) { PishiSidSk(cards, zagolovok); });
}

void PishiAlbom(const QString& zagolovok)
{
    ofWorkingFile(FRabAnket, [&](const Records<AnketaRec>& cards) { PishiAlbom(cards, zagolovok); });
}

// The owner header goes in before the outgoing working file FRabIsh is opened. The file itself is
// written only at the end of writeRecords, inside the callback.
void PishiKniIs(bool sFabuloy)
{
    OtchetDat f(QStringLiteral("KniIs"));
    f.PishiStroku(QStringLiteral("wladelec:") + Wladelec);
    ofWorkingFile(FRabIsh, [&](const Records<IshodRec>& cards) {
        writeRecords(f, cards, [&](const IshodRec& c) { writeKniIs(f, c, sFabuloy); });
    });
}

}  // namespace UnitGlo
