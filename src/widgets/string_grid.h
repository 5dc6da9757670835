#pragma once
// The string grid of the windows: a fixed heading row 0 (drawn as the column headers) and data
// rows numbered from 1, whole rows selected. Cells live in a model, so filling and scrolling a
// hundred thousand rows costs no widget per cell.

#include "widgets/string_grid_model.h"

#include <QTableView>

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Rows including the heading row: always at least 1.
    int rowCount() const { return model_->gridRowCount(); }
    // New rows are empty; removed rows are gone for good.
    void setRowCount(int count);
    int colCount() const { return model_->colCount(); }
    void setColCount(int count);

    // Row 0 is the heading. Cells outside the grid read empty and ignore writes.
    QString cells(int col, int row) const { return model_->cell(col, row); }
    void setCells(int col, int row, const QString& text) { model_->setCell(col, row, text); }
    QStringList rowCells(int row) const { return model_->rowCells(row); }
    void setRowCells(int row, const QStringList& cells) { model_->setRowCells(row, cells); }
    // Replaces every data row at once: the grid gets rows.size() + 1 rows.
    void setRows(std::vector<QStringList>&& rows);

    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setColWidths(const QList<int>& widths);
    void setDefaultRowHeight(int height);

    // The current data row, 0 only when the grid has no data rows (there is always a current row
    // otherwise, as the windows expect). Setting it selects and shows the row and reports
    // rowSelected, as a click would.
    int row() const;
    void setRow(int row);

    // Colours of single cells, asked whenever a cell is drawn.
    void setCellPaint(CellPaint paint);
    // Cells the person may type into (the heading row never).
    void setEditable(bool editable);

signals:
    // The current data row changed, by the person or by setRow.
    void rowSelected(int row);
    // A mouse button went down over the grid: the cell's column and row, row 0 on the heading,
    // -1 for both outside the cells. Reported after the grid has moved its selection.
    void mousePressed(int col, int row);
    void cellDoubleClicked(int col, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps a current row once the rows have changed, without reporting it.
    void keepCurrentRow(int wanted);

    StringGridModel* model_;
    int quiet_ = 0;
};
