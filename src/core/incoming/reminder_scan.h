#pragma once
// The reminder's selections over the incoming card file (its view, or cards in memory): what is overdue, due today,
// tomorrow and on the seven days after, and the selections its print buttons put into the
// working file. "today" is a date without time of day; a card counts by the date part of its
// control date. The lists keep positions only: a line is made from its card when it is shown.

#include "core/text/colour_text.h"
#include "core/records/anketa_rec.h"
#include "core/storage/records.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace reminder {

// Rezultat without the blanks around it is "Исполнено", letter case as written.
bool executed(const AnketaRec& card);
// Not executed and under control (Kontrol 1): only these cards are listed, counted and charted.
bool watched(const AnketaRec& card);

// The positions of the listed cards, in file order, and the counts of the day boxes.
struct Overview {
    std::vector<int> overdue;   // overdue by 1 to 30 days
    std::vector<int> segodnya;  // due today
    std::vector<int> zavtra;    // due tomorrow
    std::array<int, 7> days{};  // due on today + 2 ... today + 8
};

// What else the pass hands on as it reads, so that the start reads the card file once.
struct Pass {
    std::function<void(const AnketaRec&)> overdueCard;  // each card of `overdue`, in file order
    std::vector<std::int32_t>* keys = nullptr;          // receives the key of every card, in file order
};

// One pass over the cards.
Overview scan(const Records<AnketaRec>& cards, double today, const Pass& pass = {});

// The line of a listed card: "GurN. ", the control date (day.month.two-digit year) and a blank
// when `withControlDate` (the overdue list), then the document, the executor and the telephone
// as stored, a blank between them.
QString line(const AnketaRec& card, bool withControlDate);

// Every card due on `day` that is not executed, whatever its control state, in file order.
QByteArray dueOn(const Records<AnketaRec>& cards, double day);

// The week selection: cards not executed, due neither from today to today + 7, registered
// after today - 7; taken from the last card back to the first. A card registered earlier is
// skipped, not the end of the scan, so a file out of date order loses none.
QByteArray week(const Records<AnketaRec>& cards, double today);

struct Bar {
    QString label;  // day.month
    int value;
    colourtext::Colour colour;
};

// The ten bars of the chart, yesterday (standing for all overdue cards) to today + 8.
std::array<Bar, 10> chart(const Overview& overview, double today);

}  // namespace reminder
