/*
 * Copies whole records into and out of a byte array that holds them back to back with no header.
 * The record at index i starts at byte i times the record size.
 */
#pragma once
// Typed access to records held back to back in memory, as RecordFile::readAll returns them.

#include <QByteArray>

#include <cstring>
#include <type_traits>

namespace recordbytes {

template <class R>
int count(const QByteArray& records)
{
    // Integer division drops a trailing partial record. For example, 2500 bytes of 1176-byte
    // records count 2.
    return static_cast<int>(records.size() / qsizetype(sizeof(R)));
}

template <class R>
R at(const QByteArray& records, int index)
{
    static_assert(std::is_trivially_copyable_v<R>);
    R r;
    // index must be below count; nothing checks it.
    std::memcpy(&r, records.constData() + qsizetype(index) * qsizetype(sizeof(R)), sizeof(R));
    return r;
}

template <class R>
void put(QByteArray& records, int index, const R& record)
{
    static_assert(std::is_trivially_copyable_v<R>);
    std::memcpy(records.data() + qsizetype(index) * qsizetype(sizeof(R)), &record, sizeof(R));
}

template <class R>
QByteArray of(const R& record)
{
    static_assert(std::is_trivially_copyable_v<R>);
    return QByteArray(reinterpret_cast<const char*>(&record), qsizetype(sizeof(R)));
}

}  // namespace recordbytes
