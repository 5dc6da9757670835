#pragma once
// The working selection of incoming cards ("Temp\RabAnket.dat") as the main window handles it:
// the rows of its grid, the finds that fill it, and the removal of one of its cards. Works on
// records held in memory (what RecordFile::readAll returns).

#include "core/records/anketa_rec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace incomingworking {

// A row of the working grid: the card list's row with the running number in the working file,
// then the card's key.
QStringList rabTabRow(const AnketaRec& card, int runningNumber);
// Every working card in file order, numbered from 1.
std::vector<QStringList> rabTabRows(const QByteArray& working);

// The cards with this journal number, from the last card of the file back to the first.
std::vector<int> byGurN(const QByteArray& cards, std::int32_t gurN);
// The cards whose our incoming number contains the typed text trimmed (letter case counts),
// from the last card back to the first; none for an empty text.
std::vector<int> byNashWxodNom(const QByteArray& cards, const QString& typed);

// The working cards without the one at `index` (the others keep their order).
QByteArray without(const QByteArray& working, int index);

}  // namespace incomingworking
