/*
 * Creates one Qt implementation of each of seven services as function-local statics, built on the
 * first call and kept until the program ends, and points the matching slots of the shared Services
 * record at them.
 */
#include "platform/qt_services.h"

#include "core/storage/program_folder.h"
#include "platform/qt_file_dialogs.h"
#include "platform/qt_help.h"
#include "platform/qt_launcher.h"
#include "platform/qt_messages.h"
#include "platform/qt_window_printer.h"
#include "platform/rtf_letter_maker.h"
#include "platform/services.h"
#include "platform/xlsx_spreadsheet.h"

void installQtServices()
{
    static QtMessages messages;
    static QtFileDialogs fileDialogs;
    static QtLauncher launcher;
    static QtHelp help(&programfolder::resolve);
    static QtWindowPrinter windowPrinter;
    static RtfLetterMaker letterMaker;
    // The Temp folder is resolved only once, on the first call; a later call keeps the path that
    // first call saw.
    static XlsxSpreadsheet spreadsheet(programfolder::resolve(QStringLiteral("Temp")));

    // Only these seven slots are set here; choice, dateDialog and pickListDialog keep whatever
    // they held.
    Services& installed = services();
    installed.messages = &messages;
    installed.fileDialogs = &fileDialogs;
    installed.launcher = &launcher;
    installed.help = &help;
    installed.windowPrinter = &windowPrinter;
    installed.spreadsheet = &spreadsheet;
    installed.letterMaker = &letterMaker;
}
