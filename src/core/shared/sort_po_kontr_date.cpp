#include "core/shared/unitglo_state.h"

#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace UnitGlo {

// Sorted in memory and written back in one atomic replacement: a failure leaves the working file
// as it was, and the paste buffer and the shown card stay what the user put there.
void SortPoKontrDate()
{
    const QByteArray all = FRabAnket.readAll();
    const int n = recordbytes::count<AnketaRec>(all);
    if (n == 0)
        return;

    std::vector<std::pair<double, int>> order;
    order.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const auto date = recordbytes::fieldAt<AnketaRec, double>(all, i, offsetof(AnketaRec, KontrolDate));
        // A damaged date that is no date sorts as the empty date.
        order.emplace_back(datevalue::orEmpty(date), i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const bool inOrder = std::all_of(order.begin(), order.end(),
                                     [k = 0](const auto& entry) mutable { return entry.second == k++; });
    if (inOrder)
        return;

    std::vector<int> indices;
    indices.reserve(order.size());
    for (const auto& entry : order)
        indices.push_back(entry.second);
    FRabAnket.replaceAll(recordbytes::gather<AnketaRec>(all, indices));
}

}  // namespace UnitGlo
