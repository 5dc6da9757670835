#include "outgoing/outgoing_opening.h"

#include "outgoing/outgoing_window.h"

namespace outgoingopening {

namespace {

// A minimised window stays "visible": show() alone would leave it on the task bar.
void toFront(TIshod& ishod)
{
    ishod.setWindowState(ishod.windowState() & ~Qt::WindowMinimized);
    ishod.show();
    ishod.raise();
    ishod.activateWindow();
}

}  // namespace

void withoutWaiting(TIshod& ishod)
{
    ishod.setWindowModality(Qt::NonModal);
    toFront(ishod);
}

void fromReminder(QDialog& reminder, TIshod& ishod)
{
    if (ishod.isVisible()) {
        reminder.close();
        toFront(ishod);
        return;
    }
    ishod.exec();
}

}  // namespace outgoingopening
