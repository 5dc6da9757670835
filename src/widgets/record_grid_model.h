#pragma once
// A grid over a record file: one row per record the list shows, its texts built when the view
// asks for them (RecordRows). The model follows every change the program makes to the file: an
// append adds rows, a written record redraws its row (in a sorted list both are put in their
// place), anything else (a rebuild, a replacement, emptying) takes the file again. refresh()
// takes a file changed by someone else.

#include "core/storage/record_rows.h"
#include "widgets/grid_model.h"

#include <algorithm>
#include <functional>

class RecordGridModel : public GridModel {
    Q_OBJECT
public:
    RecordGridModel(RecordFile& file, QStringList heading, RecordRows::RowOf rowOf,
                    RecordRows::Indexer indexer = {}, QObject* parent = nullptr);
    RecordGridModel(RecordFile& file, QStringList heading, RecordRows::RowOf rowOf, RecordRows::Order order,
                    QObject* parent = nullptr);
    ~RecordGridModel() override;

    int gridRowCount() const override { return std::max(rows_.count(), blankWhenEmpty_ ? 1 : 0) + 1; }
    int colCount() const override { return int(heading_.size()); }
    QString cell(int col, int row) const override;
    QStringList rowCells(int row) const override;

    // The record shown in a data row (from 1), -1 outside; the data row showing a record, 0 for none.
    int position(int row) const { return rows_.position(row - 1); }
    int rowOfPosition(int position) const { return rows_.rowOf(position) + 1; }

    // Takes the file again when it changed underneath (or always, with `force`).
    void refresh(bool force = false);
    // Another order (RecordRows); the file is taken again in it, or the order stays as it was
    // when a read error stops that.
    void setOrder(RecordRows::Indexer indexer, RecordRows::Before before = {});
    // An empty file shows one empty data row, as the working grid always has a row.
    void setBlankWhenEmpty(bool blank);

private:
    void follow();
    void fileChanged(const RecordFile::Change& change);
    void followChange(const RecordFile::Change& change);
    // A sorted list: the records written or appended go to their places.
    void place(int first, int count);
    void reset();
    // Takes the rows again by `take` inside a model reset, which ends even when `take` throws.
    void resetBy(const std::function<void()>& take);

    RecordFile& file_;
    QStringList heading_;
    mutable RecordRows rows_;
    int listener_;
    bool refreshQueued_ = false;
    // A change the rows could not follow for a read error: the next refresh takes the file again.
    bool stale_ = false;
    bool blankWhenEmpty_ = false;
};
