#include "widgets/record_grid_model.h"

#include "core/storage/errors.h"

#include <QMetaObject>

RecordGridModel::RecordGridModel(RecordFile& file, QStringList heading, RecordRows::RowOf rowOf,
                                 RecordRows::Indexer indexer, QObject* parent)
    : GridModel(parent), file_(file), heading_(std::move(heading)), rows_(file, std::move(rowOf), std::move(indexer))
{
    follow();
}

RecordGridModel::RecordGridModel(RecordFile& file, QStringList heading, RecordRows::RowOf rowOf,
                                 RecordRows::Order order, QObject* parent)
    : GridModel(parent), file_(file), heading_(std::move(heading)), rows_(file, std::move(rowOf), order)
{
    follow();
}

void RecordGridModel::follow()
{
    rows_.reindex();
    listener_ = file_.listen([this](const RecordFile::Change& change) { fileChanged(change); });
}

RecordGridModel::~RecordGridModel() { file_.unlisten(listener_); }

QString RecordGridModel::cell(int col, int row) const
{
    if (col < 0 || col >= colCount() || row < 0 || row >= gridRowCount())
        return {};
    return rowCells(row).value(col);
}

QStringList RecordGridModel::rowCells(int row) const
{
    if (row == 0)
        return heading_;
    if (row < 0 || row >= gridRowCount())
        return {};
    if (rows_.count() == 0)
        return {};  // the blank row
    try {
        if (const auto texts = rows_.row(row - 1))
            return *texts;
    } catch (const IoError& error) {
        // Drawing never fails: the row says why it shows no card, and is read again when drawn.
        return {error.message()};
    }
    // The file no longer holds the record: shown empty, and the file is taken again (never
    // inside the drawing that asked).
    if (!refreshQueued_) {
        auto* self = const_cast<RecordGridModel*>(this);
        self->refreshQueued_ = true;
        QMetaObject::invokeMethod(
            self,
            [self] {
                // Outside any command: a bad sector leaves the list to its next refresh.
                try {
                    self->refresh(true);
                } catch (const IoError&) {
                }
            },
            Qt::QueuedConnection);
    }
    return {};
}

void RecordGridModel::refresh(bool force)
{
    refreshQueued_ = false;
    try {
        if (rows_.view().refresh() || force || stale_)
            reset();
    } catch (const IoError&) {
        // Taken again at the next refresh, whatever the view has learnt of the file since.
        stale_ = true;
        throw;
    }
}

void RecordGridModel::setOrder(RecordRows::Indexer indexer, RecordRows::Before before)
{
    resetBy([&] { rows_.setOrder(std::move(indexer), std::move(before)); });
}

void RecordGridModel::setBlankWhenEmpty(bool blank)
{
    beginResetModel();
    blankWhenEmpty_ = blank;
    endResetModel();
}

void RecordGridModel::reset()
{
    resetBy([this] { rows_.reindex(); });
}

void RecordGridModel::resetBy(const std::function<void()>& take)
{
    beginResetModel();
    // A scan stopped by a bad sector still ends the reset: the views stay usable.
    try {
        take();
    } catch (...) {
        endResetModel();
        throw;
    }
    stale_ = false;
    endResetModel();
}

void RecordGridModel::fileChanged(const RecordFile::Change& change)
{
    try {
        followChange(change);
    } catch (const IoError&) {
        // The file was written: the writer is not told of a list that cannot read it. The rows
        // are read again when drawn (a record that cannot be shows the error), and the list's
        // next refresh takes the file again, or fails with the read error where it is shown.
        stale_ = true;
        if (const auto [from, to] = rows_.forget(0, rows_.count() - 1); from <= to)
            emit dataChanged(index(from, 0), index(to, colCount() - 1));
    }
}

void RecordGridModel::followChange(const RecordFile::Change& change)
{
    // Placing costs a few reads a record: more records than a list shows at once cost less taken
    // again. A selection (ordered, not sorted) is always taken again. The change's bytes are not
    // used: the rows read the file.
    constexpr int kPlacedAtOnce = 64;
    const bool placed = rows_.sorted() && change.count <= kPlacedAtOnce;
    // The blank row of an empty file gives way to records by a reset too.
    if (change.whole || (rows_.ordered() && !placed) || (blankWhenEmpty_ && rows_.count() == 0)) {
        reset();
        return;
    }
    if (placed) {
        place(change.first, change.count);
        return;
    }
    const int last = change.first + change.count - 1;
    if (const auto [from, to] = rows_.forget(change.first, last); from <= to)
        emit dataChanged(index(from, 0), index(to, colCount() - 1));
    if (const auto [from, to] = rows_.grownRows(last + 1); from <= to) {
        beginInsertRows({}, from, to);
        rows_.grow(last + 1);
        endInsertRows();
    }
}

void RecordGridModel::place(int first, int count)
{
    for (int position = first; position < first + count; ++position) {
        const int from = rows_.rowOf(position);  // -1: appended
        const int to = rows_.placeOf(position, from);
        if (to < 0) {
            reset();  // shortened underneath
            return;
        }
        if (from < 0) {
            beginInsertRows({}, to, to);
            rows_.place(position, from, to);
            endInsertRows();
            continue;
        }
        if (to != from) {
            beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
            rows_.place(position, from, to);
            endMoveRows();
        } else {
            rows_.forget(from, from);
        }
        emit dataChanged(index(to, 0), index(to, colCount() - 1));
    }
}
