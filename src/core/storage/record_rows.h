#pragma once
// The rows of a list over a record file, built when they are asked for. What is kept per row is
// at most its record's position (and only when the list selects or orders the records; a list of
// every record in file order keeps nothing); a row's texts are built from the file when asked,
// and a few hundred built rows are kept for the drawing that asks for them cell by cell.

#include "core/storage/record_view.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class RecordRows {
public:
    // The texts of a row: the record's bytes and its position in the file (0-based).
    using RowOf = std::function<QStringList(const char* record, int position)>;
    // The positions the list shows, in its order (a selection, a sort); made by a scan of the view.
    using Indexer = std::function<std::vector<int>(RecordView&)>;

    RecordRows(const RecordFile& file, RowOf rowOf, Indexer indexer = {});

    RecordView& view() { return view_; }
    bool ordered() const { return bool(indexer_); }

    // Rows as last taken (reindex, grow): what the list shows until it is told of a change.
    int count() const { return count_; }
    // The record a row (0-based) shows, -1 outside the rows.
    int position(int row) const;
    // The row showing a position, -1 when none does.
    int rowOf(int position) const;
    // The texts of a row; nothing when its record is no longer in the file.
    std::optional<QStringList> row(int row);

    // Takes the file again (and the order, when the list has one); built rows are forgotten.
    void reindex();
    // The file in file order got records up to `count` (an append); rows up to there are shown.
    void grow(int count);
    // Built rows first..last (0-based) are forgotten, their records having been written.
    void forget(int first, int last);

private:
    RecordView view_;
    RowOf rowOf_;
    Indexer indexer_;
    std::vector<int> positions_;  // used only with an indexer
    int count_ = 0;
    QHash<int, QStringList> built_;
};
