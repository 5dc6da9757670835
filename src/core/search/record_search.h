#pragma once
// Searches over a record file read whole (RecordFile::readAll): the windows' steps and the
// search of all at once. They work on their own copy of the records, so no shared buffer and
// no card shown by a window changes.

#include "core/storage/record_bytes.h"
#include "core/search/record_conditions.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

namespace recordsearch {

// The first record at index `from` or after it that meets the conditions; -1 for none.
template <class R>
int forward(const QByteArray& records, int from, const RecordConditions<R>& conditions)
{
    const int n = recordbytes::count<R>(records);
    for (int i = std::max(from, 0); i < n; ++i)
        if (conditions.matches(recordbytes::at<R>(records, i), i))
            return i;
    return -1;
}

// The first record at index `from` or before it, going back, that meets the conditions; -1 for none.
template <class R>
int backward(const QByteArray& records, int from, const RecordConditions<R>& conditions)
{
    for (int i = std::min(from, recordbytes::count<R>(records) - 1); i >= 0; --i)
        if (conditions.matches(recordbytes::at<R>(records, i), i))
            return i;
    return -1;
}

// The indices of every record that meets the conditions, in file order.
template <class R>
std::vector<int> indices(const QByteArray& records, const RecordConditions<R>& conditions)
{
    std::vector<int> hits;
    const int n = recordbytes::count<R>(records);
    for (int i = 0; i < n; ++i)
        if (conditions.matches(recordbytes::at<R>(records, i), i))
            hits.push_back(i);
    return hits;
}

// Every record that meets the conditions, in file order, back to back.
template <class R>
QByteArray matching(const QByteArray& records, const RecordConditions<R>& conditions)
{
    return recordbytes::gather<R>(records, indices(records, conditions));
}

}  // namespace recordsearch
