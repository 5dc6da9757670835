#pragma once
// The finds of the card windows that fill a working selection: the cards with a journal number,
// or whose number field contains a typed text, from the last card of the file back to the first.

#include "core/storage/records.h"
#include "core/text/text_field.h"

#include <QString>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace workingfinds {

// The cards whose number field equals `value`, last card first.
template <class R>
std::vector<int> byNumber(const std::type_identity_t<Records<R>>& cards, std::int32_t R::*field, std::int32_t value)
{
    std::vector<int> hits;
    cards.scanBack([&](int i, const R& card) {
        if (card.*field == value)
            hits.push_back(i);
        return true;
    });
    return hits;
}

// The cards whose text field contains the typed text trimmed (letter case counts), last card
// first; none for an empty text.
template <class R, int N>
std::vector<int> byContained(const std::type_identity_t<Records<R>>& cards, TextField<N> R::*field,
                             const QString& typed)
{
    std::vector<int> hits;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return hits;
    cards.scanBack([&](int i, const R& card) {
        if ((card.*field).get().contains(text, Qt::CaseSensitive))
            hits.push_back(i);
        return true;
    });
    return hits;
}

}  // namespace workingfinds
