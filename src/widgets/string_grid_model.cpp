/*
 * Stores a grid's cells for the Qt view. The heading lives in heading_ and is reported as header
 * data, while data rows are model rows from 0, so grid row r is model row r - 1. Every write
 * checks the grid's bounds first and then sends the matching Qt signal. A row list may be shorter
 * than colCount_; it reads as empty past its end.
 */
#include "widgets/string_grid_model.h"

#include <algorithm>

StringGridModel::StringGridModel(QObject* parent) : GridModel(parent) {}

void StringGridModel::setGridRowCount(int count)
{
    // The heading is always kept: count 5 gives wanted 4 data rows, and a count of 0 or less gives
    // none.
    const int wanted = std::max(count, 1) - 1;
    const int have = static_cast<int>(rows_.size());
    if (wanted > have) {
        beginInsertRows({}, have, wanted - 1);
        rows_.resize(wanted);
        endInsertRows();
    } else if (wanted < have) {
        beginRemoveRows({}, wanted, have - 1);
        rows_.resize(wanted);
        endRemoveRows();
    }
}

void StringGridModel::setColCount(int count)
{
    count = std::max(count, 0);
    if (count > colCount_) {
        beginInsertColumns({}, colCount_, count - 1);
        colCount_ = count;
        endInsertColumns();
    } else if (count < colCount_) {
        beginRemoveColumns({}, count, colCount_ - 1);
        colCount_ = count;
        // Cells of removed columns must not come back when the grid widens again.
        if (heading_.size() > count)
            heading_.resize(count);
        for (QStringList& row : rows_)
            if (row.size() > count)
                row.resize(count);
        endRemoveColumns();
    }
}

QString StringGridModel::cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= gridRowCount())
        return {};
    return row == 0 ? heading_.value(col) : rows_[row - 1].value(col);
}

void StringGridModel::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= gridRowCount())
        return;
    QStringList& cells = row == 0 ? heading_ : rows_[row - 1];
    // A write grows a short list only as far as the column it writes.
    if (cells.size() <= col)
        cells.resize(col + 1);
    cells[col] = text;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex at = index(row - 1, col);
        emit dataChanged(at, at);
    }
}

QStringList StringGridModel::rowCells(int row) const
{
    if (row < 0 || row >= gridRowCount())
        return {};
    // The copy is padded with empty strings, or cut, to exactly colCount_ entries.
    QStringList cells = row == 0 ? heading_ : rows_[row - 1];
    cells.resize(colCount_);
    return cells;
}

void StringGridModel::setRowCells(int row, const QStringList& cells)
{
    if (row < 0 || row >= gridRowCount())
        return;
    QStringList& target = row == 0 ? heading_ : rows_[row - 1];
    // Texts beyond colCount_ are dropped; a shorter list stays short.
    target = cells.mid(0, colCount_);
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, 0, colCount_ - 1);
    else if (colCount_ > 0)
        emit dataChanged(index(row - 1, 0), index(row - 1, colCount_ - 1));
}

void StringGridModel::setDataRows(std::vector<QStringList>&& rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    for (QStringList& row : rows_)
        if (row.size() > colCount_)
            row.resize(colCount_);
    endResetModel();
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // The heading is no model row, so model row 0 is grid row 1.
    setCell(index.column(), index.row() + 1, value.toString());
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = GridModel::flags(index);
    if (editable_)
        f |= Qt::ItemIsEditable;
    return f;
}
