#include "outgoing/outgoing_opening.h"

#include "outgoing/outgoing_window.h"

namespace outgoingopening {

void withoutWaiting(TIshod& ishod)
{
    ishod.setWindowModality(Qt::NonModal);
    ishod.show();
    ishod.raise();
    ishod.activateWindow();
}

void fromReminder(QDialog& reminder, TIshod& ishod)
{
    if (ishod.isVisible()) {
        reminder.close();
        ishod.raise();
        ishod.activateWindow();
        return;
    }
    ishod.exec();
}

}  // namespace outgoingopening
