#include "core/incoming/incoming_card_fields.h"

#include "core/text/cp1251.h"
#include "core/text/date_value.h"
#include "core/shared/unitglo_text.h"

#include <cmath>

namespace incomingcard {
namespace {

constexpr int kFabulaWidth = 200;
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

AnketaRec build(const AnketaRec& base, const IncomingCardFields& now, const IncomingCardFields* shown)
{
    using F = IncomingCardFields;
    AnketaRec r = base;
    const auto changed = [&](auto member) { return shown == nullptr || now.*member != shown->*member; };
    const auto text = [&](auto member, auto& field) {
        if (changed(member))
            field.set(now.*member);
    };
    const auto value = [&](auto member, auto& field) {
        if (changed(member))
            field = now.*member;
    };

    if (changed(&F::GurN))
        r.GurN = UnitGlo::CeloeIzTeksta(now.GurN);
    if (changed(&F::Klu4))
        r.Klu4 = UnitGlo::CeloeIzTeksta(now.Klu4);
    text(&F::Otmetka, r.Otmetka);
    text(&F::NeNashIshNom, r.NeNashIshNom);
    value(&F::NeNashaIshDat, r.NeNashaIshDat);
    text(&F::WidDok, r.WidDok);
    text(&F::DolgnAvt, r.DolgnAvt);
    text(&F::FIOAvtor, r.FIOAvtor);
    if (changed(&F::SoIsp))
        r.SoIsp.set(soIspText(now.SoIsp));
    text(&F::NazwDok, r.NazwDok);
    if (changed(&F::Fabula))
        r.Fabula.set(fabulaStored(now.Fabula));
    text(&F::NashWxodNom, r.NashWxodNom);
    value(&F::NashaWxodDat, r.NashaWxodDat);
    text(&F::Period, r.Period);
    text(&F::Uto4n, r.Uto4n);
    value(&F::Kontrol, r.Kontrol);
    if (changed(&F::KontrolDateN) || changed(&F::KontrolWrem))
        r.KontrolDate = kontrolDate(now.KontrolDateN, now.KontrolWrem);
    text(&F::KemOtpis, r.KemOtpis);
    text(&F::Rezolucia, r.Rezolucia);
    text(&F::KomuPor, r.KomuPor);
    text(&F::Otdel, r.Otdel);
    text(&F::Rezultat, r.Rezultat);
    value(&F::KogdaIspolnenoN, r.KogdaIspolneno);
    text(&F::Nositel, r.Nositel);
    text(&F::DolgnSotrNas, r.DolgnSotrNas);
    text(&F::Otpravitel, r.Otpravitel);
    value(&F::DataOtpisano, r.DataOtpisano);
    text(&F::MestoNah, r.MestoNah);
    value(&F::Listov, r.Listov);
    value(&F::Ekzem, r.Ekzem);
    text(&F::NashIshNom, r.NashIshNom);
    value(&F::NasheIshDataN, r.NasheIshData);
    text(&F::Telefon, r.Telefon);
    text(&F::EMail, r.EMail);
    text(&F::DeloNom, r.DeloNom);
    value(&F::DeloDatN, r.DeloDat);
    text(&F::zIndex, r.zIndex);
    text(&F::zGorod, r.zGorod);
    text(&F::zKrai, r.zKrai);
    text(&F::zRaion, r.zRaion);
    text(&F::zUlDomKv, r.zUlDomKv);
    if (changed(&F::Marker))
        r.Marker.set(colourtext::toMarker(now.Marker));
    text(&F::Wagnost, r.Wagnost);
    text(&F::TelIspoln, r.TelIspoln);
    text(&F::ZvanAft, r.ZvanAft);
    return r;
}

void stampSave(AnketaRec& card, bool newCard, double now, const QString& user)
{
    card.AdminFIO.set(user);
    card.DWKorr = now;
    if (newCard)
        card.DaWrSozd = now;
}

QString fabulaStored(const QString& shown)
{
    if (shown.isEmpty())
        return {};
    QString stored;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        stored += line + kCrLf;
    return stored;
}

QString fabulaShown(const QString& stored)
{
    QString shown = stored;
    if (shown.endsWith(kCrLf))
        shown.chop(kCrLf.size());
    shown.replace(kCrLf, QStringLiteral("\n"));
    return shown;
}

int fabulaLeft(const QString& shown)
{
    // As stored: one place a character (an emoji included), two for a line break.
    return kFabulaWidth - int(cp1251::length(shown)) - int(shown.count(QLatin1Char('\n')));
}

QString soIspText(const QStringList& names)
{
    QString text;
    for (const QString& name : names)
        text += QLatin1Char(' ') + name.trimmed();
    return text;
}

double kontrolDate(double day, const QTime& time)
{
    return datevalue::dayOf(day) + time.msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace incomingcard
