#pragma once
// The cells of a StringGrid: the heading texts and one string list per data row. The view asks
// only for the cells it shows, so a hundred thousand rows cost one list each and nothing more.

#include "widgets/grid_model.h"

#include <vector>

class StringGridModel : public GridModel {
    Q_OBJECT
public:
    explicit StringGridModel(QObject* parent = nullptr);

    // Grid numbering: row 0 is the heading, data rows count from 1.
    int gridRowCount() const override { return static_cast<int>(rows_.size()) + 1; }
    int colCount() const override { return colCount_; }
    void setGridRowCount(int count);
    void setColCount(int count);

    QString cell(int col, int row) const override;
    void setCell(int col, int row, const QString& text);
    QStringList rowCells(int row) const override;
    void setRowCells(int row, const QStringList& cells);
    void setDataRows(std::vector<QStringList>&& rows);

    void setEditable(bool editable) { editable_ = editable; }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList heading_;
    std::vector<QStringList> rows_;  // data row r of the grid is rows_[r - 1]; a list may be short
    int colCount_ = 0;
    bool editable_ = false;
};
