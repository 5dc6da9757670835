#pragma once
// Searches over a record file (through its view, in blocks) or records in memory: the windows'
// steps and the search of all at once. They read into buffers of their own, so no shared buffer
// and no card shown by a window changes; a step stops at its first hit.

#include "core/search/record_conditions.h"
#include "core/storage/record_output.h"
#include "core/storage/records.h"

#include <QByteArray>

#include <type_traits>
#include <vector>

namespace recordsearch {

// The first record at index `from` or after it that meets the conditions; -1 for none.
template <class R>
int forward(const std::type_identity_t<Records<R>>& records, int from, const RecordConditions<R>& conditions)
{
    int found = -1;
    records.scan(
        [&](int i, const R& r) {
            if (conditions.matches(r, i))
                found = i;
            return found < 0;
        },
        from);
    return found;
}

// The first record at index `from` or before it, going back, that meets the conditions; -1 for none.
template <class R>
int backward(const std::type_identity_t<Records<R>>& records, int from, const RecordConditions<R>& conditions)
{
    if (from < 0)
        return -1;
    int found = -1;
    records.scanBack(
        [&](int i, const R& r) {
            if (conditions.matches(r, i))
                found = i;
            return found < 0;
        },
        std::min(from, records.count() - 1));
    return found;
}

// The indices of every record that meets the conditions, in file order.
template <class R>
std::vector<int> indices(const std::type_identity_t<Records<R>>& records, const RecordConditions<R>& conditions)
{
    std::vector<int> hits;
    records.scan([&](int i, const R& r) {
        if (conditions.matches(r, i))
            hits.push_back(i);
        return true;
    });
    return hits;
}

// Every record that meets the conditions, in file order, written to `target` a block at a time:
// in place of its content or after it (core/storage/record_output.h). How many.
template <class R>
int writeMatching(const std::type_identity_t<Records<R>>& records, const RecordConditions<R>& conditions,
                  RecordFile& target, RecordOutput::Mode mode)
{
    RecordOutput out(target, mode);
    records.scan([&](int i, const R& r) {
        if (conditions.matches(r, i))
            out.add(reinterpret_cast<const char*>(&r));
        return true;
    });
    out.commit();
    return out.added();
}

}  // namespace recordsearch
