#pragma once
// The conditions of the incoming search window as values, and the conditions they make over
// incoming cards.

#include "core/records/anketa_rec.h"
#include "core/search/card_ranges.h"

#include <QString>

struct IncomingSearch : CardRanges {
    // Control state "Любой": any value of Kontrol, -1 included.
    static constexpr int AnyKontrol = 3;

    // The first date range is over KontrolDate.
    QString rezultat;                         // Rezultat
    int kontrol = AnyKontrol;                 // 0..2: Kontrol equals it
    QString komuPor, otdel, zayavitel;        // KomuPor, Otdel, FIOAvtor
    QString ishNomZayv, klSlovo, slNazv;      // NeNashIshNom, Fabula, NazwDok
    QString whNash, ishNash, gorod;           // NashWxodNom, NashIshNom, zGorod

    RecordConditions<AnketaRec> conditions() const;
};
