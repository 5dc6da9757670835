// The windows the main incoming window opens modally: the user table, the settings, the
// search and the reminder. They are created after this window, which is given them.

#include "incoming/main_window.h"

#include "foundation/settings_window.h"
#include "foundation/user_table_window.h"
#include "incoming/reminder_window.h"
#include "incoming/search_window.h"
#include "platform/handler_guard.h"
#include "widgets/color_button.h"

#include <QAction>

void TForm1::connectWindowOpeners()
{
    connectGuarded(N5, &QAction::triggered, this, &TForm1::N5Click);
    connectGuarded(N6, &QAction::triggered, this, &TForm1::N6Click);
    connectGuarded(nPoisk, &TdxfColorButton::clicked, this, &TForm1::nPoiskClick);
    connectGuarded(N43, &QAction::triggered, this, &TForm1::N43Click);
}

// The user table shows every password and rights letter: only the chief administrator opens it.
void TForm1::N5Click()
{
    if (form5_ && hasRightsZ())
        form5_->exec();
}

void TForm1::N6Click()
{
    if (formNastr_)
        formNastr_->exec();
}

// The search and the reminder change the working file: its grid and count follow when they close.
void TForm1::nPoiskClick()
{
    if (!poisk_)
        return;
    poisk_->exec();
    workingFileChanged();
}

void TForm1::N43Click()
{
    if (!pervay_)
        return;
    pervay_->exec();
    workingFileChanged();
}
