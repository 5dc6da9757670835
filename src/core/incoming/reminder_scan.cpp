/*
 * Sorts incoming cards by the day part of their control date against a given day. scan makes one
 * pass that fills an Overview with positions and day counts, and it can also report each card's
 * key and each overdue card. chart turns that Overview into ten bars. dueOn and week copy the raw
 * bytes of matching records into a QByteArray for the working file. A card counts as executed when
 * its trimmed Rezultat equals one fixed word, compared as CP1251 bytes.
 */
#include "core/incoming/reminder_scan.h"

#include "core/text/cp1251.h"
#include "core/text/date_value.h"
#include "core/storage/record_bytes.h"
#include "core/shared/unitglo_dates.h"

#include <QByteArrayView>

#include <vector>

namespace reminder {
namespace {

// The chart's colours by slot: the overdue bar, today, tomorrow, and one shared by the seven later
// days.
constexpr colourtext::Colour OverdueColour = 0x606060;
constexpr colourtext::Colour TodayColour = 0x0000FF;
constexpr colourtext::Colour TomorrowColour = 0xA6FFD2;
constexpr colourtext::Colour LaterColour = 0xFFFFBF;

// Encoded once on first use and kept, so each card's stored bytes are compared directly without
// decoding its text.
const QByteArray& ispolneno()
{
    static const QByteArray word = cp1251::encode(QStringLiteral("Исполнено"));
    return word;
}

// Trims both ends of a view without copying; a view that holds only blanks becomes empty.
QByteArrayView withoutBlanks(QByteArrayView text)
{
    // Blanks and control characters, as the stored texts were trimmed.
    while (!text.isEmpty() && static_cast<unsigned char>(text.front()) <= ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.chop(1);
    return text;
}

// The date part of KontrolDate, so a deadline's time of day never moves a card to another day.
double controlDay(const AnketaRec& card) { return datevalue::dayOf(card.KontrolDate); }

}  // namespace

bool executed(const AnketaRec& card)
{
    // Reads the field's stored bytes through chars and size() rather than get(), matching the
    // CP1251 form of ispolneno().
    return withoutBlanks(QByteArrayView(card.Rezultat.chars, card.Rezultat.size())) == ispolneno();
}

bool watched(const AnketaRec& card)
{
    return card.Kontrol == 1 && !executed(card);
}

Overview scan(const Records<AnketaRec>& cards, double today, const Pass& pass)
{
    Overview o;
    cards.scan([&](int i, const AnketaRec& card) {
        // Keys are collected before the watched test, so pass.keys receives every card, watched or
        // not.
        if (pass.keys)
            pass.keys->push_back(card.Klu4);
        if (!watched(card))
            return true;
        const double cd = controlDay(card);
        // With today = D, control days D - 30 to D - 1 are overdue; a card due D - 31 or earlier
        // is neither listed nor counted anywhere.
        if (today - 31 < cd && cd < today) {
            o.overdue.push_back(i);
            if (pass.overdueCard)
                pass.overdueCard(card);
        } else if (cd == today) {
            o.segodnya.push_back(i);
        } else if (cd == today + 1) {
            o.zavtra.push_back(i);
        } else if (cd >= today + 2 && cd <= today + 8) {
            ++o.days[std::size_t(cd - today - 2)];
        }
        return true;
    });
    return o;
}

QString line(const AnketaRec& card, bool withControlDate)
{
    // For example, GurN 3 with the control date gives "3. " followed by the date, a blank, the
    // document name, and so on.
    QString text = QString::number(card.GurN) + QLatin1String(". ");
    if (withControlDate)
        text.append(UnitGlo::DataKor(controlDay(card))).append(QLatin1Char(' '));
    text.append(card.NazwDok.get()).append(QLatin1Char(' '));
    text.append(card.KomuPor.get()).append(QLatin1Char(' '));
    text.append(card.TelIspoln.get());
    return text;
}

QByteArray dueOn(const Records<AnketaRec>& cards, double day)
{
    QByteArray found;
    // Whole records are appended in file order, so the result can be written as a working file as
    // it is.
    cards.scan([&](int, const AnketaRec& card) {
        if (controlDay(card) == day && !executed(card))
            found += recordbytes::of(card);
        return true;
    });
    return found;
}

QByteArray week(const Records<AnketaRec>& cards, double today)
{
    QByteArray found;
    // Reads the last card first, so `found` holds the records in reverse file order.
    cards.scanBack([&](int, const AnketaRec& card) {
        const double cd = controlDay(card);
        // With today = D, a card due on any day from D to D + 7, or an executed card, is passed
        // over.
        if ((today <= cd && cd <= today + 7) || executed(card))
            return true;
        // A card registered on D - 7 or earlier is skipped, while one registered on D - 6 is kept.
        if (datevalue::dayOf(card.NashaWxodDat) <= today - 7)
            return true;
        found += recordbytes::of(card);
        return true;
    });
    return found;
}

std::array<Bar, 10> chart(const Overview& overview, double today)
{
    std::array<Bar, 10> bars;
    // Bar index d + 1: bars[0] holds the overdue cards, bars[1] today, bars[2] tomorrow, and
    // bars[3] to bars[9] hold days[0] to days[6].
    for (int d = -1; d <= 8; ++d) {
        Bar& bar = bars[static_cast<std::size_t>(d + 1)];
        // The overdue bar carries yesterday's date as its label, although it counts every overdue
        // card.
        bar.label = UnitGlo::DataKor(today + d).left(5);
        switch (d) {
        case -1:
            bar.value = int(overview.overdue.size());
            bar.colour = OverdueColour;
            break;
        case 0:
            bar.value = int(overview.segodnya.size());
            bar.colour = TodayColour;
            break;
        case 1:
            bar.value = int(overview.zavtra.size());
            bar.colour = TomorrowColour;
            break;
        default:
            bar.value = overview.days[static_cast<std::size_t>(d - 2)];
            bar.colour = LaterColour;
        }
    }
    return bars;
}

}  // namespace reminder
