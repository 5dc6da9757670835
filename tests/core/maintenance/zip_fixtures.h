#pragma once
// Archives made for the tests of the backup and the restore: ordinary ones through the library,
// and hostile ones whose headers lie, made by hand.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <zip.h>

#include <cstdint>
#include <functional>
#include <vector>

struct ZipEntry {
    QByteArray name;
    QByteArray bytes;
    std::function<void(zip_t*, zip_uint64_t)> adjust = {};
};

inline void writeZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const ZipEntry& e : entries) {
        zip_source_t* s = zip_source_buffer(za, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        const zip_int64_t i = zip_file_add(za, e.name.constData(), s, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << e.name.constData();
        if (e.adjust)
            e.adjust(za, zip_uint64_t(i));
    }
    ASSERT_EQ(zip_close(za), 0);
}

namespace zipbytes {

inline void put(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// An archive whose one entry says it is `declared` bytes long, in both its headers, whatever it holds.
inline QByteArray lyingAboutSize(const QString& path, const QByteArray& name, const QByteArray& content,
                                 std::uint32_t declared)
{
    writeZip(path, {{name, content}});
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    put(bytes, 22, declared);                              // the local header
    put(bytes, bytes.indexOf("PK\x01\x02") + 24, declared); // the central directory
    return bytes;
}

inline std::uint32_t crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A stored entry whose 64-bit size field declares `declared` bytes.
inline QByteArray withHugeSize(const QByteArray& name, const QByteArray& content, std::uint64_t declared)
{
    const auto le = [](std::uint64_t value, int size) {
        QByteArray b;
        for (int i = 0; i < size; ++i)
            b += char(value >> (8 * i));
        return b;
    };
    const QByteArray extra = le(1, 2) + le(16, 2) + le(declared, 8) + le(std::uint64_t(content.size()), 8);
    const QByteArray common = le(45, 2) + le(0, 2) + le(0, 2) + le(0, 2) + le(0x21, 2) + le(crc32(content), 4)
        + le(0xFFFFFFFF, 4) + le(0xFFFFFFFF, 4) + le(std::uint64_t(name.size()), 2) + le(std::uint64_t(extra.size()), 2);
    const QByteArray local = le(0x04034b50, 4) + common + name + extra + content;
    const QByteArray central = le(0x02014b50, 4) + le(45, 2) + common + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4)
        + le(0, 4) + name + extra;
    const QByteArray end = le(0x06054b50, 4) + le(0, 2) + le(0, 2) + le(1, 2) + le(1, 2)
        + le(std::uint64_t(central.size()), 4) + le(std::uint64_t(local.size()), 4) + le(0, 2);
    return local + central + end;
}

}  // namespace zipbytes
