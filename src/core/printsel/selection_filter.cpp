/*
 * Builds the print-selection filter's reset values and conditions, the quick selection by control
 * date, and the marking of chosen cards for removal. SelectionFilter adds four text conditions to
 * the shared incoming-card conditions. markForRemoval reads the card file once in blocks. It
 * copies unchanged runs straight through and writes marked copies of the chosen cards both to the
 * card file's rewrite and to the working file. It commits the card file only when some byte
 * changed.
 */
#include "core/printsel/selection_filter.h"

#include "core/incoming/reminder_scan.h"
#include "core/shared/unitglo_dates.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/read_ahead.h"
#include "core/storage/intent.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_output.h"
#include "core/text/cp1251.h"
#include "core/text/date_value.h"

#include <algorithm>
#include <cstring>

SelectionFilter SelectionFilter::defaults(const QDate& today, int mainCount, int archiveCount)
{
    const double day = datevalue::fromDate(today);
    // lastSecond is 23:59:59 as a fraction of a day, so day + lastSecond takes in every time on
    // that day.
    const double lastSecond = 86399.0 / 86400.0;
    SelectionFilter f;
    f.naSE = 1;
    // The larger count lets one filter cover both files. For example, 120 main and 450 archive
    // cards give numbers 1..450.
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

// The card with the mark: only its Otmetka bytes differ (encoded once, not for every card).
AnketaRec withMark(AnketaRec card)
{
    static const QByteArray mark = cp1251::encode(QStringLiteral("уд"));
    card.Otmetka.setBytes(mark);
    return card;
}

}  // namespace

bool markForRemoval(TypedFile<AnketaRec>& cards, const std::vector<int>& chosen, RecordFile& working)
{
    intent::refuseWriting({cards.path(), working.path()});
    rebuild::checkKind(cards, working, nullptr);
    constexpr qsizetype size = sizeof(AnketaRec);
    const int n = cards.count();
    const int fd = cards.handle();
    RecordOutput marked(cards, RecordOutput::Mode::Replace);
    RecordOutput hits(working, RecordOutput::Mode::Replace);
    bool changes = false;
    // chosen must be ascending because next only moves forward. With [5, 3], index 3 is below the
    // position already reached, so it is skipped as if chosen twice and never marked.
    auto next = chosen.cbegin();
    // The cards between two chosen ones go over unchanged, a long run by the system's copy.
    ReadAhead blocks(fd, int(size), 0, n, int(rebuild::kBlockBytes / size));
    // A block with no records ends the pass, whether at the end of the file or at a failed read,
    // which the check after the loop tells apart.
    for (ReadAhead::Block b = blocks.next(); b.records > 0; b = blocks.next()) {
        const int end = b.first + b.records;
        int from = b.first;
        // Only the chosen indices inside this block are handled here; an index past the block's
        // end waits for a later block.
        for (; next != chosen.cend() && *next < end; ++next) {
            if (*next < from)
                continue;  // chosen twice
            const int i = *next;
            // Copies the untouched run from the last stop up to the chosen card. For example, from
            // 10 to a chosen 13, records 10..12 go over unchanged.
            marked.addUnchanged(fd, from, b.bytes + (from - b.first) * size, i - from);
            const char* bytes = b.bytes + (i - b.first) * size;
            const AnketaRec card = withMark(recordbytes::from<AnketaRec>(bytes));
            const char* markedBytes = reinterpret_cast<const char*>(&card);
            // changes becomes true only when the mark altered a byte, so a card already marked
            // "уд" leaves it false.
            changes = changes || std::memcmp(markedBytes, bytes, size) != 0;
            marked.add(markedBytes);
            // The working file gets the marked copy whether or not the card changed.
            hits.add(markedBytes);
            from = i + 1;
        }
        // Copies the rest of the block after its last chosen card, or the whole block when none
        // was chosen in it.
        marked.addUnchanged(fd, from, b.bytes + (from - b.first) * size, end - from);
    }
    // A read that stops short, where the file does or at a bad sector: a rewrite of what it read
    // would lose the rest.
    if (const int error = blocks.error())
        throw IoError(cards.path(), QStringLiteral("чтение"), fileio::reason(error));
    // Only an actual change commits the rewritten card file; the working file is committed either
    // way.
    if (changes)
        marked.commit();
    hits.commit();
    return changes;
}

}  // namespace selectionfilter
