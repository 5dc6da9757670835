#pragma once
// Every call that leaves the program or waits for a person goes through one of these interfaces.
// The program installs the Qt implementations; tests install the recording doubles.

#include "core/documents/letters.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

enum class MsgIcon { None, Information, Exclamation, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Messages {
public:
    virtual ~Messages() = default;
    virtual MsgAnswer show(const QString& text, const QString& caption, MsgIcon icon,
                           MsgButtons buttons, QWidget* parent = nullptr) = 0;

    // A refusal: the exclamation icon and OK.
    void warn(const QString& text, const QString& caption, QWidget* parent = nullptr)
    {
        show(text, caption, MsgIcon::Exclamation, MsgButtons::Ok, parent);
    }
    // A question: the question icon, Yes and No; true for Yes.
    bool ask(const QString& text, const QString& caption, QWidget* parent = nullptr)
    {
        return show(text, caption, MsgIcon::Question, MsgButtons::YesNo, parent) == MsgAnswer::Yes;
    }
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Empty result when the person cancels.
    virtual QString openFile(const QString& caption, const QString& folder, const QString& filter,
                             QWidget* parent = nullptr) = 0;
    virtual QString saveFile(const QString& caption, const QString& folder, const QString& filter,
                             QWidget* parent = nullptr) = 0;
    virtual QString folder(const QString& caption, const QString& start, QWidget* parent = nullptr) = 0;
    // Invalid colour when the person cancels.
    virtual QColor colour(const QColor& initial, QWidget* parent = nullptr) = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts a program with arguments in a folder, never waiting; false when it could not start.
    virtual bool start(const QString& program, const QStringList& arguments, const QString& folder) = 0;
    // Opens a file or a URL ("mailto:...") with the desktop's program; false on failure.
    virtual bool open(const QString& fileOrUrl) = 0;
};

class Help {
public:
    virtual ~Help() = default;
    // Opens the topic's page under Help/ of the program folder; false when it is missing.
    virtual bool showTopic(const QString& topic) = 0;
};

class WindowPrinter {
public:
    virtual ~WindowPrinter() = default;
    // Prints the window's picture on one landscape page; false when the person cancels or printing fails.
    virtual bool print(QWidget* window) = 0;
};

// Spreadsheet stand-in: a workbook of text cells written and opened with the desktop's program.
class Spreadsheet {
public:
    virtual ~Spreadsheet() = default;
    struct Cell {
        int row;     // 1-based, as the callers number them
        int column;  // 1-based
        QString text;
    };
    // Writes the cells into a new workbook (sheet "Лист1", every cell a text, widths fitted) and opens it.
    // Throws IoError when the workbook cannot be written; false when the desktop cannot open it
    // (reported by the caller as any failed launch).
    virtual bool showCells(const std::vector<Cell>& cells) = 0;
    // Shows a ";"-separated Windows-1251 text file the caller has written as a table, one line a row,
    // the same way. Throws IoError when the file cannot be read.
    virtual bool showTextFile(const QString& path) = 0;
};

// The three-way choice through which removals and actions on letter documents ask what to do.
class Choice {
public:
    virtual ~Choice() = default;
    // Shows the three button captions under the caption, and `line` above them when given (what
    // the choice is about), and returns the answer: 0 closed without a choice, 1, 2, 3 the first,
    // second, third button. The answer is also left in UnitGlo::OtvetWibor.
    int VyborIzTreh(const QString& first, const QString& second, const QString& third,
                    const QString& caption, const QString& line = {});

protected:
    virtual int choose(const QString& first, const QString& second, const QString& third,
                       const QString& caption, const QString& line) = 0;
};

// The date dialog: a proposed date and an explanation; the answer is the date it holds when
// closed, however it is closed, with the time of day its picker keeps.
class DateDialog {
public:
    virtual ~DateDialog() = default;
    virtual double askDate(const QDate& proposal, const QString& explanation) = 0;
};

// The editor of a whole pick list: the entries go in and come back one a line; declining to save
// the changes gives the entries back as they went in.
class PickListDialog {
public:
    virtual ~PickListDialog() = default;
    virtual QStringList editList(const QString& caption, const QStringList& items) = 0;
};

// Letters from word-processor templates: the template is filled and saved as the letter in one
// step, then opened with the desktop's program.
class LetterMaker {
public:
    virtual ~LetterMaker() = default;
    // Makes `document` from `templatePath` with every placeholder replaced by its value and opens
    // it. IoError when the template cannot be read or the letter cannot be written: no letter
    // exists then. A template that is no RTF document is refused with a message (no letter), and
    // placeholders the fill could not replace are reported. False when no letter was opened: the
    // template was refused, or the letter could not be opened (both already reported).
    virtual bool make(const QString& templatePath, const QString& document,
                      const std::vector<letters::Placeholder>& placeholders) = 0;
};

struct Services {
    Messages* messages = nullptr;
    FileDialogs* fileDialogs = nullptr;
    Launcher* launcher = nullptr;
    Help* help = nullptr;
    WindowPrinter* windowPrinter = nullptr;
    Spreadsheet* spreadsheet = nullptr;
    Choice* choice = nullptr;
    DateDialog* dateDialog = nullptr;
    PickListDialog* pickListDialog = nullptr;
    LetterMaker* letterMaker = nullptr;
};

// The services in force. The program installs the real ones at start; a test installs its doubles.
Services& services();
