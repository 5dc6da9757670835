/*
 * Shows the single warning the incoming windows use when their card file holds no cards.
 */
#include "incoming/empty_card_file.h"

#include "platform/services.h"

void emptyCardFileMessage(QWidget* parent)
{
    services().messages->warn(QStringLiteral("В картотеке Входящих нет ни одной карточки"),
                              QStringLiteral("Картотека пуста"), parent);
}
