/*
 * Maps a list's rows to record positions in a RecordView and builds each row's texts only when
 * asked, caching at most kBuiltRows of them in built_. In file order or newest first a position is
 * worked out from the row; with an indexer, positions_ holds them, and with a Before as well it is
 * a sort that placeOf and place keep in order one record at a time. count_ stays 0 until reindex
 * or grow takes the file. Every step that can shift rows clears built_.
 */
#include "core/storage/record_rows.h"

#include <algorithm>

namespace {
// Enough for every row a list shows at once, several times over.
constexpr int kBuiltRows = 512;
}  // namespace

RecordRows::RecordRows(const RecordFile& file, RowOf rowOf, Indexer indexer, Before before)
    : view_(file), rowOf_(std::move(rowOf)), indexer_(std::move(indexer)), before_(std::move(before))
{
}

RecordRows::RecordRows(const RecordFile& file, RowOf rowOf, Order order)
    : view_(file), rowOf_(std::move(rowOf)), order_(order)
{
}

void RecordRows::setOrder(Indexer indexer, Before before)
{
    // The new order goes in first so reindex uses it, while the old one waits in the parameters in
    // case the scan throws.
    std::swap(indexer_, indexer);
    std::swap(before_, before);
    try {
        reindex();
    } catch (...) {
        // The positions are still those of the old order.
        indexer_ = std::move(indexer);
        before_ = std::move(before);
        throw;
    }
    // Without an indexer positions_ is never read, so its memory is let go.
    if (!indexer_)
        positions_ = {};
}

int RecordRows::position(int row) const
{
    if (row < 0 || row >= count_)
        return -1;
    if (indexer_)
        return positions_[std::size_t(row)];
    // Newest first, with count_ 10, row 0 shows position 9 and row 9 shows position 0.
    return order_ == Order::LastFirst ? count_ - 1 - row : row;
}

int RecordRows::rowOf(int position) const
{
    if (!indexer_) {
        if (position < 0 || position >= count_)
            return -1;
        return order_ == Order::LastFirst ? count_ - 1 - position : position;
    }
    // A sort holds every record: a position past them is not shown.
    if (before_ && position >= count_)
        return -1;
    // A selection need not be in file order, so the search is linear over every kept position.
    const auto it = std::find(positions_.begin(), positions_.end(), position);
    return it == positions_.end() ? -1 : int(it - positions_.begin());
}

std::optional<QStringList> RecordRows::row(int row)
{
    if (const auto it = built_.constFind(row); it != built_.constEnd())
        return *it;
    const int p = position(row);
    // A row outside the list skips the read. A read error throws from here, and nothing is cached
    // for the row.
    const char* bytes = p < 0 ? nullptr : view_.record(p);
    if (!bytes)
        return std::nullopt;
    // A full cache is emptied whole rather than trimmed, which is enough for drawing that asks for
    // the same rows again and again.
    if (built_.size() >= kBuiltRows)
        built_.clear();
    // The view's bytes are consumed by rowOf_ before any other read on the view.
    return *built_.insert(row, rowOf_(bytes, p));
}

void RecordRows::reindex()
{
    // The view is refreshed before the indexer scans it. If the indexer throws, positions_ and
    // count_ keep their old values.
    view_.refresh();
    built_.clear();
    if (indexer_) {
        positions_ = indexer_(view_);
        count_ = int(positions_.size());
    } else {
        count_ = view_.count();
    }
}

std::pair<int, int> RecordRows::grownRows(int count)
{
    // With count_ 10, a view of 12 and count 15, added is 2: rows 10..11 in file order, rows 0..1
    // newest first. A smaller count adds nothing. Call this before grow, which moves count_.
    const int added = std::max(count_, std::min(count, view_.count())) - count_;
    return order_ == Order::LastFirst ? std::pair(0, added - 1) : std::pair(count_, count_ + added - 1);
}

void RecordRows::grow(int count)
{
    const int was = count_;
    // The row count never shrinks here.
    count_ = std::max(count_, std::min(count, view_.count()));
    // Rows newest first all move down by what was added.
    if (order_ == Order::LastFirst && count_ != was)
        built_.clear();
}

std::pair<int, int> RecordRows::forget(int first, int last)
{
    last = std::min(last, count_ - 1);
    if (first > last)
        return {0, -1};
    // Newest first, the later record stands at the lower row: with count_ 10, records 2..4 are
    // rows 5..7.
    const auto rows = order_ == Order::LastFirst ? std::pair(rowOf(last), rowOf(first)) : std::pair(first, last);
    // For a range wider than the cache, one clear costs less than a removal per row.
    if (rows.second - rows.first > kBuiltRows) {
        built_.clear();
    } else {
        for (int r = rows.first; r <= rows.second; ++r)
            built_.remove(r);
    }
    return rows;
}

int RecordRows::placeOf(int position, int without)
{
    const char* bytes = view_.record(position);
    if (!bytes)
        return -1;
    // The view's bytes last until its next read: the record is kept apart.
    const QByteArray record(bytes, view_.recordSize());
    // When `without` is skipped, the search runs over one row fewer.
    const int n = count_ - (without >= 0 ? 1 : 0);
    // The first row whose record does not come before this one.
    int low = 0, high = n;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        // Rows from `without` on read one slot further: with without 3, mid 3 reads positions_[4].
        const int p = positions_[std::size_t(without >= 0 && mid >= without ? mid + 1 : mid)];
        const char* other = view_.record(p);
        // A record that cannot be read counts as not before, so the search moves left past it.
        if (other && before_(other, p, record.constData(), position))
            low = mid + 1;
        else
            high = mid;
    }
    // The first row not before the record, from 0 to n. With n 0 it is 0.
    return low;
}

void RecordRows::place(int position, int from, int row)
{
    // `from` is erased first, so `row` is counted without it.
    if (from >= 0)
        positions_.erase(positions_.begin() + from);
    positions_.insert(positions_.begin() + row, position);
    count_ = int(positions_.size());
    // Every row after the change has moved, so no built row can be trusted.
    built_.clear();
}
