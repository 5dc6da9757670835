#pragma once
// The deadline verdicts of the main incoming window: the colour of a control-date cell of a card
// list, and the reserve left until the control deadline of the card shown.

#include "core/text/colour_text.h"

#include <QDate>
#include <QString>

#include <optional>

namespace deadline {

struct Colours {
    colourtext::Colour background;
    colourtext::Colour foreground;
};

// The control-date cell (column 6) of a list row, from the row's status (column 0) and the cell's
// short date text: red when due today, black when overdue, light green when due tomorrow, pale
// aqua when due later. Nothing for an executed card ("Исполнено"), an empty date ("__.__.__" or
// blank) or a text that is no date: such a cell is drawn as any other.
std::optional<Colours> cellColours(const QString& status, const QString& kontrolDate8, const QDate& today);

// The reserve of the card shown, from the text of UnitGlo::RaschetZapasa.
struct Zapas {
    enum class Verdict {
        Overdue,  // below 0: "Прокол"
        Short,    // from 0 up to and including one day
        Ample,    // more than one day
    };
    QString text;  // whole days, "с", hours, "ч": 2.25 days read "2с6ч", -1.5 days "-1с-12ч"
    Verdict verdict;
};
// ConvertError when the text is no reserve.
Zapas zapasOf(const QString& raschet);

}  // namespace deadline
