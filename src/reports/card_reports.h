#pragma once
// The card forms: the data file of the card, then both runs of the report printer. Each prints
// the card its caller passes, the one the caller's window shows. IoError when the data file
// cannot be written; the report printer is then not started.

#include "core/records/anketa_rec.h"
#include "core/records/ishod_rec.h"

namespace UnitGlo {

// "Полная карточка".
void PechatPoln(const AnketaRec& card);
// "Карточка учета жалоб и заявлений".
void PechatKUGiZ(const AnketaRec& card);
// "Контрольная карточка  Новая".
void PechatKKUkr(const AnketaRec& card);
// "Контрольная карточка входящего".
void PechatKontr(const AnketaRec& card);
// The outgoing card's "Полная карточка".
void PechatIsPol(const IshodRec& card);

}  // namespace UnitGlo
