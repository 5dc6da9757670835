#pragma once
// The rows of a list over a record file, built when they are asked for. What is kept per row is
// at most its record's position (and only when the list selects or orders the records; a list of
// every record in file order, or newest first, keeps nothing); a row's texts are built from the
// file when asked, and a few hundred built rows are kept for the drawing that asks for them cell
// by cell.

#include "core/storage/record_view.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class RecordRows {
public:
    // The texts of a row: the record's bytes and its position in the file (0-based).
    using RowOf = std::function<QStringList(const char* record, int position)>;
    // The positions the list shows, in its order (a selection, a sort); made by a scan of the view.
    using Indexer = std::function<std::vector<int>(RecordView&)>;
    // A sort: whether record a (at position pa) comes before record b (at pb).
    using Before = std::function<bool(const char* a, int pa, const char* b, int pb)>;

    // Without an indexer the list shows every record in file order. With `before` as well the
    // indexer gives every record in that order (a sort), and a record written or appended can be
    // put in its place without the file being taken again.
    RecordRows(const RecordFile& file, RowOf rowOf, Indexer indexer = {}, Before before = {});
    // Every record, in file order or from the last record back to the first.
    enum class Order { FileOrder, LastFirst };
    RecordRows(const RecordFile& file, RowOf rowOf, Order order);

    RecordView& view() { return view_; }
    bool ordered() const { return bool(indexer_); }
    bool sorted() const { return bool(before_); }
    // Takes the file again in another order. An order that cannot be made (a read error in its
    // scan) leaves the rows in the order they had.
    void setOrder(Indexer indexer, Before before = {});

    // Rows as last taken (reindex, grow): what the list shows until it is told of a change.
    int count() const { return count_; }
    // The record a row (0-based) shows, -1 outside the rows.
    int position(int row) const;
    // The row showing a position, -1 when none does.
    int rowOf(int position) const;
    // The texts of a row; nothing when its record is no longer in the file, IoError when a bad
    // sector stops its read (nothing is kept for it: the next ask reads again).
    std::optional<QStringList> row(int row);

    // Takes the file again (and the order, when the list has one); built rows are forgotten.
    void reindex();
    // The file got records up to `count` (an append); they are shown, at the end of a list in file
    // order, at the top of one newest first. The rows they take: first..last, none when first > last.
    std::pair<int, int> grownRows(int count);
    void grow(int count);
    // Records first..last were written: their built rows are forgotten. The rows they stand in
    // (first..last, none when first > last).
    std::pair<int, int> forget(int first, int last);

    // A sort only. The row at which the record at `position`, as the file holds it now, belongs
    // among the rows other than `without` (-1: among all of them); -1 when the file no longer
    // holds it. Reads a few records, never the whole file.
    int placeOf(int position, int without = -1);
    // The record at `position` is shown at `row` from now on: taken out of the row `from` that
    // showed it (-1 for a record just appended) and put in at `row`, counted without `from`.
    void place(int position, int from, int row);

private:
    RecordView view_;
    RowOf rowOf_;
    Indexer indexer_;
    Before before_;
    Order order_ = Order::FileOrder;
    std::vector<int> positions_;  // used only with an indexer
    int count_ = 0;
    QHash<int, QStringList> built_;
};
