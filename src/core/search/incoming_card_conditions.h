#pragma once
// The conditions over incoming cards that the incoming search and the selection filter share:
// the ranges, the result, the control state, the people and the words.

#include "core/records/anketa_rec.h"
#include "core/search/card_ranges.h"

#include <QString>

struct IncomingCardConditions : CardRanges {
    // Control state "Любой": any value of Kontrol, -1 included.
    static constexpr int AnyKontrol = 3;

    // The first date range is over KontrolDate.
    QString rezultat;                   // Rezultat
    int kontrol = AnyKontrol;           // 0..2: Kontrol equals it
    QString komuPor, otdel, zayavitel;  // KomuPor, Otdel, FIOAvtor
    QString slNazv, klSlovo, gorod;     // NazwDok, Fabula, zGorod

    // The conditions of these fields; each window adds those of its own.
    RecordConditions<AnketaRec> sharedConditions() const;
};
