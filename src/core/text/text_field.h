#pragma once
// A text[N] field of a record: a length byte, then up to N bytes of Windows-1251 text.

#include "core/text/cp1251.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

template <int N>
struct TextField {
    static_assert(N >= 1 && N <= 255);
    static constexpr int capacity = N;

    std::uint8_t length;
    char chars[N];

    // A length byte above N (a damaged file) reads as N.
    int size() const { return std::min<int>(length, N); }
    QString get() const { return cp1251::decode(chars, size()); }
    QByteArray bytes() const { return QByteArray(chars, size()); }

    // Encodes first, then keeps the first N bytes; bytes after the text keep what they held.
    void set(const QString& text) { setBytes(cp1251::encode(text)); }
    void setBytes(const QByteArray& encoded)
    {
        const int n = std::min<int>(encoded.size(), N);
        std::memcpy(chars, encoded.constData(), static_cast<std::size_t>(n));
        length = static_cast<std::uint8_t>(n);
    }
    void clear() { length = 0; }
};
