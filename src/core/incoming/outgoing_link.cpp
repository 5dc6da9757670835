/*
 * Turns an outgoing card into the text of its list item and into the OutgoingReply the incoming
 * card copies, reading each text field through get().
 */
#include "core/incoming/outgoing_link.h"

#include "core/text/date_text.h"

namespace outgoinglink {

QString outgoingItem(const IshodRec& r)
{
    return r.NashIshNom.get() + QLatin1Char(' ') + datetext::date(r.NashaIshDat) + QLatin1Char(' ') + r.FIOKor.get() +
           QStringLiteral(" <- ") + r.FIOIspoln.get();
}

OutgoingReply replyOf(const IshodRec& r)
{
    // The braces fill OutgoingReply in declaration order, so PredprKor lands in Otpravitel, TelKor
    // in Telefon, DolgnKor in DolgnAvt, ZvanKor in ZvanAft and FIOKor in FIOAvtor. Reordering
    // either side breaks this pairing.
    return {r.NashIshNom.get(), r.NashaIshDat, r.DeloNom.get(),  r.DeloDat,        r.zGorod.get(),
            r.PredprKor.get(),  r.zIndex.get(),  r.zUlDomKv.get(), r.zKrai.get(),   r.zRaion.get(),
            r.TelKor.get(),     r.EMail.get(),   r.DolgnKor.get(), r.ZvanKor.get(), r.FIOKor.get()};
}

}  // namespace outgoinglink
