#pragma once
// The working selection of incoming cards ("Temp\RabAnket.dat") as the main window handles it:
// the rows of its grid, the finds that fill it, and the removal of one of its cards.

#include "core/records/anketa_rec.h"
#include "core/storage/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace incomingworking {

// A row of the working grid: the card list's row with the running number in the working file,
// then the card's key.
QStringList rabTabRow(const AnketaRec& card, int runningNumber);

// The cards with this journal number, from the last card of the file back to the first.
std::vector<int> byGurN(const Records<AnketaRec>& cards, std::int32_t gurN);
// The cards whose our incoming number contains the typed text trimmed (letter case counts),
// from the last card back to the first; none for an empty text.
std::vector<int> byNashWxodNom(const Records<AnketaRec>& cards, const QString& typed);

}  // namespace incomingworking
