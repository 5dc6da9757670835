#include "core/incoming/incoming_working.h"

#include "core/incoming/incoming_list.h"
#include "core/storage/record_bytes.h"

namespace incomingworking {

QStringList rabTabRow(const AnketaRec& card, int runningNumber)
{
    QStringList row = incominglist::spisokRow(card, runningNumber);
    row.append(QString::number(card.Klu4));
    return row;
}

std::vector<int> byGurN(const Records<AnketaRec>& cards, std::int32_t gurN)
{
    std::vector<int> hits;
    cards.scanBack([&](int i, const AnketaRec& card) {
        if (card.GurN == gurN)
            hits.push_back(i);
        return true;
    });
    return hits;
}

std::vector<int> byNashWxodNom(const Records<AnketaRec>& cards, const QString& typed)
{
    std::vector<int> hits;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return hits;
    cards.scanBack([&](int i, const AnketaRec& card) {
        if (card.NashWxodNom.get().contains(text, Qt::CaseSensitive))
            hits.push_back(i);
        return true;
    });
    return hits;
}

QByteArray without(const QByteArray& working, int index)
{
    constexpr qsizetype size = qsizetype(sizeof(AnketaRec));
    QByteArray rest = working;
    rest.remove(qsizetype(index) * size, size);
    return rest;
}

}  // namespace incomingworking
