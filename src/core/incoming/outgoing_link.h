#pragma once
// The incoming card's link to the outgoing register: the list of outgoing cards, newest first,
// and the fields an incoming card takes from the outgoing card chosen in it.

#include "core/records/ishod_rec.h"

#include <QString>

namespace outgoinglink {

// The item of an outgoing card in the list of outgoing cards (listed the last card first): our
// outgoing number, a blank, the outgoing date, a blank, the correspondent's name, " <- ", the
// executor.
QString outgoingItem(const IshodRec& card);

// What the incoming card's controls receive from an outgoing card; dates as values.
struct OutgoingReply {
    QString NashIshNom;
    double NasheIshData = 0;
    QString DeloNom;
    double DeloDat = 0;
    QString zGorod, Otpravitel, zIndex, zUlDomKv, zKrai, zRaion, Telefon, EMail, DolgnAvt, ZvanAft, FIOAvtor;
};
OutgoingReply replyOf(const IshodRec& outgoing);

}  // namespace outgoinglink
