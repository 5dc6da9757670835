#include "core/incoming/incoming_working.h"

#include "core/incoming/incoming_list.h"
#include "core/storage/record_bytes.h"

#include <cstddef>
#include <cstring>

namespace incomingworking {

QStringList rabTabRow(const AnketaRec& card, int runningNumber)
{
    QStringList row = incominglist::spisokRow(card, runningNumber);
    row.append(QString::number(card.Klu4));
    return row;
}

std::vector<QStringList> rabTabRows(const QByteArray& working)
{
    return incominglist::rowsOf(working, rabTabRow);
}

std::vector<int> byGurN(const QByteArray& cards, std::int32_t gurN)
{
    std::vector<int> hits;
    for (int i = recordbytes::count<AnketaRec>(cards) - 1; i >= 0; --i) {
        if (recordbytes::fieldAt<AnketaRec, std::int32_t>(cards, i, offsetof(AnketaRec, GurN)) == gurN)
            hits.push_back(i);
    }
    return hits;
}

std::vector<int> byNashWxodNom(const QByteArray& cards, const QString& typed)
{
    std::vector<int> hits;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return hits;
    using Number = decltype(AnketaRec::NashWxodNom);
    for (int i = recordbytes::count<AnketaRec>(cards) - 1; i >= 0; --i) {
        const auto number = recordbytes::fieldAt<AnketaRec, Number>(cards, i, offsetof(AnketaRec, NashWxodNom));
        if (number.get().contains(text, Qt::CaseSensitive))
            hits.push_back(i);
    }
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
