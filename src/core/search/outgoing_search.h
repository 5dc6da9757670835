#pragma once
// The conditions of the outgoing search window as values, and the conditions they make over
// outgoing cards.

#include "core/records/ishod_rec.h"
#include "core/search/record_conditions.h"

#include <QString>

struct OutgoingSearch {
    int naSE = 1, koSE = 0;                // ordinal range
    double naDat = 0, koDat = 0;           // NashaIshDat range
    double swhodData = 0, poWhodData = 0;  // NashaWxodDat range
    QString nashIshNom;                    // NashIshNom
    QString fioKor, ishNomKor;             // FIOKor, IshNomKor
    QString ispolnitel, ispolnOtdel;       // FIOIspoln, OtdelIspoln
    QString nashWxodNom;                   // NashWxodNom
    QString nazwDok, fabula;               // NazwIsh, FabIsh

    RecordConditions<IshodRec> conditions() const;
};
