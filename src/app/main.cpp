// The program entry: the program folder is the current folder at start; one instance per
// folder; the windows are created once, in their fixed order, and the sign-in runs the program.
#include "core/maintenance/start_recovery.h"
#include "core/storage/instance_lock.h"
#include "core/storage/program_folder.h"
#include "foundation/choice_dialog.h"
#include "foundation/correspondent_directory.h"
#include "foundation/employee_directory.h"
#include "foundation/date_dialog.h"
#include "foundation/dialog_services.h"
#include "foundation/pick_list_editor.h"
#include "foundation/settings_window.h"
#include "foundation/sign_in_window.h"
#include "foundation/user_table_window.h"
#include "incoming/field_visibility_window.h"
#include "incoming/main_window.h"
#include "incoming/reminder_window.h"
#include "incoming/search_window.h"
#include "outgoing/outgoing_opening.h"
#include "outgoing/outgoing_search_window.h"
#include "outgoing/outgoing_table_window.h"
#include "outgoing/outgoing_visibility_window.h"
#include "outgoing/outgoing_window.h"
#include "platform/handler_guard.h"
#include "platform/program_title.h"
#include "platform/qt_services.h"
#include "platform/desktop_look.h"
#include "platform/services.h"
#include "platform/xlsx_spreadsheet.h"
#include "reports/attachments_window.h"
#include "reports/envelope_window.h"
#include "reports/print_selection_window.h"
#include "reports/selection_filter_window.h"
#include "reports/templates_window.h"
#include "widgets/window_keeper.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>

namespace {

int run(QApplication& app)
{
    installQtServices();

    const instancelock::Acquired lock = instancelock::acquire(programfolder::root());
    if (!lock.lock) {
        services().messages->warn(lock.refusal, programTitle());
        return 1;
    }
    // Under the lock and before any file is opened: what a kill cut off at the last run is
    // finished or undone, and what it left behind goes.
    for (const QString& message : startrecovery::settle())
        services().messages->warn(message, programTitle());
    startrecovery::sweep(startrecovery::ownFolders());
    XlsxSpreadsheet::removeEarlierWorkbooks(programfolder::resolve(QStringLiteral("Temp")));

    // Each window's creation handler runs here, in this order: the later ones rely on what the
    // earlier ones prepared (the main incoming window opens the data files).
    TZapusk zapusk;
    TForm1 form1;
    zapusk.setMainWindow(&form1);
    TForm5 form5;
    TFormNastr formNastr;
    TPrintWibor printWibor(form1, &form1);
    TPoisk poisk(form1, &form1);
    TPervay pervay(form1, &form1);
    TKonverti konverti;
    TWibor wibor;
    TFiltr filtr(printWibor, form1, &printWibor);
    TDokKart dokKart(&form1);
    TRekvForm rekvForm;
    // The outgoing card window opens the outgoing record files. Its parent is the main window
    // (which the sign-in shows modally, blocking every window but its own), yet it is a window of
    // its own, shown beside it without waiting, so that the person can switch between the two
    // registers.
    TIshod ishod(&form1);
    TIshPoisk ishPoisk(ishod, &ishod);
    TSotrForm sotrForm;
    TIshodTabl ishodTabl(ishod, &ishod);
    TRedak redak;
    TShabloniDok shabloniDok(&form1);
    TWhodPogas whodPogas(form1, &form1);
    TIshodPogas ishodPogas(ishod, &ishod);
    TDataDialog dataDialog;
    form1.setUserTableWindow(&form5);
    form1.setSettingsWindow(&formNastr);
    form1.setSearchWindow(&poisk);
    form1.setReminderWindow(&pervay);
    form1.setEnvelopeWindow(&konverti);
    form1.setPrintSelectionWindow(&printWibor);
    form1.setAttachmentsWindow(&dokKart);
    form1.setTemplatesWindow(&shabloniDok);
    form1.setFieldVisibilityWindow(&whodPogas);
    printWibor.setTemplatesWindow(&shabloniDok);
    printWibor.setFilterWindow(&filtr);
    printWibor.setReminderWindow(&pervay);
    form1.setDirectoryWindows(&sotrForm, &rekvForm);
    form1.setOutgoingWindow(&ishod);
    ishod.setDirectoryWindows(&sotrForm, &rekvForm);
    ishod.setOpener(QStringLiteral("TIshPoisk"), [&ishPoisk] { ishPoisk.exec(); });
    ishod.setOpener(QStringLiteral("TIshodTabl"), [&ishodTabl] { ishodTabl.exec(); });
    ishod.setOpener(QStringLiteral("TIshodPogas"), [&ishodPogas] { ishodPogas.exec(); });
    ishod.setOpener(QStringLiteral("TShabloniDok"), [&shabloniDok] { shabloniDok.exec(); });
    ishod.setOpener(QStringLiteral("TDokKart"), [&dokKart, &ishod] {
        dokKart.fill(ishod.attachmentsCard());
        dokKart.exec();
    });
    ishod.setOpener(QStringLiteral("TKonverti"), [&konverti, &ishod] {
        konverti.fill(ishod.envelopeAddressee());
        konverti.exec();
    });
    pervay.setShowIshod([&pervay, &ishod] { outgoingopening::fromReminder(pervay, ishod); });
    form1.closeOnExit(&ishod);
    formNastr.setMainColour([&form1] { return form1.formColour(); });
    installDialogServices(wibor, dataDialog, redak);

    QObject::connect(&zapusk, &TZapusk::closed, &app, &QCoreApplication::quit);
    zapusk.show();
    return app.exec();
}

}  // namespace

int main(int, char** argv)
{
    // The program reads no command line: Qt sees the program's name only.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(programTitle());
    installRussian(app);
    QApplication::setFont(compactFont());
    // Wherever a window is put, it shows whole, title bar included; a dialog stands over the
    // window that asks for it and returns to it.
    placement::WindowKeeper windowKeeper;
    app.installEventFilter(&windowKeeper);
    programfolder::setRoot(QDir::currentPath());

    int result = 1;
    // A failure outside the windows' own handlers still ends in a box that names it.
    guarded(nullptr, [&] { result = run(app); });
    return result;
}
