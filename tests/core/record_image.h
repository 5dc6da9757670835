#pragma once
// Checks of a record's bytes against its layout: the fields a test names, and zero in every
// byte no field covers (filler, unused, and text bytes after the length).

#include "core/text/cp1251.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

class RecordImage {
public:
    explicit RecordImage(QByteArray bytes) : bytes_(std::move(bytes)), covered_(std::size_t(bytes_.size()), false) {}

    std::int32_t int32At(int offset)
    {
        cover(offset, 4);
        std::int32_t v;
        std::memcpy(&v, bytes_.constData() + offset, 4);
        return v;
    }
    double dateAt(int offset)
    {
        cover(offset, 8);
        double v;
        std::memcpy(&v, bytes_.constData() + offset, 8);
        return v;
    }
    // The text of a text[N] field: its length byte and that many characters.
    QString textAt(int offset, int capacity)
    {
        const int length = static_cast<unsigned char>(bytes_[offset]);
        EXPECT_LE(length, capacity) << "text at " << offset;
        cover(offset, 1 + length);
        return cp1251::decode(bytes_.constData() + offset + 1, length);
    }
    // Every byte not read through the accessors above is zero.
    void expectRestZero() const
    {
        for (qsizetype i = 0; i < bytes_.size(); ++i)
            if (!covered_[std::size_t(i)]) {
                EXPECT_EQ(bytes_[i], 0) << "byte " << i;
            }
    }

private:
    void cover(int offset, int size)
    {
        for (int i = offset; i < offset + size; ++i)
            covered_[std::size_t(i)] = true;
    }

    QByteArray bytes_;
    std::vector<bool> covered_;
};
