#include "core/shared/unitglo_state.h"

#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"
#include "core/storage/rebuild.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace UnitGlo {

// The dates are sorted in memory, the cards streamed into one atomic replacement in that order: a
// failure leaves the working file as it was, and the paste buffer and the shown card stay what
// the user put there.
void SortPoKontrDate()
{
    RecordView view(FRabAnket);
    const int n = view.count();
    if (n == 0)
        return;

    std::vector<std::pair<double, int>> order;
    order.reserve(std::size_t(n));
    view.scan([&](int i, const char* bytes) {
        const auto date = recordbytes::fieldAt<double>(bytes, offsetof(AnketaRec, KontrolDate));
        // A damaged date that is no date sorts as the empty date.
        order.emplace_back(datevalue::orEmpty(date), i);
        return true;
    });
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
    rebuild::gather<AnketaRec>(FRabAnket, view, indices);
}

}  // namespace UnitGlo
