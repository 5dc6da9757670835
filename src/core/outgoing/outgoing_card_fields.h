#pragma once
// The outgoing card as the card window's controls hold it, and the record a save builds from it.
// As with the incoming card, a save builds on the bytes of the card shown: only the fields whose
// controls changed since the show are converted, so a card shown and saved unedited keeps every
// byte but the moments of the save. Unlike the incoming card, its user is the one who made it:
// a later save by another user keeps the name.

#include "core/records/ishod_rec.h"
#include "core/storage/record_file.h"
#include "core/text/colour_text.h"

#include <QString>

#include <cstdint>

struct OutgoingCardFields {
    QString Klu4;  // texts of the edits, read as whole numbers
    QString GurN;
    QString NashIshNom;
    double NashaIshDat = 0;  // date pickers: their value
    QString NazwIsh;
    QString FabIsh;  // the text as the edit shows it, lines joined by "\n"
    QString KemPodpis;
    QString DolgnPodp;
    QString ZvanPodp;
    QString FIOIspoln;
    QString OtdelIspoln;
    QString TelIspoln;  // the digits only
    double KogdaIspol = 0;
    QString NositelIsh;
    QString IshNomKor;
    double IshDatKorN = 0;  // masked date edits: the date they hold, NulDate when blank
    QString NazwDokKor;
    QString FIOKor;
    QString DolgnKor;
    QString ZvanKor;
    QString PredprKor;
    QString zIndex;
    QString zGorod;
    QString zKrai;
    QString zRaion;
    QString zUlDomKv;
    QString TelKor;  // the digits only
    QString EMail;
    QString AdminFIO;  // the user who made the card: the shown card's, or ours for a new one
    QString Otmetka;
    QString DeloNom;
    double DeloDatN = 0;
    QString Rezult;
    QString NashWxodGN;  // empty for none
    QString NashWxodNom;
    double NashaWxodDatN = 0;
    std::int32_t Kontrol = -1;
    double KontrolDateN = 0;
    QString Wagnost;
    colourtext::Colour Marker = 0;  // background of the group of our data

    bool operator==(const OutgoingCardFields&) const = default;
};

namespace outgoingcard {

// The record of a save: `base` (the card shown, or a zero record for a blank card) with every
// field that differs between `now` and `shown` converted from `now` (all of them without
// `shown`). Texts are cut to their field's width; the control date keeps its date part only.
// ConvertError for a key, journal number or incoming journal number that is no whole number.
IshodRec build(const IshodRec& base, const OutgoingCardFields& now, const OutgoingCardFields* shown);

// The stamps of a save: its moment, and for a card new to the file its creation and its
// creator, the user signed in (a window made before the sign-in holds the first user's name).
// A stored card keeps the user who made it.
void stampSave(IshodRec& card, bool newCard, double now, const QString& user);

// The save's date check: our outgoing date is not before the correspondent's document date.
// Only the date parts count (the pickers carry a time of day); an empty correspondent's date
// always passes.
bool datesInOrder(double nashaIshDat, double ishDatKor);

// FabIsh is stored with CR LF between its lines; the edit shows them joined by "\n".
QString fabIshStored(const QString& shown);
QString fabIshShown(const QString& stored);
// Characters left of the 200 of FabIsh: the trimmed text, each line break counting as the two
// it takes when stored. May go below 0.
int fabIshLeft(const QString& shown);

// The journal number proposed for a new card: the last card's number plus one, 1 for an empty file.
// Only the last card is read.
std::int32_t nextGurN(const TypedFile<IshodRec>& cards);

}  // namespace outgoingcard
