#include "widgets/string_grid.h"

#include "widgets/record_grid_model.h"
#include "widgets/string_grid_delegate.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr int FrameWidth = 2;

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), cells_(new StringGridModel(this))
{
    attach(cells_);
    setItemDelegate(new StringGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // Room for the focus frame drawn in event().
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(FrameWidth);
    // Tab walks the window's controls: moving the current cell would choose another record.
    setTabKeyNavigation(false);

    verticalHeader()->hide();
    // Fixed row heights keep scrolling independent of the number of rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setDefaultRowHeight(fontMetrics().height() + 6);

    QHeaderView* heading = horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Interactive);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setHighlightSections(false);
    // A click on the heading must not select a column; presses there are reported as row 0.
    heading->setSectionsClickable(false);
    heading->viewport()->installEventFilter(this);
}

void StringGrid::attach(GridModel* model)
{
    model_ = model;
    QItemSelectionModel* old = selectionModel();
    setModel(model);
    delete old;
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (quiet_ != 0 || !current.isValid())
                    return;
                cleared_ = false;
                emit rowSelected(current.row() + 1);
                if (!pressing_)
                    emit rowChosen(current.row() + 1);
            });
    // A model that changes its rows by itself (a file written) keeps a current row as setRows does.
    if (model != cells_) {
        auto wasRow = std::make_shared<int>(0);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this, wasRow] {
            *wasRow = row();
            ++quiet_;
        });
        connect(model, &QAbstractItemModel::modelReset, this, [this, wasRow] {
            --quiet_;
            keepCurrentRow(*wasRow);
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { keepCurrentRow(row()); });
    }
}

void StringGrid::refreshRecords()
{
    if (model_ != cells_)
        static_cast<RecordGridModel*>(model_)->refresh();
}

StringGridModel& StringGrid::ownCells()
{
    if (model_ != cells_)
        throw std::logic_error("the grid shows records of a file");
    return *cells_;
}

RecordGridModel* StringGrid::showRecords(RecordFile& file, RecordRows::RowOf rowOf, RecordRows::Indexer indexer)
{
    QList<int> widths;
    for (int c = 0; c < colCount(); ++c)
        widths.append(columnWidth(c));
    auto* records = new RecordGridModel(file, rowCells(0), std::move(rowOf), std::move(indexer), this);
    records->setCellPaint(model_->cellPaint());
    ++quiet_;
    attach(records);
    --quiet_;
    setColWidths(widths);
    keepCurrentRow(row());
    return records;
}

void StringGrid::setRowCount(int count)
{
    StringGridModel& cells = ownCells();
    const int was = row();
    ++quiet_;
    cells.setGridRowCount(count);
    --quiet_;
    keepCurrentRow(was);
}

void StringGrid::setColCount(int count)
{
    StringGridModel& cells = ownCells();
    const int was = row();
    ++quiet_;
    cells.setColCount(count);
    --quiet_;
    keepCurrentRow(was);
}

void StringGrid::setRows(std::vector<QStringList>&& rows)
{
    StringGridModel& cells = ownCells();
    const int was = row();
    ++quiet_;
    cells.setDataRows(std::move(rows));
    --quiet_;
    keepCurrentRow(was);
}

void StringGrid::setColWidths(const QList<int>& widths)
{
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
}

void StringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

int StringGrid::row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void StringGrid::setRow(int row)
{
    if (row < 1 || row >= rowCount() || colCount() == 0)
        return;
    cleared_ = false;
    const int col = std::max(currentIndex().column(), 0);
    const QModelIndex target = model_->index(row - 1, col);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void StringGrid::markRow(int row)
{
    ++quiet_;
    setRow(row);
    --quiet_;
}

void StringGrid::clearRow()
{
    ++quiet_;
    selectionModel()->clear();
    --quiet_;
    cleared_ = true;
}

void StringGrid::setCellPaint(CellPaint paint)
{
    model_->setCellPaint(std::move(paint));
    viewport()->update();
}

void StringGrid::setEditable(bool editable)
{
    ownCells().setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void StringGrid::keepCurrentRow(int wanted)
{
    const int last = rowCount() - 1;
    if (last < 1 || colCount() == 0 || cleared_)
        return;
    const int target = std::clamp(wanted, 1, last);
    if (row() == target && selectionModel()->isRowSelected(target - 1, {}))
        return;
    ++quiet_;
    const int col = std::max(currentIndex().column(), 0);
    selectionModel()->setCurrentIndex(model_->index(target - 1, col),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    --quiet_;
}

bool StringGrid::event(QEvent* event)
{
    const bool done = QTableView::event(event);
    if (event->type() == QEvent::Paint) {
        // The grid with the focus is framed in the highlight colour, so the person sees where the
        // keys go even when no row is highlighted; any other grid has a thin plain edge.
        QPainter painter(this);
        painter.setBrush(Qt::NoBrush);
        const qreal half = FrameWidth / 2.0;
        const QRectF ring = QRectF(rect()).adjusted(half, half, -half, -half);
        painter.setPen(QPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Base), FrameWidth,
                            Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(ring);
        if (!hasFocus()) {
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    return done;
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    // Qt makes the first row current when the focus arrives at a grid without one; the focus
    // arriving chooses nothing, so a grid the window cleared stays cleared.
    const bool none = !currentIndex().isValid();
    ++quiet_;
    QTableView::focusInEvent(event);
    if (none && currentIndex().isValid())
        selectionModel()->clearCurrentIndex();
    --quiet_;
    update();
}

void StringGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    update();
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Tab in a cell being typed into ends the edit with its text, then leaves the grid as Tab
    // does outside an edit, instead of opening the next cell.
    const bool tab = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
    if (tab)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid()) {
        // A press beside the cells keeps the selected row, as the windows expect.
        setFocus(Qt::MouseFocusReason);
        emit mousePressed(-1, -1);
        return;
    }
    pressing_ = true;
    QTableView::mousePressEvent(event);
    pressing_ = false;
    emit mousePressed(at.column(), at.row() + 1);
    emit rowChosen(at.row() + 1);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid())
        emit cellDoubleClicked(at.column(), at.row() + 1);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int col = horizontalHeader()->logicalIndexAt(press->position().toPoint());
        emit mousePressed(col, col < 0 ? -1 : 0);
    }
    return QTableView::eventFilter(watched, event);
}
