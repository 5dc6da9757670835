/*
 * Checks the Windows-1251 codec. Every byte maps to a character of its own and back again, and the
 * upper half matches the code page. Characters outside the code page encode as one "?" each.
 * TextField stores text as encoded bytes cut to its capacity.
 */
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
        // insert fails on a repeat, so two bytes that share one character are reported here.
        EXPECT_TRUE(seen.insert(ch.unicode()).second) << "byte " << b;
        EXPECT_EQ(cp1251::fromUnicode(ch), b) << "byte " << b;
    }
}

TEST(Cp1251, UpperHalfIsTheCodePage)
{
    // 0x80..0xFF as the code page has them; 0x98, which it leaves unassigned, keeps its own value.
    const char16_t upper[128 + 1] =
        u"\u0402\u0403\u201A\u0453\u201E\u2026\u2020\u2021\u20AC\u2030\u0409\u2039\u040A\u040C\u040B\u040F"
        u"\u0452\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u0098\u2122\u0459\u203A\u045A\u045C\u045B\u045F"
        u"\u00A0\u040E\u045E\u0408\u00A4\u0490\u00A6\u00A7\u0401\u00A9\u0404\u00AB\u00AC\u00AD\u00AE\u0407"
        u"\u00B0\u00B1\u0406\u0456\u0491\u00B5\u00B6\u00B7\u0451\u2116\u0454\u00BB\u0458\u0405\u0455\u0457"
        u"АБВГДЕЖЗИЙКЛМНОП"
        u"РСТУФХЦЧШЩЪЫЬЭЮЯ"
        u"абвгдежзийклмноп"
        u"рстуфхцчшщъыьэюя";
    for (int b = 0x80; b <= 0xFF; ++b) {
        // upper is indexed from 0x80, so byte 0x80 checks upper[0] and 0xFF checks upper[127]; the
        // extra slot holds the literal's terminator.
        const char16_t expected = upper[b - 0x80];
        EXPECT_EQ(cp1251::toUnicode(static_cast<unsigned char>(b)).unicode(), expected) << "byte " << b;
        EXPECT_EQ(cp1251::fromUnicode(QChar(expected)), b) << "byte " << b;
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
        // length counts encoded bytes, so it must match the encoded size; "Жук😀!" gives five.
        EXPECT_EQ(cp1251::length(c.text), c.bytes.size()) << c.text.toStdString();
    }
}

TEST(TextField, CutsAfterEncodingAndClampsDamagedLength)
{
    TextField<5> f;
    // The whole field, length included, is filled with 0x55 first, so the checks below do not
    // depend on a zeroed field.
    std::memset(&f, 0x55, sizeof f);
    f.set(QStringLiteral("Входящие"));
    // Eight letters are cut to five, and the cut is made on the encoded bytes, one byte per letter
    // here.
    EXPECT_EQ(f.length, 5);
    EXPECT_EQ(f.get(), QStringLiteral("Входя"));
    EXPECT_EQ(QByteArray(f.chars, 5), QByteArray("\xC2\xF5\xEE\xE4\xFF"));

    f.set(QStringLiteral("ab"));
    EXPECT_EQ(f.get(), QStringLiteral("ab"));
    EXPECT_EQ(f.chars[2], '\xEE');  // bytes past the text keep what they held

    f.set(QStringLiteral("😀😀abc"));  // one place per character, not per half of a pair
    EXPECT_EQ(f.get(), QStringLiteral("??abc"));

    // A damaged length past the capacity is clamped, so get reads at most the five bytes the field
    // holds.
    f.length = 200;
    EXPECT_EQ(f.get().size(), 5);
}
