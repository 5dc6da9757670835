/*
 * Converts between Windows-1251 bytes and UTF-16 text with a fixed table. Bytes below 0x80 are
 * ASCII, 0xC0-0xFF run in order from U+0410, and only 0x80-0xBF are looked up in kUpperHalf.
 * decode gives one character per byte. encode and length both count a surrogate pair as one
 * character, so length equals the size that encode returns.
 */
#include "core/text/cp1251.h"

#include <array>

namespace cp1251 {
namespace {

// Characters of the bytes 0x80-0xBF; 0xC0-0xFF are U+0410-U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// A character beyond the 16-bit range (an emoji) is a surrogate pair: one character, one "?".
bool pairAt(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

}  // namespace

QChar toUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return QChar(char16_t(byte));
    if (byte >= 0xC0)
        return QChar(char16_t(0x0410 + (byte - 0xC0)));
    return QChar(kUpperHalf[byte - 0x80]);
}

unsigned char fromUnicode(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return static_cast<unsigned char>(u);
    // Only characters outside ASCII and this Cyrillic range reach the 64-entry scan below.
    if (u >= 0x0410 && u <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (u - 0x0410));
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

QString decode(const char* bytes, qsizetype length)
{
    // Each byte yields exactly one UTF-16 unit, so the text is sized once and filled in place.
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

QByteArray encode(const QString& text)
{
    // The output never exceeds the input's UTF-16 length, because a pair gives one byte; the
    // unused end is cut off below.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Stepping on to the low surrogate, which has no byte, makes the whole pair a single '?'.
        if (pairAt(text, i))
            ++i;
        out[n++] = static_cast<char>(fromUnicode(text.at(i)));
    }
    bytes.truncate(n);
    return bytes;
}

qsizetype length(QStringView text)
{
    qsizetype n = 0;
    // A lone surrogate counts as one, matching the single '?' that encode writes for it.
    for (qsizetype i = 0; i < text.size(); i += pairAt(text, i) ? 2 : 1)
        ++n;
    return n;
}

}  // namespace cp1251
