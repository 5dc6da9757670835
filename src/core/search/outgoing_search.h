#pragma once
// The conditions of the outgoing search window as values, and the conditions they make over
// outgoing cards.

#include "core/records/ishod_rec.h"
#include "core/search/card_ranges.h"

#include <QString>

struct OutgoingSearch : CardRanges {
    // The first date range is over NashaIshDat.
    QString nashIshNom;                    // NashIshNom
    QString fioKor, ishNomKor;             // FIOKor, IshNomKor
    QString ispolnitel, ispolnOtdel;       // FIOIspoln, OtdelIspoln
    QString nashWxodNom;                   // NashWxodNom
    QString nazwDok, fabula;               // NazwIsh, FabIsh

    RecordConditions<IshodRec> conditions() const;
};
