/*
 * Writes one card into the data file of a report form, a line per field in a fixed order. Each
 * line is a key and a value behind the "|0:" marker that OtchetDat adds. PishiPolnKart fills the
 * lines from an incoming card. PishiIsPolKart fills mostly the same keys from an outgoing card, so
 * one form key carries different fields depending on the card type. Each function opens its own
 * OtchetDat, writes its lines, and ends with closeCard.
 */
#include "core/reports/report_cards.h"

#include "core/reports/report_data.h"
#include "core/reports/report_fields.h"
#include "core/settings/settings_nokor.h"
#include "core/shared/unitglo_dates.h"

namespace UnitGlo {

namespace {

QString dec(int n) { return QString::number(n); }

void writeName(OtchetDat& f, const QString& name)
{
    // The surname always gets its own line. The io line appears only when splitName yields one, so
    // the number of lines varies with the name.
    const otchet::NameParts parts = otchet::splitName(name);
    f.PishiStroku(QStringLiteral("FIOAvtor:") + parts.familia);
    if (parts.io)
        f.PishiStroku(QStringLiteral("io:") + *parts.io);
}

void writeContents(OtchetDat& f, const QString& contents)
{
    // The contents always go out as three lines, Fabula, Fab1 and Fab2, whatever splitContents
    // returns for each.
    const otchet::ContentsParts parts = otchet::splitContents(contents);
    f.PishiStroku(QStringLiteral("Fabula:") + parts.fabula);
    f.PishiStroku(QStringLiteral("Fab1:") + parts.fab1);
    f.PishiStroku(QStringLiteral("Fab2:") + parts.fab2);
}

void closeCard(OtchetDat& f)
{
    // The last PishiStroku already ended its line, so each of these two calls adds an empty line.
    // Zakryt then finds nothing pending and writes the file.
    f.KonecStroki();
    f.KonecStroki();
    f.Zakryt();
}

}  // namespace

void PishiPolnKart(const QString& kind, const AnketaRec& c)
{
    OtchetDat f(kind);
    f.PishiStroku(QStringLiteral("wladelec:") + Wladelec);
    f.PishiStroku(QStringLiteral("GuN:") + dec(c.GurN));
    f.PishiStroku(QStringLiteral("WxN:") + c.NashWxodNom.get());
    // This incoming date alone goes through DataKor; every other date below uses Data10. The
    // outgoing card follows the same rule.
    f.PishiStroku(QStringLiteral("WxDa:") + DataKor(c.NashaWxodDat));
    writeName(f, c.FIOAvtor.get());
    f.PishiStroku(QStringLiteral("DeNo:") + c.DeloNom.get());
    f.PishiStroku(QStringLiteral("DeDa:") + Data10(c.DeloDat));
    f.PishiStroku(QStringLiteral("TipDok:") + c.WidDok.get());
    f.PishiStroku(QStringLiteral("NazDok:") + c.NazwDok.get());
    f.PishiStroku(QStringLiteral("Otkuda:") + c.Otpravitel.get());
    f.PishiStroku(QStringLiteral("KomuPor:") + c.KomuPor.get());
    // tel takes TelIspoln, while Telefon further down takes the card's Telefon field; the two keys
    // are distinct.
    f.PishiStroku(QStringLiteral("tel:") + c.TelIspoln.get());
    f.PishiStroku(QStringLiteral("SoIsp:") + c.SoIsp.get());
    f.PishiStroku(QStringLiteral("Rezolucia:") + c.Rezolucia.get());
    f.PishiStroku(QStringLiteral("NIN:") + c.NashIshNom.get());
    f.PishiStroku(QStringLiteral("NID:") + Data10(c.NasheIshData));
    f.PishiStroku(QStringLiteral("Period:") + c.Period.get());
    f.PishiStroku(QStringLiteral("Uto4n:") + c.Uto4n.get());
    f.PishiStroku(QStringLiteral("Otdel:") + c.Otdel.get());
    f.PishiStroku(QStringLiteral("Rezult:") + c.Rezultat.get());
    f.PishiStroku(QStringLiteral("KemOtpis:") + c.KemOtpis.get());
    f.PishiStroku(QStringLiteral("KogdaIspolneno:") + Data10(c.KogdaIspolneno));
    f.PishiStroku(QStringLiteral("OtpisanoDaWr:") + Data10(c.DataOtpisano));
    f.PishiStroku(QStringLiteral("NeNashIshNom:") + c.NeNashIshNom.get());
    f.PishiStroku(QStringLiteral("NeNashaIshDaWr:") + Data10(c.NeNashaIshDat));
    f.PishiStroku(QStringLiteral("DolgnAvt:") + c.DolgnAvt.get());
    // The Polu4atel key is filled from DolgnSotrNas.
    f.PishiStroku(QStringLiteral("Polu4atel:") + c.DolgnSotrNas.get());
    f.PishiStroku(QStringLiteral("MestoNah:") + c.MestoNah.get());
    f.PishiStroku(QStringLiteral("Ekzem:") + dec(c.Ekzem));
    f.PishiStroku(QStringLiteral("Telefon:") + c.Telefon.get());
    f.PishiStroku(QStringLiteral("EMail:") + c.EMail.get());
    f.PishiStroku(QStringLiteral("KontrolDate:") + Data10(c.KontrolDate));
    // Kontrol is an int, turned into text by otchet::controlText.
    f.PishiStroku(QStringLiteral("Kontro:") + otchet::controlText(c.Kontrol));
    f.PishiStroku(QStringLiteral("Listov:") + dec(c.Listov));
    // The co-executors stand twice on the form.
    f.PishiStroku(QStringLiteral("SoIsp:") + c.SoIsp.get());
    f.PishiStroku(QStringLiteral("kPoIn:") + c.zIndex.get());
    f.PishiStroku(QStringLiteral("kGorod:") + c.zGorod.get());
    f.PishiStroku(QStringLiteral("kOblKr:") + c.zKrai.get());
    f.PishiStroku(QStringLiteral("kRaion:") + c.zRaion.get());
    f.PishiStroku(QStringLiteral("kUlDom:") + c.zUlDomKv.get());
    // The contents are written near the end, after the address lines, not beside the other texts.
    writeContents(f, c.Fabula.get());
    f.PishiStroku(QStringLiteral("Wagn:") + c.Wagnost.get());
    closeCard(f);
}

void PishiIsPolKart(const IshodRec& c)
{
    // The kind is fixed, so this card always goes to the IsPol data file.
    OtchetDat f(QStringLiteral("IsPol"));
    f.PishiStroku(QStringLiteral("wladelec:") + Wladelec);
    f.PishiStroku(QStringLiteral("GuN:") + dec(c.GurN));
    f.PishiStroku(QStringLiteral("NIN:") + c.NashIshNom.get());
    f.PishiStroku(QStringLiteral("NID:") + Data10(c.NashaIshDat));
    f.PishiStroku(QStringLiteral("WxN:") + c.NashWxodNom.get());
    f.PishiStroku(QStringLiteral("WxDa:") + DataKor(c.NashaWxodDat));
    // The FIOAvtor key, through writeName, is filled from FIOKor here.
    writeName(f, c.FIOKor.get());
    f.PishiStroku(QStringLiteral("DeNo:") + c.DeloNom.get());
    f.PishiStroku(QStringLiteral("DeDa:") + Data10(c.DeloDat));
    f.PishiStroku(QStringLiteral("TipDok:") + c.WidDok.get());
    f.PishiStroku(QStringLiteral("NazDok:") + c.NazwIsh.get());
    f.PishiStroku(QStringLiteral("kPoIn:") + c.zIndex.get());
    f.PishiStroku(QStringLiteral("kGorod:") + c.zGorod.get());
    f.PishiStroku(QStringLiteral("kOblKr:") + c.zKrai.get());
    f.PishiStroku(QStringLiteral("kRaion:") + c.zRaion.get());
    f.PishiStroku(QStringLiteral("kUlDom:") + c.zUlDomKv.get());
    // Telefon takes TelKor, and TelIspoln goes under tel further down, as on the incoming card.
    f.PishiStroku(QStringLiteral("Telefon:") + c.TelKor.get());
    f.PishiStroku(QStringLiteral("EMail:") + c.EMail.get());
    f.PishiStroku(QStringLiteral("MestoNah:") + c.MestoNah.get());
    f.PishiStroku(QStringLiteral("Ekzem:") + dec(c.Ekzem));
    f.PishiStroku(QStringLiteral("Listov:") + dec(c.Listov));
    writeContents(f, c.FabIsh.get());
    f.PishiStroku(QStringLiteral("Wagn:") + c.Wagnost.get());
    f.PishiStroku(QStringLiteral("KontrolDate:") + Data10(c.KontrolDate));
    f.PishiStroku(QStringLiteral("Kontro:") + otchet::controlText(c.Kontrol));
    // Keys that the incoming card fills from its own fields are filled here from outgoing fields:
    // KomuPor from FIOIspoln, NeNashIshNom from IshNomKor, DolgnAvt from DolgnKor and KemOtpis
    // from KemPodpis.
    f.PishiStroku(QStringLiteral("KomuPor:") + c.FIOIspoln.get());
    f.PishiStroku(QStringLiteral("tel:") + c.TelIspoln.get());
    f.PishiStroku(QStringLiteral("KogdaIspolneno:") + Data10(c.KogdaIspol));
    f.PishiStroku(QStringLiteral("Otdel:") + c.OtdelIspoln.get());
    f.PishiStroku(QStringLiteral("NeNashIshNom:") + c.IshNomKor.get());
    f.PishiStroku(QStringLiteral("NeNashaIshDaWr:") + Data10(c.IshDatKor));
    f.PishiStroku(QStringLiteral("DolgnAvt:") + c.DolgnKor.get());
    f.PishiStroku(QStringLiteral("Rezult:") + c.Rezult.get());
    f.PishiStroku(QStringLiteral("KemOtpis:") + c.KemPodpis.get());
    f.PishiStroku(QStringLiteral("OtpisanoDaWr:") + Data10(c.DataOtpisano));
    // There are no SoIsp, Rezolucia or Period lines, so the outgoing file is shorter than the
    // incoming one.
    closeCard(f);
}

}  // namespace UnitGlo
