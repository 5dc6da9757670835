// The program entry: the program folder is the current folder at start; one instance per
// folder; the windows are created once, in their fixed order, and the sign-in runs the program.
#include "core/instance_lock.h"
#include "core/program_folder.h"
#include "foundation/choice_dialog.h"
#include "foundation/date_dialog.h"
#include "foundation/dialog_services.h"
#include "foundation/pick_list_editor.h"
#include "foundation/settings_window.h"
#include "foundation/sign_in_window.h"
#include "foundation/user_table_window.h"
#include "platform/handler_guard.h"
#include "platform/program_title.h"
#include "platform/qt_services.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>

namespace {

int run(QApplication& app)
{
    installQtServices();

    const std::unique_ptr<QLockFile> lock = instancelock::acquire(programfolder::root());
    if (!lock) {
        services().messages->warn(QStringLiteral("Программа уже работает в этой папке:\n%1")
                                      .arg(QDir::toNativeSeparators(programfolder::root())),
                                  programTitle());
        return 1;
    }

    // Each window's creation handler runs here, in this order: the later ones rely on what the
    // earlier ones prepared.
    TZapusk zapusk;
    // The main incoming window comes here, right after the sign-in:
    //     TForm1 form1;
    //     zapusk.setMainWindow(&form1, <its print menu N7>);
    // and, once the windows below exist, its Service menu opens form5 and formNastr, and
    // formNastr.setMainColour(...) gives it the main window's colour.
    TForm5 form5;
    TFormNastr formNastr;
    TWibor wibor;
    TRedak redak;
    TDataDialog dataDialog;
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
    programfolder::setRoot(QDir::currentPath());

    int result = 1;
    // A failure outside the windows' own handlers still ends in a box that names it.
    guarded(nullptr, [&] { result = run(app); });
    return result;
}
