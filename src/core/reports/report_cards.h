#pragma once
// Data files of the card forms: one "|0:" line per field of one card, then two empty lines.
// The card is the one the caller means (the card its window shows), never a shared buffer.

#include "core/records/anketa_rec.h"
#include "core/records/ishod_rec.h"

#include <QString>

namespace UnitGlo {

// The incoming card forms Poln, KUGiZ, KKUkr and Kontr share these lines; `kind` names the
// data file. IoError when the file cannot be written.
void PishiPolnKart(const QString& kind, const AnketaRec& card);

// The outgoing card form, "report\IsPolDat.txt".
void PishiIsPolKart(const IshodRec& card);

}  // namespace UnitGlo
