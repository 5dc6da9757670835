#pragma once
// The reminder's selections over the incoming card file (its view, or cards in memory): what is overdue, due today,
// tomorrow and on the seven days after, and the selections its print buttons put into the
// working file. "today" is a date without time of day; a card counts by the date part of its
// control date.

#include "core/text/colour_text.h"
#include "core/records/anketa_rec.h"
#include "core/storage/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace reminder {

// Rezultat without the blanks around it is "Исполнено", letter case as written.
bool executed(const AnketaRec& card);
// Not executed and under control (Kontrol 1): only these cards are listed, counted and charted.
bool watched(const AnketaRec& card);

struct Overview {
    QStringList prosr;     // overdue by 1 to 30 days
    QStringList segodnya;  // due today
    QStringList zavtra;    // due tomorrow
    std::array<int, 7> days{};  // due on today + 2 ... today + 8
    std::vector<int> overdue;   // the positions of the cards of `prosr`, in file order
};

// One pass over the watched cards.
Overview scan(const Records<AnketaRec>& cards, double today);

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
