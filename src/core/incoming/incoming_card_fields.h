#pragma once
// The incoming card as the card window's controls hold it, and the record a save builds from it.
//
// A save builds on the bytes of the card shown: a field whose control still holds what the show
// put there keeps its stored bytes, so showing and saving a card without edits changes nothing
// but the stamps of the save (AdminFIO, DWKorr). Only fields the person (or a command) changed
// are converted from their controls.

#include "core/shared/card_build.h"
#include "core/text/colour_text.h"
#include "core/records/anketa_rec.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>

struct IncomingCardFields {
    QString GurN;  // text of the edit, read as a whole number
    QString Klu4;
    QString Otmetka;
    QString NeNashIshNom;
    double NeNashaIshDat = 0;  // date pickers: their value
    QString WidDok;
    QString DolgnAvt;
    QString FIOAvtor;
    QStringList SoIsp;  // column 0 of every data row of the co-executor grid
    QString NazwDok;
    QString Fabula;  // the text as the edit shows it, lines joined by "\n"
    QString NashWxodNom;
    double NashaWxodDat = 0;
    QString Period;
    QString Uto4n;
    std::int32_t Kontrol = -1;
    double KontrolDateN = 0;  // masked date edits: the date they hold, NulDate when blank
    QTime KontrolWrem;
    QString KemOtpis;
    QString Rezolucia;
    QString KomuPor;
    QString Otdel;
    QString Rezultat;
    double KogdaIspolnenoN = 0;
    QString Nositel;
    QString DolgnSotrNas;
    QString Otpravitel;
    double DataOtpisano = 0;
    QString MestoNah;
    std::int32_t Listov = 0;
    std::int32_t Ekzem = 0;
    QString NashIshNom;
    double NasheIshDataN = 0;
    QString Telefon;  // the digits only
    QString EMail;
    QString DeloNom;
    double DeloDatN = 0;
    QString zIndex;
    QString zGorod;
    QString zKrai;
    QString zRaion;
    QString zUlDomKv;
    colourtext::Colour Marker = 0;  // background of the group of our marks
    QString Wagnost;
    QString TelIspoln;
    QString ZvanAft;

    bool operator==(const IncomingCardFields&) const = default;
};

namespace incomingcard {

// The record of a save: `base` (the card shown, or a zero record for a blank card) with every
// field that differs between `now` and `shown` converted from `now`; with no `shown` every field
// is converted. Texts are cut to their field's width. The stamps are left to stampSave.
// ConvertError for a journal number or key that is no whole number.
AnketaRec build(const AnketaRec& base, const IncomingCardFields& now, const IncomingCardFields* shown);

// The stamps of every save of an incoming card: the user who saved it last, the moment of the
// save, and the creation moment of a card that is new to the file.
void stampSave(AnketaRec& card, bool newCard, double now, const QString& user);

// Fabula is stored with CR LF after every line, the last one too; the edit shows the lines
// without the final line end, so a text shown and saved again keeps its bytes.
QString fabulaStored(const QString& shown);
QString fabulaShown(const QString& stored);
// Characters left of the 200 of Fabula, each line break counted as the two it takes when stored.
int fabulaLeft(const QString& shown);

// The co-executors' names as the card keeps them: each after one blank, trimmed.
QString soIspText(const QStringList& names);

// The control date: the day of `day` (NulDate when none) plus the time of day.
double kontrolDate(double day, const QTime& time);

}  // namespace incomingcard
