#include "core/printsel/selection_filter.h"

#include "core/incoming/reminder_scan.h"
#include "core/shared/unitglo_dates.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_output.h"
#include "core/storage/record_view.h"
#include "core/text/date_value.h"

#include <algorithm>
#include <cstring>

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

bool markForRemoval(TypedFile<AnketaRec>& cards, const std::vector<int>& chosen, RecordFile& working)
{
    rebuild::checkKind(cards, working, nullptr);
    RecordView view(cards);
    const int n = view.count();
    RecordOutput marked(cards, RecordOutput::Mode::Replace);
    RecordOutput hits(working, RecordOutput::Mode::Replace);
    bool changes = false;
    std::size_t next = 0;
    view.scan([&](int i, const char* bytes) {
        while (next < chosen.size() && chosen[next] < i)
            ++next;
        if (next == chosen.size() || chosen[next] != i) {
            marked.add(bytes);
            return true;
        }
        const AnketaRec card = withMark(recordbytes::from<AnketaRec>(bytes));
        const char* markedBytes = reinterpret_cast<const char*>(&card);
        changes = changes || std::memcmp(markedBytes, bytes, sizeof card) != 0;
        marked.add(markedBytes);
        hits.add(markedBytes);
        return true;
    });
    // A scan stops short where the file does: a rewrite of what it read would lose the rest.
    if (marked.added() != n)
        throw IoError(cards.path(), QStringLiteral("чтение"), fileio::reason(ENODATA));
    if (changes)
        marked.commit();
    hits.commit();
    return changes;
}

}  // namespace selectionfilter
