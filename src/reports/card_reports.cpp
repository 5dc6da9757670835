/*
 * Each card form writes the card it is given to the report's data file, then starts the report
 * printer under the same kind name. The four incoming forms share one helper that pairs these two
 * calls.
 */
#include "reports/card_reports.h"

#include "core/reports/report_cards.h"
#include "reports/report_printer_start.h"

namespace UnitGlo {

namespace {

void printIncoming(const QString& kind, const AnketaRec& card)
{
    // Writing comes first, so if it throws, the printer is never started.
    PishiPolnKart(kind, card);
    ZapustitOtchet(kind);
}

}  // namespace

void PechatPoln(const AnketaRec& card) { printIncoming(QStringLiteral("Poln"), card); }

void PechatKUGiZ(const AnketaRec& card) { printIncoming(QStringLiteral("KUGiZ"), card); }

void PechatKKUkr(const AnketaRec& card) { printIncoming(QStringLiteral("KKUkr"), card); }

void PechatKontr(const AnketaRec& card) { printIncoming(QStringLiteral("Kontr"), card); }

void PechatIsPol(const IshodRec& card)
{
    PishiIsPolKart(card);
    ZapustitOtchet(QStringLiteral("IsPol"));
}

}  // namespace UnitGlo
