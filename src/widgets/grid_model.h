#pragma once
// What a StringGrid shows: a heading row 0 (drawn as the column headers) and data rows numbered
// from 1. The cells come from the model that holds them (StringGridModel) or are built from a
// record file when the view asks (RecordGridModel).

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <functional>
#include <optional>

// Colours of a cell that is drawn in its own way (a deadline cell, for instance).
struct CellColours {
    QColor background;
    QColor foreground;
};

// Decides the colours of the cell in grid numbering (column, row; data rows from 1);
// no value leaves the cell to the grid's usual drawing.
using CellPaint = std::function<std::optional<CellColours>(int col, int row)>;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Grid numbering: row 0 is the heading, data rows count from 1.
    virtual int gridRowCount() const = 0;
    virtual int colCount() const = 0;
    // Cells outside the grid read empty.
    virtual QString cell(int col, int row) const = 0;
    virtual QStringList rowCells(int row) const = 0;

    void setCellPaint(CellPaint paint) { paint_ = std::move(paint); }
    const CellPaint& cellPaint() const { return paint_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CellPaint paint_;
};
