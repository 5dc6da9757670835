/*
 * Applies the control-date rules of the print-selection window to incoming cards.
 * reminder::watched decides whether a card is under control at all. Dates are then compared by
 * their day part only, so the time of day never moves a card between overdue, due today and
 * pending.
 */
#include "core/printsel/selection_deadlines.h"

#include "core/incoming/reminder_scan.h"
#include "core/shared/unitglo_zapas.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"


namespace selectiondeadlines {

bool overdue(const AnketaRec& card, double today)
{
    // Comparing day parts makes a card due today count as overdue already, whatever its control
    // time.
    return reminder::watched(card) && datevalue::dayOf(card.KontrolDate) <= datevalue::dayOf(today);
}

std::vector<int> overdueCards(const Records<AnketaRec>& cards, double today)
{
    std::vector<int> found;
    cards.scan([&](int i, const AnketaRec& card) {
        if (overdue(card, today))
            found.push_back(i);
        return true;
    });
    return found;
}

std::optional<deadline::Zapas> reserve(const QString& status, double kontrolDate, const QString& kontrolWrem,
                                       const QString& sei4as, double today)
{
    // The status is trimmed before the comparison, so " Исполнено " also counts as executed.
    if (status.trimmed() == QStringLiteral("Исполнено") || datevalue::isEmpty(kontrolDate))
        return std::nullopt;
    return deadline::zapasOf(UnitGlo::RaschetZapasa(kontrolWrem, sei4as, kontrolDate, today));
}

std::optional<colourtext::Colour> mark(const AnketaRec& card, double today)
{
    if (!reminder::watched(card) || datevalue::isEmpty(card.KontrolDate))
        return std::nullopt;
    const double due = datevalue::dayOf(card.KontrolDate);
    const double day = datevalue::dayOf(today);
    // The order of the tests matters: past the day comes first, then the day itself, and lime is
    // left for days still ahead.
    if (day > due)
        return 0x000000;
    if (day == due)
        return 0x0000FF;
    return 0x00FF00;
}

}  // namespace selectiondeadlines
