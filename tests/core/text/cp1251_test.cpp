#include "core/text/cp1251.h"
#include "core/text/text_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

TEST(Cp1251, EveryByteRoundTripsToADistinctCharacter)
{
    std::set<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
        const QChar ch = cp1251::toUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(ch.unicode()).second) << "byte " << b;
        EXPECT_EQ(cp1251::fromUnicode(ch), b) << "byte " << b;
    }
}

TEST(Cp1251, KnownCharacters)
{
    const struct { unsigned char byte; char16_t ch; } cases[] = {
        {'A', u'A'}, {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'}, {0xB8, u'ё'},
        {0xB9, u'№'}, {0x96, u'–'}, {0x97, u'—'}, {0x88, u'€'}, {0xAB, u'«'}, {0xBB, u'»'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251::toUnicode(c.byte).unicode(), c.ch);
        EXPECT_EQ(cp1251::fromUnicode(QChar(c.ch)), c.byte);
    }
}

TEST(Cp1251, EachCharacterOutsideTheCodePageBecomesOneQuestionMark)
{
    const struct { QString text; QByteArray bytes; } cases[] = {
        {QStringLiteral("a€ß中b"), "a\x88??b"},
        {QStringLiteral("Жук😀!"), "\xC6\xF3\xEA?!"},           // a pair of surrogates is one character
        {QStringLiteral("😀😀"), "??"},
        {QStringView(u"a\xD83D" u"b\xDE00").toString(), "a?b?"},     // lone halves stay one "?" each
        {QStringLiteral("Исполнено"), "\xC8\xF1\xEF\xEE\xEB\xED\xE5\xED\xEE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(cp1251::length(c.text), c.bytes.size()) << c.text.toStdString();
    }
}

TEST(TextField, CutsAfterEncodingAndClampsDamagedLength)
{
    TextField<5> f;
    std::memset(&f, 0x55, sizeof f);
    f.set(QStringLiteral("Входящие"));
    EXPECT_EQ(f.length, 5);
    EXPECT_EQ(f.get(), QStringLiteral("Входя"));
    EXPECT_EQ(QByteArray(f.chars, 5), QByteArray("\xC2\xF5\xEE\xE4\xFF"));

    f.set(QStringLiteral("ab"));
    EXPECT_EQ(f.get(), QStringLiteral("ab"));
    EXPECT_EQ(f.chars[2], '\xEE');  // bytes past the text keep what they held

    f.set(QStringLiteral("😀😀abc"));  // one place per character, not per half of a pair
    EXPECT_EQ(f.get(), QStringLiteral("??abc"));

    f.length = 200;
    EXPECT_EQ(f.get().size(), 5);
}
