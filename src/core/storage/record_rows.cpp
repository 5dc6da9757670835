#include "core/storage/record_rows.h"

#include <algorithm>

namespace {
// Enough for every row a list shows at once, several times over.
constexpr int kBuiltRows = 512;
}  // namespace

RecordRows::RecordRows(const RecordFile& file, RowOf rowOf, Indexer indexer)
    : view_(file), rowOf_(std::move(rowOf)), indexer_(std::move(indexer))
{
}

int RecordRows::position(int row) const
{
    if (row < 0 || row >= count_)
        return -1;
    return indexer_ ? positions_[std::size_t(row)] : row;
}

int RecordRows::rowOf(int position) const
{
    if (!indexer_)
        return position >= 0 && position < count_ ? position : -1;
    const auto it = std::find(positions_.begin(), positions_.end(), position);
    return it == positions_.end() ? -1 : int(it - positions_.begin());
}

std::optional<QStringList> RecordRows::row(int row)
{
    if (const auto it = built_.constFind(row); it != built_.constEnd())
        return *it;
    const int p = position(row);
    const char* bytes = p < 0 ? nullptr : view_.record(p);
    if (!bytes)
        return std::nullopt;
    if (built_.size() >= kBuiltRows)
        built_.clear();
    return *built_.insert(row, rowOf_(bytes, p));
}

void RecordRows::reindex()
{
    view_.refresh();
    built_.clear();
    if (indexer_) {
        positions_ = indexer_(view_);
        count_ = int(positions_.size());
    } else {
        count_ = view_.count();
    }
}

void RecordRows::grow(int count)
{
    count_ = std::max(count_, std::min(count, view_.count()));
}

void RecordRows::forget(int first, int last)
{
    if (last - first > kBuiltRows) {
        built_.clear();
        return;
    }
    for (int r = first; r <= last; ++r)
        built_.remove(r);
}
