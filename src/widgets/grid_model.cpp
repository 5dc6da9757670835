/*
 * Maps the grid numbering onto Qt's table model. View row r is grid row r+1, grid row 0 becomes
 * the horizontal header, and an optional CellPaint supplies the colours of a cell.
 */
#include "widgets/grid_model.h"

int GridModel::rowCount(const QModelIndex& parent) const
{
    // The heading row is subtracted, so a grid holding only its heading shows 0 rows. A valid
    // parent gets 0 rows because a table has no children.
    return parent.isValid() ? 0 : gridRowCount() - 1;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell(index.column(), index.row() + 1);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        if (paint_) {
            // The row is shifted back into grid numbering before the callback is asked; no value
            // falls through to the default drawing.
            if (const auto colours = paint_(index.column(), index.row() + 1))
                return role == Qt::BackgroundRole ? colours->background : colours->foreground;
        }
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return cell(section, 0);
    // Vertical headers and other roles keep Qt's defaults, which number the rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}
