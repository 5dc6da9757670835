#pragma once
// The deadline rules of the print-selection window: the overdue selection, the reserve shown for
// the clicked card and the deadline marks of the main table.

#include "core/incoming/incoming_deadline.h"
#include "core/records/anketa_rec.h"
#include "core/storage/records.h"
#include "core/text/colour_text.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace selectiondeadlines {

// Under control (Kontrol 1), not executed ("Исполнено" exactly, blanks around ignored) and due on
// or before `today` (a date part); a card without a control date counts as overdue.
bool overdue(const AnketaRec& card, double today);
// Every overdue card, in file order.
std::vector<int> overdueCards(const Records<AnketaRec>& cards, double today);

// The reserve of the clicked card from the summary: nothing for an executed card or a card
// without a control date, in every table. The times are "hh:mm" texts; ConvertError when they
// are no times.
std::optional<deadline::Zapas> reserve(const QString& status, double kontrolDate, const QString& kontrolWrem,
                                       const QString& sei4as, double today);

// The deadline mark of a card in the main table: none unless it is under control, not executed
// and has a control date; black when the day has passed, red when it is today, lime otherwise.
std::optional<colourtext::Colour> mark(const AnketaRec& card, double today);

}  // namespace selectiondeadlines
