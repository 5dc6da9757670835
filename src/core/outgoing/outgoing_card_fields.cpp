/*
 * Builds the outgoing card record that a save writes, stamps it, and gives the card window its
 * checks and conversions. build copies base and converts only the fields that cardbuild::Changes
 * reports as changed. FabIsh's line breaks are "\n" in the edit and CR LF when stored, and
 * fabIshLeft counts them as stored.
 */
#include "core/outgoing/outgoing_card_fields.h"

#include "core/shared/card_build.h"
#include "core/shared/unitglo_text.h"
#include "core/text/date_value.h"

namespace outgoingcard {

IshodRec build(const IshodRec& base, const OutgoingCardFields& now, const OutgoingCardFields* shown)
{
    using F = OutgoingCardFields;
    IshodRec r = base;
    const cardbuild::Changes<F> c(now, shown);

    if (c.changed(&F::Klu4))
        r.Klu4 = UnitGlo::CeloeIzTeksta(now.Klu4);
    if (c.changed(&F::GurN))
        r.GurN = UnitGlo::CeloeIzTeksta(now.GurN);
    c.text(&F::NashIshNom, r.NashIshNom);
    c.value(&F::NashaIshDat, r.NashaIshDat);
    c.text(&F::NazwIsh, r.NazwIsh);
    if (c.changed(&F::FabIsh))
        r.FabIsh.set(fabIshStored(now.FabIsh));
    c.text(&F::KemPodpis, r.KemPodpis);
    c.text(&F::DolgnPodp, r.DolgnPodp);
    c.text(&F::ZvanPodp, r.ZvanPodp);
    c.text(&F::FIOIspoln, r.FIOIspoln);
    c.text(&F::OtdelIspoln, r.OtdelIspoln);
    c.text(&F::TelIspoln, r.TelIspoln);
    c.value(&F::KogdaIspol, r.KogdaIspol);
    c.text(&F::NositelIsh, r.NositelIsh);
    c.text(&F::IshNomKor, r.IshNomKor);
    c.value(&F::IshDatKorN, r.IshDatKor);
    c.text(&F::NazwDokKor, r.NazwDokKor);
    c.text(&F::FIOKor, r.FIOKor);
    c.text(&F::DolgnKor, r.DolgnKor);
    c.text(&F::ZvanKor, r.ZvanKor);
    c.text(&F::PredprKor, r.PredprKor);
    c.text(&F::zIndex, r.zIndex);
    c.text(&F::zGorod, r.zGorod);
    c.text(&F::zKrai, r.zKrai);
    c.text(&F::zRaion, r.zRaion);
    c.text(&F::zUlDomKv, r.zUlDomKv);
    c.text(&F::TelKor, r.TelKor);
    c.text(&F::EMail, r.EMail);
    c.text(&F::AdminFIO, r.AdminFIO);
    c.text(&F::Otmetka, r.Otmetka);
    c.text(&F::DeloNom, r.DeloNom);
    c.value(&F::DeloDatN, r.DeloDat);
    c.text(&F::Rezult, r.Rezult);
    // A blank incoming journal number is stored as 0 without being parsed, so only a non-empty
    // text can throw.
    if (c.changed(&F::NashWxodGN))
        r.NashWxodGN = now.NashWxodGN.trimmed().isEmpty() ? 0 : UnitGlo::CeloeIzTeksta(now.NashWxodGN.trimmed());
    c.text(&F::NashWxodNom, r.NashWxodNom);
    c.value(&F::NashaWxodDatN, r.NashaWxodDat);
    c.value(&F::Kontrol, r.Kontrol);
    if (c.changed(&F::KontrolDateN))
        r.KontrolDate = datevalue::dayOf(now.KontrolDateN);
    c.text(&F::Wagnost, r.Wagnost);
    if (c.changed(&F::Marker))
        r.Marker.set(colourtext::toMarker(now.Marker));
    return r;
}

void stampSave(IshodRec& card, bool newCard, double now, const QString& user)
{
    // Only a new card gets the user's name; a stored card keeps its creator's name from base.
    if (newCard)
        card.AdminFIO.set(user);
    cardbuild::stampMoments(card, newCard, now);
}

bool datesInOrder(double nashaIshDat, double ishDatKor)
{
    // Both dates go through dayOf, so two dates on the same day pass whichever time of day each
    // one carries.
    return datevalue::isEmpty(ishDatKor) || datevalue::dayOf(nashaIshDat) >= datevalue::dayOf(ishDatKor);
}

QString fabIshStored(const QString& shown)
{
    QString stored = shown;
    stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return stored;
}

QString fabIshShown(const QString& stored)
{
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

int fabIshLeft(const QString& shown)
{
    const QString text = shown.trimmed();
    // Example: "ab\ncd" trims to 5 characters with one break, leaving 200 - 5 - 1 = 194, the room
    // left after the stored "ab\r\ncd" of 6.
    return 200 - int(text.size()) - int(text.count(QLatin1Char('\n')));
}

std::int32_t nextGurN(const TypedFile<IshodRec>& cards)
{
    const int n = cards.count();
    // Example: with 3 cards whose last card has GurN 17, the proposal is 18.
    return n == 0 ? 1 : cards.at(n - 1).GurN + 1;
}

}  // namespace outgoingcard
