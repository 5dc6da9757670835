#pragma once
// The cells of a StringGrid: the heading texts and one string list per data row. The view asks
// only for the cells it shows, so a hundred thousand rows cost one list each and nothing more.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Colours of a cell that is drawn in its own way (a deadline cell, for instance).
struct CellColours {
    QColor background;
    QColor foreground;
};

// Decides the colours of the cell in grid numbering (column, row; data rows from 1);
// no value leaves the cell to the grid's usual drawing.
using CellPaint = std::function<std::optional<CellColours>(int col, int row)>;

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(QObject* parent = nullptr);

    // Grid numbering: row 0 is the heading, data rows count from 1.
    int gridRowCount() const { return static_cast<int>(rows_.size()) + 1; }
    int colCount() const { return colCount_; }
    void setGridRowCount(int count);
    void setColCount(int count);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    QStringList rowCells(int row) const;
    void setRowCells(int row, const QStringList& cells);
    void setDataRows(std::vector<QStringList>&& rows);

    void setCellPaint(CellPaint paint) { paint_ = std::move(paint); }
    void setEditable(bool editable) { editable_ = editable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList heading_;
    std::vector<QStringList> rows_;  // data row r of the grid is rows_[r - 1]; a list may be short
    int colCount_ = 0;
    CellPaint paint_;
    bool editable_ = false;
};
