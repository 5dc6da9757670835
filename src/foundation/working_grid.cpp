#include "foundation/working_grid.h"

#include "platform/services.h"

#include <memory>

namespace workinggrid {

void cardGone(std::int32_t key, QWidget* parent)
{
    services().messages->warn(QStringLiteral("Карточки с уникальным номером %1 в картотеке больше нет.").arg(key),
                              QStringLiteral("Карточка не найдена"), parent);
}

void showNoRow(StringGrid& grid)
{
    grid.clearRow();
    // The view's own setting of "no current row": a view that has none of its own choosing makes
    // its first row current when it gets the focus.
    grid.setCurrentIndex(QModelIndex());
}

void keepNoRow(StringGrid& grid)
{
    // Connected after the grid's own handling of the change, so this has the last word.
    auto hadRow = std::make_shared<bool>(true);
    QAbstractItemModel* rows = grid.model();
    const auto before = [&grid, hadRow] { *hadRow = grid.row() != 0; };
    const auto after = [&grid, hadRow] {
        if (!*hadRow)
            showNoRow(grid);
    };
    QObject::connect(rows, &QAbstractItemModel::modelAboutToBeReset, &grid, before);
    QObject::connect(rows, &QAbstractItemModel::modelReset, &grid, after);
    QObject::connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, &grid, before);
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, &grid, after);
}

}  // namespace workinggrid
