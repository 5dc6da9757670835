#pragma once
// The string grid of the windows: a fixed heading row 0 (drawn as the column headers) and data
// rows numbered from 1, whole rows selected. Cells live in a model, so filling and scrolling a
// hundred thousand rows costs no widget per cell; a list over a record file builds its rows from
// the file as they are shown (showRecords), so a million cards cost no texts at all.
// Tab and Shift+Tab leave the grid for the window's next control; only a key move or a press
// chooses a row, never the focus arriving.

#include "core/storage/record_rows.h"
#include "widgets/string_grid_model.h"

class RecordGridModel;

#include <QTableView>

class StringGrid : public QTableView {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Rows including the heading row: always at least 1.
    int rowCount() const { return model_->gridRowCount(); }
    int colCount() const { return model_->colCount(); }
    // Row 0 is the heading. Cells outside the grid read empty.
    QString cells(int col, int row) const { return model_->cell(col, row); }
    QStringList rowCells(int row) const { return model_->rowCells(row); }

    // The grid's own cells. Writes outside the grid are ignored; a grid showing records has no
    // cells of its own to write (std::logic_error).
    // New rows are empty; removed rows are gone for good.
    void setRowCount(int count);
    void setColCount(int count);
    void setCells(int col, int row, const QString& text) { ownCells().setCell(col, row, text); }
    void setRowCells(int row, const QStringList& cells) { ownCells().setRowCells(row, cells); }
    // Replaces every data row at once: the grid gets rows.size() + 1 rows.
    void setRows(std::vector<QStringList>&& rows);

    // From now on the grid shows the records of a file (RecordGridModel), under the heading, column
    // widths and cell colours it has; the model is the grid's.
    RecordGridModel* showRecords(RecordFile& file, RecordRows::RowOf rowOf, RecordRows::Indexer indexer = {});
    // A grid showing records takes its file again when someone else changed it; others do nothing.
    void refreshRecords();

    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setColWidths(const QList<int>& widths);
    void setDefaultRowHeight(int height);

    // The current data row, 0 when the grid has no data rows or a window cleared it (otherwise
    // there is always one, as the windows expect). Setting it selects and shows the row and
    // reports rowSelected, as a click would.
    int row() const;
    void setRow(int row);
    // The same without reporting it: a window moves its list to the record it already shows.
    void markRow(int row);
    // No row current or highlighted: the window shows a record that no row holds. It stays so
    // until a row is set or the person chooses one, whatever happens to the rows meanwhile.
    void clearRow();

    // Colours of single cells, asked whenever a cell is drawn.
    void setCellPaint(CellPaint paint);
    // Cells the person may type into (the heading row never).
    void setEditable(bool editable);

signals:
    // The current data row changed, by the person or by setRow.
    void rowSelected(int row);
    // The person chose a data row: a press on it (the current row too) or a move onto it by the
    // keys or setRow. Reported once for each, so a list that shows the record of its chosen row
    // shows it once whether a key or a press took it there.
    void rowChosen(int row);
    // A mouse button went down over the grid: the cell's column and row, row 0 on the heading,
    // -1 for both outside the cells. Reported after the grid has moved its selection.
    void mousePressed(int col, int row);
    void cellDoubleClicked(int col, int row);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps a current row once the rows have changed, without reporting it.
    void keepCurrentRow(int wanted);
    void attach(GridModel* model);
    StringGridModel& ownCells();

    GridModel* model_ = nullptr;
    StringGridModel* cells_;
    int quiet_ = 0;
    // clearRow was the last word on the current row.
    bool cleared_ = false;
    // A press moves the current row before it is reported as a press: the move is no choice of its own.
    bool pressing_ = false;
};
