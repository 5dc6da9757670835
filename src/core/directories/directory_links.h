#pragma once
// How the card windows and the directories meet: the directory's own search, the telephone rule,
// and the write-back table that says, for each caller context (UnitGlo::OtkudaVyzov), which
// controls of the opener receive which controls of the directory card.

#include <QString>
#include <QStringList>

#include <vector>

namespace directorylinks {

// The directory's own name search: the first of the first `entries` names (the grid's rows)
// whose trimmed text begins with the trimmed text, both lower-cased (Cyrillic included); -1 for
// none or for an empty text.
int search(const QStringList& names, int entries, const QString& text);

// A directory telephone is free text; the card's telephone edits hold ten digits. The digits in
// order, an 11-digit number beginning with 7 or 8 without that first digit, at most ten.
QString phoneDigits(const QString& text);

// One control of the opener filled from the directory card.
struct Assignment {
    enum class Kind {
        Text,          // the text as shown
        Phone,         // into a telephone edit, by phoneDigits
        CoExecutorRow, // a row (name, department) of the co-executor grid
    };
    QString target;   // objectName in the opener
    QString source;   // objectName in the directory window ("KodF" for the code)
    Kind kind = Kind::Text;
    QString second;   // CoExecutorRow: the department's control
};

struct WriteBack {
    QString context;  // the exact value of OtkudaVyzov
    bool employees;   // the directory it belongs to (false: correspondents)
    std::vector<Assignment> assignments;  // in the order they are filled
};

// Every caller context with a write-back. Opened with any other context ("Из Настройка") the
// directory writes nothing. A context of another card window is a row more here.
const std::vector<WriteBack>& writeBacks();
// The row of a context for the given directory; nullptr for none.
const WriteBack* writeBackFor(const QString& context, bool employees);

}  // namespace directorylinks
