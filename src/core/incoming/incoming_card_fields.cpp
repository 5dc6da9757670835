/*
 * Turns the card window's control values into the record a save writes. Only fields that
 * cardbuild::Changes finds changed between `now` and `shown` are converted; the rest keep the
 * bytes of `base`. The helpers convert between stored and shown forms so a shown-and-saved card
 * keeps its bytes: Fabula line ends, the co-executor text and the control date's day and time.
 */
#include "core/incoming/incoming_card_fields.h"

#include "core/text/cp1251.h"
#include "core/text/date_value.h"
#include "core/shared/unitglo_text.h"

#include <cmath>

namespace incomingcard {
namespace {

// The number of characters of Fabula as stored, which fabulaLeft counts down from.
constexpr int kFabulaWidth = 200;
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

AnketaRec build(const AnketaRec& base, const IncomingCardFields& now, const IncomingCardFields* shown)
{
    using F = IncomingCardFields;
    AnketaRec r = base;
    // With no `shown`, every field counts as changed. c.text and c.value overwrite the record
    // field only then.
    const cardbuild::Changes<F> c(now, shown);

    // CeloeIzTeksta can throw ConvertError, leaving the save without a record.
    if (c.changed(&F::GurN))
        r.GurN = UnitGlo::CeloeIzTeksta(now.GurN);
    if (c.changed(&F::Klu4))
        r.Klu4 = UnitGlo::CeloeIzTeksta(now.Klu4);
    c.text(&F::Otmetka, r.Otmetka);
    c.text(&F::NeNashIshNom, r.NeNashIshNom);
    c.value(&F::NeNashaIshDat, r.NeNashaIshDat);
    c.text(&F::WidDok, r.WidDok);
    c.text(&F::DolgnAvt, r.DolgnAvt);
    c.text(&F::FIOAvtor, r.FIOAvtor);
    if (c.changed(&F::SoIsp))
        r.SoIsp.set(soIspText(now.SoIsp));
    c.text(&F::NazwDok, r.NazwDok);
    if (c.changed(&F::Fabula))
        r.Fabula.set(fabulaStored(now.Fabula));
    c.text(&F::NashWxodNom, r.NashWxodNom);
    c.value(&F::NashaWxodDat, r.NashaWxodDat);
    c.text(&F::Period, r.Period);
    c.text(&F::Uto4n, r.Uto4n);
    c.value(&F::Kontrol, r.Kontrol);
    // One stored value comes from two controls, so a change to either rewrites both the day and
    // the time.
    if (c.changed(&F::KontrolDateN) || c.changed(&F::KontrolWrem))
        r.KontrolDate = kontrolDate(now.KontrolDateN, now.KontrolWrem);
    c.text(&F::KemOtpis, r.KemOtpis);
    c.text(&F::Rezolucia, r.Rezolucia);
    c.text(&F::KomuPor, r.KomuPor);
    c.text(&F::Otdel, r.Otdel);
    c.text(&F::Rezultat, r.Rezultat);
    c.value(&F::KogdaIspolnenoN, r.KogdaIspolneno);
    c.text(&F::Nositel, r.Nositel);
    c.text(&F::DolgnSotrNas, r.DolgnSotrNas);
    c.text(&F::Otpravitel, r.Otpravitel);
    c.value(&F::DataOtpisano, r.DataOtpisano);
    c.text(&F::MestoNah, r.MestoNah);
    c.value(&F::Listov, r.Listov);
    c.value(&F::Ekzem, r.Ekzem);
    c.text(&F::NashIshNom, r.NashIshNom);
    c.value(&F::NasheIshDataN, r.NasheIshData);
    c.text(&F::Telefon, r.Telefon);
    c.text(&F::EMail, r.EMail);
    c.text(&F::DeloNom, r.DeloNom);
    c.value(&F::DeloDatN, r.DeloDat);
    c.text(&F::zIndex, r.zIndex);
    c.text(&F::zGorod, r.zGorod);
    c.text(&F::zKrai, r.zKrai);
    c.text(&F::zRaion, r.zRaion);
    c.text(&F::zUlDomKv, r.zUlDomKv);
    if (c.changed(&F::Marker))
        r.Marker.set(colourtext::toMarker(now.Marker));
    c.text(&F::Wagnost, r.Wagnost);
    c.text(&F::TelIspoln, r.TelIspoln);
    c.text(&F::ZvanAft, r.ZvanAft);
    return r;
}

void stampSave(AnketaRec& card, bool newCard, double now, const QString& user)
{
    card.AdminFIO.set(user);
    cardbuild::stampMoments(card, newCard, now);
}

QString fabulaStored(const QString& shown)
{
    // An empty text stays empty rather than becoming a lone CR LF, so fabulaShown gives an empty
    // text back.
    if (shown.isEmpty())
        return {};
    QString stored;
    // "a\nb" becomes "a\r\nb\r\n".
    for (const QString& line : shown.split(QLatin1Char('\n')))
        stored += line + kCrLf;
    return stored;
}

QString fabulaShown(const QString& stored)
{
    QString shown = stored;
    // Only the one final CR LF is dropped before the rest are turned into "\n": "a\r\nb\r\n" gives
    // "a\nb". A stored "a" without a line end stays "a".
    if (shown.endsWith(kCrLf))
        shown.chop(kCrLf.size());
    shown.replace(kCrLf, QStringLiteral("\n"));
    return shown;
}

// For "ab\ncd" this gives 200 - 5 - 1 = 194.
int fabulaLeft(const QString& shown)
{
    // As stored: one place a character (an emoji included), two for a line break.
    return kFabulaWidth - int(cp1251::length(shown)) - int(shown.count(QLatin1Char('\n')));
}

// {"A ", " B"} gives " A B"; an empty list gives an empty text.
QString soIspText(const QStringList& names)
{
    QString text;
    for (const QString& name : names)
        text += QLatin1Char(' ') + name.trimmed();
    return text;
}

// The time becomes a fraction of a day: 12:00 adds 43200000 / 86400000 = 0.5.
double kontrolDate(double day, const QTime& time)
{
    return datevalue::dayOf(day) + time.msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace incomingcard
