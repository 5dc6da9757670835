/*
 * Holds one double of each of the ten service slots as public members; the constructor points
 * services() at them and the destructor puts the saved record back. A test reads what was shown or
 * asked in these members and can set their answers before running the code under test.
 */
#pragma once
// Installs a recording double of each desktop service for one test and puts back what was
// installed before:   ServiceDoubles doubles;  ...  doubles.messages.boxes

#include "platform/choice_double.h"
#include "platform/date_dialog_double.h"
#include "platform/file_dialogs_double.h"
#include "platform/help_double.h"
#include "platform/launcher_double.h"
#include "platform/letter_maker_double.h"
#include "platform/message_double.h"
#include "platform/pick_list_dialog_double.h"
#include "platform/services.h"
#include "platform/spreadsheet_double.h"
#include "platform/window_printer_double.h"

class ServiceDoubles {
public:
    // saved_ is declared first, so it copies the services in force before the body overwrites
    // every slot.
    ServiceDoubles() : saved_(services())
    {
        Services& installed = services();
        installed.messages = &messages;
        installed.fileDialogs = &fileDialogs;
        installed.launcher = &launcher;
        installed.help = &help;
        installed.windowPrinter = &windowPrinter;
        installed.spreadsheet = &spreadsheet;
        installed.choice = &choice;
        installed.dateDialog = &dateDialog;
        installed.pickListDialog = &pickListDialog;
        installed.letterMaker = &letterMaker;
    }
    // The whole record is copied back, so nested instances restore correctly when they end in
    // reverse order of creation, as locals do.
    ~ServiceDoubles() { services() = saved_; }
    // A copy would restore the same saved record twice and leave services() pointing into the
    // original's members.
    ServiceDoubles(const ServiceDoubles&) = delete;
    ServiceDoubles& operator=(const ServiceDoubles&) = delete;

private:
    Services saved_;

public:
    MessagesDouble messages;
    FileDialogsDouble fileDialogs;
    LauncherDouble launcher;
    HelpDouble help;
    WindowPrinterDouble windowPrinter;
    SpreadsheetDouble spreadsheet;
    ChoiceDouble choice;
    DateDialogDouble dateDialog;
    PickListDialogDouble pickListDialog;
    LetterMakerDouble letterMaker;
};
