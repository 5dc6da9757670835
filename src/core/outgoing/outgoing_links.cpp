/*
 * Builds what an outgoing card takes from the incoming registry: the text of one incoming card's
 * list item, the answer fields copied from a chosen incoming card, and the employee entry found by
 * code. Each function only reads the records it is given and returns a value.
 */
#include "core/outgoing/outgoing_links.h"

#include "core/incoming/incoming_card_fields.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_text.h"

namespace outgoinglinks {

QString incomingItem(const AnketaRec& card)
{
    // The blank is appended before cutting to 21, so a number shorter than 21 keeps one blank
    // after it, while a longer one loses the blank. For example, "12-34" gives "12-34 " (6
    // characters).
    const QString number = (card.NashWxodNom.get() + QLatin1Char(' ')).left(21);
    return number + datetext::date(card.NashaWxodDat) + QLatin1Char(' ') + card.FIOAvtor.get() +
           QStringLiteral(" -> ") + card.KomuPor.get();
}

IncomingAnswer answerTo(const AnketaRec& r)
{
    IncomingAnswer a;
    a.NashWxodNom = r.NashWxodNom.get();
    // The answer holds the journal number as decimal text, so GurN is converted here.
    a.NashWxodGN = QString::number(r.GurN);
    a.NashaWxodDat = r.NashaWxodDat;
    a.DeloNom = r.DeloNom.get();
    a.DeloDat = r.DeloDat;
    a.TelKor = r.Telefon.get();
    a.IshNomKor = r.NeNashIshNom.get();
    a.IshDatKor = r.NeNashaIshDat;
    a.NazwDokKor = r.NazwDok.get();
    a.FIOKor = r.FIOAvtor.get();
    a.DolgnKor = r.DolgnAvt.get();
    a.ZvanKor = r.ZvanAft.get();
    a.PredprKor = r.Otpravitel.get();
    a.zGorod = r.zGorod.get();
    a.zIndex = r.zIndex.get();
    a.zKrai = r.zKrai.get();
    a.zRaion = r.zRaion.get();
    a.zUlDomKv = r.zUlDomKv.get();
    a.EMail = r.EMail.get();
    // The fabula goes over as the incoming card's edit shows it, not as its stored text.
    a.FabIsh = incomingcard::fabulaShown(r.Fabula.get());
    a.FIOIspoln = r.KomuPor.get();
    a.OtdelIspoln = r.Otdel.get();
    a.TelIspoln = r.TelIspoln.get();
    return a;
}

std::optional<SotrRec> sotrByKod(const Records<SotrRec>& employees, std::int32_t kod)
{
    std::optional<SotrRec> found;
    // The callback returns whether to go on. Once a record matches, it returns false, so the scan
    // stops at the first match in file order and never sees later records with the same code.
    employees.scan([&](int, const SotrRec& r) {
        if (r.Kod == kod)
            found = r;
        return !found;
    });
    return found;
}

}  // namespace outgoinglinks
