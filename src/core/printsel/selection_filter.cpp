#include "core/printsel/selection_filter.h"

#include "core/incoming/reminder_scan.h"
#include "core/shared/unitglo_dates.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"
#include "core/storage/rebuild.h"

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

namespace {

// The card with the mark: only its Otmetka bytes differ.
AnketaRec withMark(AnketaRec card)
{
    card.Otmetka.set(QStringLiteral("уд"));
    return card;
}

}  // namespace

bool markForRemoval(TypedFile<AnketaRec>& cards, const std::vector<int>& chosen)
{
    RecordView view(cards);
    const Records<AnketaRec> records(view);
    const bool changes = std::any_of(chosen.begin(), chosen.end(), [&](int i) {
        const std::optional<AnketaRec> card = records.at(i);
        return card && recordbytes::of(withMark(*card)) != recordbytes::of(*card);
    });
    if (!changes)
        return false;
    std::size_t next = 0;
    rebuild::rewrite(cards, [&](int i, char* bytes) {
        while (next < chosen.size() && chosen[next] < i)
            ++next;
        if (next < chosen.size() && chosen[next] == i) {
            const AnketaRec card = withMark(recordbytes::from<AnketaRec>(bytes));
            std::memcpy(bytes, &card, sizeof card);
        }
        return true;
    });
    return true;
}

}  // namespace selectionfilter
