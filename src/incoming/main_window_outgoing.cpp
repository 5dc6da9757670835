// The outgoing register opened from the main incoming window: shown without waiting, so the
// person can switch between the two registers.

#include "incoming/main_window.h"

#include "outgoing/outgoing_opening.h"
#include "outgoing/outgoing_window.h"
#include "platform/handler_guard.h"

#include <QAction>

void TForm1::setOutgoingWindow(TIshod* ishod)
{
    ishod_ = ishod;
    N60->setEnabled(ishod != nullptr);
    connectGuarded(N60, &QAction::triggered, this, &TForm1::N60Click);
}

void TForm1::N60Click()
{
    if (ishod_)
        outgoingopening::withoutWaiting(*ishod_);
}
