#pragma once
// Typed access to records held back to back in memory, as RecordFile::readAll returns them.

#include <QByteArray>

#include <cstring>
#include <type_traits>
#include <vector>

namespace recordbytes {

template <class R>
int count(const QByteArray& records)
{
    return static_cast<int>(records.size() / qsizetype(sizeof(R)));
}

template <class R>
R at(const QByteArray& records, int index)
{
    static_assert(std::is_trivially_copyable_v<R>);
    R r;
    std::memcpy(&r, records.constData() + qsizetype(index) * qsizetype(sizeof(R)), sizeof(R));
    return r;
}

// A record from its bytes wherever they lie (a block read from a file, say).
template <class R>
R from(const char* bytes)
{
    static_assert(std::is_trivially_copyable_v<R>);
    R r;
    std::memcpy(&r, bytes, sizeof(R));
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

// The records at the given indices, in that order, in one allocation (a selection of a large
// file is large too; growing it step by step would copy it again and again).
template <class R>
QByteArray gather(const QByteArray& records, const std::vector<int>& indices)
{
    constexpr qsizetype size = qsizetype(sizeof(R));
    QByteArray out(qsizetype(indices.size()) * size, Qt::Uninitialized);
    char* to = out.data();
    for (const int i : indices) {
        std::memcpy(to, records.constData() + qsizetype(i) * size, sizeof(R));
        to += size;
    }
    return out;
}

}  // namespace recordbytes
