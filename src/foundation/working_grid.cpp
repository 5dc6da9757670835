/*
 * Two helpers of the working grid: the warning for a card that has left the card file, and the
 * highlight of the row rowOfCard found.
 */
#include "foundation/working_grid.h"

#include "platform/services.h"

namespace workinggrid {

void cardGone(std::int32_t key, QWidget* parent)
{
    services().messages->warn(QStringLiteral("Карточки с уникальным номером %1 в картотеке больше нет.").arg(key),
                              QStringLiteral("Карточка не найдена"), parent);
}

void markRowOfCard(StringGrid& grid, int row)
{
    // Row 0 means no card, so the highlight is cleared; a row that is already current is not
    // marked again.
    if (row == 0)
        grid.clearRow();
    else if (row != grid.row())
        grid.markRow(row);
}

}  // namespace workinggrid
