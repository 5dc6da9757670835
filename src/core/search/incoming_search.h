#pragma once
// The conditions of the incoming search window as values, and the conditions they make over
// incoming cards.

#include "core/search/incoming_card_conditions.h"

#include <QString>

struct IncomingSearch : IncomingCardConditions {
    QString ishNomZayv;       // NeNashIshNom
    QString whNash, ishNash;  // NashWxodNom, NashIshNom

    RecordConditions<AnketaRec> conditions() const;
};
