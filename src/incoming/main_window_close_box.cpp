/*
 * Turns the window's close box into the end of the run: a close event closes the data files and
 * rejects the dialog.
 */
#include "incoming/main_window_close_box.h"

#include "core/shared/unitglo_state.h"
#include "incoming/main_window.h"
#include "platform/handler_guard.h"

#include <QEvent>

MainWindowCloseBox::MainWindowCloseBox(TForm1& form1) : form1_(form1)
{
    form1_.setWindowFlag(Qt::WindowCloseButtonHint, true);
    form1_.installEventFilter(this);
}

bool MainWindowCloseBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &form1_ || event->type() != QEvent::Close)
        return false;
    guarded(&form1_, [] { UnitGlo::CloseDataFiles(); });
    form1_.done(QDialog::Rejected);
    // Returning true stops the close event here.
    return true;
}
