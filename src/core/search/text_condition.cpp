#include "core/search/text_condition.h"

#include "core/text/cp1251.h"

#include <array>

namespace {

std::array<unsigned char, 256> makeLowerTable()
{
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const QChar lowered = cp1251::toUnicode(static_cast<unsigned char>(b)).toLower();
        const unsigned char back = cp1251::fromUnicode(lowered);
        // A character whose lower case lies outside the code page stays as it is.
        table[b] = cp1251::toUnicode(back) == lowered ? back : static_cast<unsigned char>(b);
    }
    return table;
}

const std::array<unsigned char, 256>& lowerTable()
{
    static const std::array<unsigned char, 256> table = makeLowerTable();
    return table;
}

// Field texts are at most 255 bytes (a length byte).
constexpr int kLongestField = 255;

}  // namespace

TextCondition::TextCondition(const QString& text)
{
    const QString trimmed = text.trimmed();
    needle_.reserve(static_cast<std::size_t>(trimmed.size()));
    for (const QChar ch : trimmed) {
        const unsigned char b = cp1251::fromUnicode(ch);
        if (cp1251::toUnicode(b) != ch) {
            impossible_ = true;
            return;
        }
        needle_.push_back(static_cast<char>(lower(b)));
    }
    if (needle_.size() > kLongestField)
        impossible_ = true;
}

unsigned char TextCondition::lower(unsigned char byte)
{
    return lowerTable()[byte];
}

bool TextCondition::holdsFor(const char* field, int length) const
{
    if (impossible_)
        return false;
    if (needle_.empty())
        return true;
    const int n = length < kLongestField ? length : kLongestField;
    const int m = int(needle_.size());
    // Lower-cased as it is compared, byte by byte: a search over a whole card file asks this of
    // every card, and a lowered copy of the field searched afterwards costs as much again as
    // reading the file.
    const auto& table = lowerTable();
    const auto* text = reinterpret_cast<const unsigned char*>(field);
    const auto* wanted = reinterpret_cast<const unsigned char*>(needle_.data());
    for (int at = 0; at <= n - m; ++at) {
        if (table[text[at]] != wanted[0])
            continue;
        int k = 1;
        while (k < m && table[text[at + k]] == wanted[k])
            ++k;
        if (k == m)
            return true;
    }
    return false;
}
