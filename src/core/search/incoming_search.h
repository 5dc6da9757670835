#pragma once
// The conditions of the incoming search window as values, and the conditions they make over
// incoming cards.

#include "core/search/record_conditions.h"
#include "core/records/anketa_rec.h"

#include <QString>

struct IncomingSearch {
    // Control state "Любой": any value of Kontrol, -1 included.
    static constexpr int AnyKontrol = 3;

    int naSE = 1, koSE = 0;                   // ordinal range
    double naDat = 0, koDat = 0;              // KontrolDate range
    double swhodData = 0, poWhodData = 0;     // NashaWxodDat range
    QString rezultat;                         // Rezultat
    int kontrol = AnyKontrol;                 // 0..2: Kontrol equals it
    QString komuPor, otdel, zayavitel;        // KomuPor, Otdel, FIOAvtor
    QString ishNomZayv, klSlovo, slNazv;      // NeNashIshNom, Fabula, NazwDok
    QString whNash, ishNash, gorod;           // NashWxodNom, NashIshNom, zGorod

    RecordConditions<AnketaRec> conditions() const;
};
