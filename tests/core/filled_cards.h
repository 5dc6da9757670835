#pragma once
// Incoming cards whose every byte is set, filler and unused bytes included, so that a test sees
// any byte a rewrite loses: card g carries journal number g and key 1000 + g.

#include "core/records/anketa_rec.h"
#include "core/storage/record_bytes.h"

#include <cstring>
#include <initializer_list>

inline AnketaRec filledCard(int gurN)
{
    AnketaRec r;
    std::memset(&r, 0x5A, sizeof r);
    r.GurN = gurN;
    r.Klu4 = 1000 + gurN;
    r.Otmetka.clear();
    return r;
}

inline QByteArray filledCards(std::initializer_list<int> gurNs)
{
    QByteArray b;
    for (int g : gurNs)
        b += recordbytes::of(filledCard(g));
    return b;
}
