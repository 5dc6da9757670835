// Every record type against byte images built from the documented offsets
// (documented_layouts.h), so a shifted field is caught.

#include "documented_layouts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using documented::Layout;

// The value each field gets, chosen by its offset so that a field read from a neighbour's bytes shows.
std::int32_t intFor(int offset) { return -1000 * offset - 7; }
// Dividing by a power of two keeps every value exact in a double, so EXPECT_EQ can compare dates
// bit for bit. For example, offset 32 gives 45000.03125.
double dateFor(int offset) { return 45000.0 + offset / 1024.0; }
// Letters А..я (0xC0..0xFF in Windows-1251), so the code page is part of what is checked.
QString textFor(int offset, int n)
{
    QString s;
    // Each character cycles through the 64 Cyrillic letters U+0410..U+044F, shifted by the field's
    // offset so that neighbouring fields differ.
    for (int k = 0; k < n; ++k)
        s += QChar(0x0410 + (offset + k) % 64);
    return s;
}
// This gives the Windows-1251 bytes of textFor with the same arguments: byte 0xC0 + i stands for
// U+0410 + i.
QByteArray bytesFor(int offset, int n)
{
    QByteArray b;
    for (int k = 0; k < n; ++k)
        b += char(0xC0 + (offset + k) % 64);
    return b;
}

// The bytes are laid out least significant first, one at a time, so the expected image is built
// without going through the struct.
void putInt32(QByteArray& image, int offset, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        image[offset + k] = char((u >> (8 * k)) & 0xFF);
}
std::int32_t int32At(const QByteArray& image, int offset)
{
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k)
        u |= std::uint32_t(std::uint8_t(image[offset + k])) << (8 * k);
    return static_cast<std::int32_t>(u);
}
void putDate(QByteArray& image, int offset, double value)
{
    std::uint64_t u;
    std::memcpy(&u, &value, 8);
    for (int k = 0; k < 8; ++k)
        image[offset + k] = char((u >> (8 * k)) & 0xFF);
}
// This reassembles the eight bytes in the order putDate wrote them, then uses memcpy to
// reinterpret the bits as a double.
double dateAt(const QByteArray& image, int offset)
{
    std::uint64_t u = 0;
    for (int k = 0; k < 8; ++k)
        u |= std::uint64_t(std::uint8_t(image[offset + k])) << (8 * k);
    double value;
    std::memcpy(&value, &u, 8);
    return value;
}

// Filler and unused bytes hold a recognisable pattern that must survive.
QByteArray pattern(int size)
{
    // Every byte is assigned below, so the uninitialised allocation is never read. The value wraps
    // modulo 256: byte 0 holds 3, byte 1 holds 10, byte 37 holds 262 − 256 = 6.
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7 + 3);
    return b;
}

// Both helpers copy sizeof(R) raw bytes, so they rely on each record type being a plain byte image
// with no hidden members.
template <class R>
R fromImage(const QByteArray& image)
{
    R r;
    std::memcpy(&r, image.constData(), sizeof(R));
    return r;
}
template <class R>
QByteArray toImage(const R& r)
{
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof(R));
}

template <class R>
struct Coverage {
    // This counts how many table entries claim each byte; the coverage test expects exactly one
    // for every byte.
    std::vector<int> uses = std::vector<int>(Layout<R>::size, 0);
    void mark(int offset, int length)
    {
        // A failed ASSERT returns from mark, so a range running past the record stops before it
        // indexes beyond `uses`.
        ASSERT_LE(offset + length, Layout<R>::size) << "offset " << offset;
        for (int i = 0; i < length; ++i)
            ++uses[offset + i];
    }
    void int32(int offset, std::int32_t R::*)
    {
        EXPECT_EQ(offset % 4, 0) << "int32 at " << offset;
        mark(offset, 4);
    }
    void date(int offset, double R::*)
    {
        EXPECT_EQ(offset % 8, 0) << "date at " << offset;
        mark(offset, 8);
    }
    template <int N>
    void text(int offset, int n, TextField<N> R::*)
    {
        // N comes from the member's TextField type and n from the table, so a capacity that
        // differs between struct and table fails here.
        EXPECT_EQ(N, n) << "text at " << offset;
        // The n + 1 counts the length byte ahead of the characters.
        mark(offset, n + 1);
    }
    void gap(int offset, int length) { mark(offset, length); }
};

template <class R>
struct PutValues {
    QByteArray& image;
    void int32(int offset, std::int32_t R::*) { putInt32(image, offset, intFor(offset)); }
    void date(int offset, double R::*) { putDate(image, offset, dateFor(offset)); }
    template <int N>
    void text(int offset, int n, TextField<N> R::*)
    {
        image[offset] = char(n);  // a text filling its field to the last byte
        image.replace(offset + 1, n, bytesFor(offset, n));
    }
    void gap(int, int) {}
};

template <class R>
struct ExpectFields {
    const R& rec;
    void int32(int offset, std::int32_t R::*m) { EXPECT_EQ(rec.*m, intFor(offset)) << "offset " << offset; }
    void date(int offset, double R::*m) { EXPECT_EQ(rec.*m, dateFor(offset)) << "offset " << offset; }
    template <int N>
    void text(int offset, int n, TextField<N> R::*m)
    {
        // Decoding through get() checks both the field's offset and the Windows-1251 conversion
        // against the expected letters.
        EXPECT_EQ((rec.*m).get(), textFor(offset, n)) << "offset " << offset;
    }
    void gap(int, int) {}
};

// Half-length texts, so the bytes after a text inside its field must keep what they held.
int shortLength(int n) { return (n + 1) / 2; }

// Texts are set to roughly half their capacity, rounded up. For text[20] that is 10 characters,
// for text[1] it is 1, which leaves bytes inside each field that set() must not touch.
template <class R>
struct SetFields {
    R& rec;
    void int32(int offset, std::int32_t R::*m) { rec.*m = intFor(offset); }
    void date(int offset, double R::*m) { rec.*m = dateFor(offset); }
    template <int N>
    void text(int offset, int n, TextField<N> R::*m)
    {
        (rec.*m).set(textFor(offset, shortLength(n)));
    }
    void gap(int, int) {}
};

template <class R>
struct ExpectImage {
    const QByteArray& before;
    const QByteArray& after;
    void int32(int offset, std::int32_t R::*) { EXPECT_EQ(int32At(after, offset), intFor(offset)) << "offset " << offset; }
    void date(int offset, double R::*) { EXPECT_EQ(dateAt(after, offset), dateFor(offset)) << "offset " << offset; }
    template <int N>
    void text(int offset, int n, TextField<N> R::*)
    {
        const int length = shortLength(n);
        EXPECT_EQ(int(std::uint8_t(after[offset])), length) << "offset " << offset;
        EXPECT_EQ(after.mid(offset + 1, length), bytesFor(offset, length)) << "offset " << offset;
        // The unused tail of the field, after the short text, must still hold the pattern bytes
        // from `before`.
        EXPECT_EQ(after.mid(offset + 1 + length, n - length), before.mid(offset + 1 + length, n - length))
            << "offset " << offset;
    }
    void gap(int offset, int length)
    {
        EXPECT_EQ(after.mid(offset, length), before.mid(offset, length)) << "gap at " << offset;
    }
};

template <class R>
class RecordLayout : public ::testing::Test {};

using RecordTypes = ::testing::Types<AnketaRec, AnketaStarRec, IshodRec, SotrRec, FirmRec, SpisFilRec,
                                     ShablonRec, SoispRec, DostupRec>;
TYPED_TEST_SUITE(RecordLayout, RecordTypes);

TYPED_TEST(RecordLayout, EveryByteBelongsToExactlyOneFieldOrGap)
{
    // ASSERT stops the test here, because a size mismatch would make every offset check below
    // meaningless.
    ASSERT_EQ(int(sizeof(TypeParam)), Layout<TypeParam>::size);
    Coverage<TypeParam> coverage;
    Layout<TypeParam>::each(coverage);
    for (int i = 0; i < Layout<TypeParam>::size; ++i)
        EXPECT_EQ(coverage.uses[i], 1) << "byte " << i;
}

TYPED_TEST(RecordLayout, FieldsReadFromTheirDocumentedBytes)
{
    // The pattern stays in every gap, so the image compared after the copy also shows whether
    // filler bytes survive a whole-record copy.
    QByteArray image = pattern(Layout<TypeParam>::size);
    PutValues<TypeParam> put{image};
    Layout<TypeParam>::each(put);
    const TypeParam rec = fromImage<TypeParam>(image);
    ExpectFields<TypeParam> expect{rec};
    Layout<TypeParam>::each(expect);
    // A whole-record copy keeps every byte.
    const TypeParam copy = rec;
    EXPECT_EQ(toImage(copy), image);
}

TYPED_TEST(RecordLayout, FieldsWriteToTheirDocumentedBytesAndTheRestSurvives)
{
    const QByteArray before = pattern(Layout<TypeParam>::size);
    // The record starts from pattern bytes, so anything set() or assignment writes outside its
    // field shows in ExpectImage.
    TypeParam rec = fromImage<TypeParam>(before);
    SetFields<TypeParam> set{rec};
    Layout<TypeParam>::each(set);
    const QByteArray after = toImage(rec);
    ExpectImage<TypeParam> expect{before, after};
    Layout<TypeParam>::each(expect);
}

TEST(RecordLayout, TextLongerThanItsFieldKeepsItsFirstCharacters)
{
    // The title is 60 characters, and NazwDok at 224 is a text[50].
    const QString title = QStringLiteral("Ответ на запрос о предоставлении сведений по форме 123456789");
    ASSERT_EQ(title.size(), 60);
    AnketaRec card = fromImage<AnketaRec>(pattern(sizeof(AnketaRec)));
    card.NazwDok.set(title);
    EXPECT_EQ(card.NazwDok.get(), title.left(50));
    const QByteArray image = toImage(card);
    // The length byte is capped at the capacity, 50, rather than 60.
    EXPECT_EQ(int(std::uint8_t(image[224])), 50);
    // Byte 275 is Fabula's length byte, right after NazwDok's 50 characters (224 + 1 + 50).
    EXPECT_EQ(image.mid(275, 1), pattern(sizeof(AnketaRec)).mid(275, 1));  // the next field is untouched

    // Value-initialised, so all bytes start at zero; this case checks only the cut, not the
    // neighbouring bytes.
    SotrRec employee{};
    const QString name = QStringLiteral("Константинопольский-Задунайский Александрович");
    ASSERT_EQ(name.size(), 45);
    employee.FIO.set(name);
    EXPECT_EQ(employee.FIO.get(), name.left(40));
}

}  // namespace
