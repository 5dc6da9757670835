#include "core/search/text_condition.h"

#include "core/text/cp1251.h"

#include <array>
#include <string_view>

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
    if (length < int(needle_.size()))
        return false;
    char lowered[kLongestField];
    const int n = length < kLongestField ? length : kLongestField;
    const auto& table = lowerTable();
    for (int i = 0; i < n; ++i)
        lowered[i] = static_cast<char>(table[static_cast<unsigned char>(field[i])]);
    return std::string_view(lowered, static_cast<std::size_t>(n)).find(needle_) != std::string_view::npos;
}
