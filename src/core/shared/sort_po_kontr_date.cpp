#include "core/shared/unitglo_state.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"
#include "core/storage/rebuild.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace UnitGlo {
namespace {

// The positions of n cards in the order of their control dates, time of day included; equal
// dates keep their order. `scan(visit)` hands visit(position, card bytes) every card.
template <class Scan>
std::vector<int> kontrolDateOrder(int n, Scan scan)
{
    std::vector<std::pair<double, int>> order;
    order.reserve(std::size_t(n));
    scan([&](int i, const char* bytes) {
        const auto date = recordbytes::fieldAt<double>(bytes, offsetof(AnketaRec, KontrolDate));
        // A damaged date that is no date sorts as the empty date.
        order.emplace_back(datevalue::orEmpty(date), i);
        return true;
    });
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<int> indices;
    indices.reserve(order.size());
    for (const auto& entry : order)
        indices.push_back(entry.second);
    return indices;
}

}  // namespace

// The dates are sorted in memory, the cards streamed into one atomic replacement in that order: a
// failure leaves the working file as it was, and the paste buffer and the shown card stay what
// the user put there.
void SortPoKontrDate()
{
    RecordView view(FRabAnket);
    const int n = view.count();
    if (n == 0)
        return;
    int error = 0;
    const std::vector<int> indices = kontrolDateOrder(n, [&](auto visit) { error = view.scan(visit); });
    // A read that stopped short: the cards after it would leave the working file.
    if (error != 0)
        throw IoError(FRabAnket.path(), QStringLiteral("чтение"), fileio::reason(error));
    // Every position once: in order exactly when they ascend.
    if (std::is_sorted(indices.begin(), indices.end()))
        return;
    rebuild::gather<AnketaRec>(FRabAnket, view, indices);
}

QByteArray PoKontrDate(const QByteArray& cards)
{
    const int n = recordbytes::count<AnketaRec>(cards);
    const std::vector<int> indices = kontrolDateOrder(n, [&](auto visit) {
        for (int i = 0; i < n; ++i)
            visit(i, cards.constData() + qsizetype(i) * qsizetype(sizeof(AnketaRec)));
    });
    return recordbytes::gather<AnketaRec>(cards, indices);
}

}  // namespace UnitGlo
