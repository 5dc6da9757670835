/*
 * Builds working-grid rows by extending the card list's row with the card's key. Finds cards in
 * the working file through workingfinds, either by exact journal number or by text contained in
 * our incoming number.
 */
#include "core/incoming/incoming_working.h"

#include "core/incoming/incoming_list.h"
#include "core/search/working_finds.h"
#include "core/storage/record_bytes.h"

namespace incomingworking {

QStringList rabTabRow(const AnketaRec& card, int runningNumber)
{
    QStringList row = incominglist::spisokRow(card, runningNumber);
    // The key goes after spisokRow's ten columns, as the eleventh.
    row.append(QString::number(card.Klu4));
    return row;
}

std::vector<int> byGurN(const Records<AnketaRec>& cards, std::int32_t gurN)
{
    return workingfinds::byNumber<AnketaRec>(cards, &AnketaRec::GurN, gurN);
}

std::vector<int> byNashWxodNom(const Records<AnketaRec>& cards, const QString& typed)
{
    return workingfinds::byContained<AnketaRec>(cards, &AnketaRec::NashWxodNom, typed);
}

}  // namespace incomingworking
