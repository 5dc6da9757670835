#pragma once
// Typed access to records held back to back in memory, as RecordFile::readAll returns them.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace recordbytes {

template <class R>
int count(const QByteArray& records)
{
    return static_cast<int>(records.size() / qsizetype(sizeof(R)));
}

// One field of a record, read at its offset without copying the whole record.
template <class F>
F fieldAt(const char* record, std::size_t offset)
{
    static_assert(std::is_trivially_copyable_v<F>);
    F f;
    std::memcpy(&f, record + offset, sizeof(F));
    return f;
}

// The same for record `index` of records held back to back, as
// fieldAt<AnketaRec, double>(cards, i, offsetof(AnketaRec, KontrolDate)).
template <class R, class F>
F fieldAt(const QByteArray& records, int index, std::size_t offset)
{
    return fieldAt<F>(records.constData() + qsizetype(index) * qsizetype(sizeof(R)), offset);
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

// A record where its bytes lie in a block read from a file, without the copy: the block's memory
// came from the allocator, which makes records of a trivial type live there (C++20 implicit
// object creation). `nullptr` when the bytes are not aligned for the record.
template <class R>
const R* inPlace(const char* bytes)
{
    static_assert(std::is_trivially_copyable_v<R> && std::is_trivially_default_constructible_v<R>);
    if (reinterpret_cast<std::uintptr_t>(bytes) % alignof(R) != 0)
        return nullptr;
    return std::launder(reinterpret_cast<const R*>(bytes));
}

template <class R>
R at(const QByteArray& records, int index)
{
    return from<R>(records.constData() + qsizetype(index) * qsizetype(sizeof(R)));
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

// One field of the record at `index`, copied out without copying the whole record (scans of
// large files look at one or two fields of each record).
template <class R, class M>
M field(const QByteArray& records, int index, M R::*member)
{
    static_assert(std::is_trivially_copyable_v<M>);
    alignas(R) static const R probe{};
    const std::size_t offset = std::size_t(reinterpret_cast<const char*>(&(probe.*member)) -
                                           reinterpret_cast<const char*>(&probe));
    M value;
    std::memcpy(&value, records.constData() + qsizetype(index) * qsizetype(sizeof(R)) + qsizetype(offset), sizeof(M));
    return value;
}

// One row per record, numbered from 1, made by row(record, runningNumber).
template <class R, class RowOf>
auto rows(const QByteArray& records, RowOf row)
{
    const int n = count<R>(records);
    std::vector<decltype(row(std::declval<const R&>(), 0))> out;
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        out.push_back(row(at<R>(records, i), i + 1));
    return out;
}

}  // namespace recordbytes
