#include "core/printsel/selection_filter.h"

#include "core/incoming/reminder_scan.h"
#include "core/shared/unitglo_dates.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <algorithm>

SelectionFilter SelectionFilter::defaults(const QDate& today, int mainCount, int archiveCount)
{
    const double day = datevalue::fromDate(today);
    const double lastSecond = 86399.0 / 86400.0;
    SelectionFilter f;
    f.naSE = 1;
    f.koSE = std::max(mainCount, archiveCount);
    f.naDat = day - 31;
    f.koDat = day + 31 + lastSecond;
    f.swhodData = NulDate;
    f.poWhodData = day + lastSecond;
    return f;
}

RecordConditions<AnketaRec> SelectionFilter::conditions() const
{
    RecordConditions<AnketaRec> c = sharedConditions();
    c.text(&AnketaRec::Period, period);
    c.text(&AnketaRec::Wagnost, wagnost);
    c.text(&AnketaRec::Rezolucia, slovRez);
    c.text(&AnketaRec::Otpravitel, predpOtpr);
    return c;
}

namespace selectionfilter {

std::vector<int> quick(const Records<AnketaRec>& cards, double lo, double hi)
{
    std::vector<int> hits;
    cards.scan([&](int i, const AnketaRec& card) {
        if (reminder::watched(card) && UnitGlo::DataWDiapazone(card.KontrolDate, lo, hi))
            hits.push_back(i);
        return true;
    });
    return hits;
}

QByteArray marked(const QByteArray& cards, const std::vector<int>& chosen)
{
    QByteArray out = cards;
    for (const int i : chosen) {
        AnketaRec card = recordbytes::at<AnketaRec>(out, i);
        card.Otmetka.set(QStringLiteral("уд"));
        recordbytes::put(out, i, card);
    }
    return out;
}

}  // namespace selectionfilter
