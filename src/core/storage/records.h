#pragma once
// Records of one type to scan: a file through its view (in blocks, constant memory) or records
// held in memory. The scans of searches, the reminder, finds and list reports take this, so
// they run over a file of any size and over a selection alike.

#include "core/storage/record_bytes.h"
#include "core/storage/record_view.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <type_traits>

template <class R>
class Records {
public:
    Records(const QByteArray& bytes) : bytes_(&bytes) {}
    Records(RecordView& view) : view_(&view) {}

    int count() const { return view_ ? view_->count() : recordbytes::count<R>(*bytes_); }
    std::optional<R> at(int index) const
    {
        if (view_) {
            R r;
            return view_->read(index, r) ? std::optional(r) : std::nullopt;
        }
        if (index < 0 || index >= count())
            return std::nullopt;
        return recordbytes::at<R>(*bytes_, index);
    }

    // each(int index, const R& record) -> bool; false stops the scan. Records from..to-1, first
    // to last; scanBack goes from `from` (the last record when -1) back to `to`. A bad sector is
    // an IoError, not the end of the records: a search or a list must not look complete without
    // the cards behind it. A file shortened underneath ends the scan where it now ends.
    template <class Each>
    void scan(Each each, int from = 0, int to = -1) const
    {
        if (view_) {
            view_->failOnReadError(view_->scan([&](int i, const char* bytes) { return pass(each, i, bytes); }, from, to));
            return;
        }
        const int n = count();
        for (int i = std::max(from, 0); i < (to < 0 || to > n ? n : to); ++i)
            if (!each(i, recordbytes::at<R>(*bytes_, i)))
                return;
    }
    template <class Each>
    void scanBack(Each each, int from = -1, int to = 0) const
    {
        if (view_) {
            view_->failOnReadError(view_->scanBack([&](int i, const char* bytes) { return pass(each, i, bytes); }, from, to));
            return;
        }
        const int n = count();
        for (int i = from < 0 || from >= n ? n - 1 : from; i >= std::max(to, 0); --i)
            if (!each(i, recordbytes::at<R>(*bytes_, i)))
                return;
    }

    // The records at the given indices, in that order, back to back; an index the records do not
    // hold (any more) is passed over. at() and gather() fail with an IoError at a bad sector.
    QByteArray gather(const std::vector<int>& indices) const
    {
        if (!view_)
            return recordbytes::gather<R>(*bytes_, indices);
        QByteArray out;
        out.reserve(qsizetype(indices.size()) * qsizetype(sizeof(R)));
        for (const int i : indices)
            if (const char* bytes = view_->record(i))
                out.append(bytes, qsizetype(sizeof(R)));
        return out;
    }

private:
    // A record of a scanned block, read where it lies: copied out, a scan of a million cards would
    // copy as many bytes again as it read.
    template <class Each>
    static bool pass(Each& each, int index, const char* bytes)
    {
        if (const R* r = recordbytes::inPlace<R>(bytes))
            return each(index, *r);
        return each(index, recordbytes::from<R>(bytes));
    }

    const QByteArray* bytes_ = nullptr;
    RecordView* view_ = nullptr;
};

// The index of the first record with this key (`Klu4`), -1 when no record has it.
template <class R>
int indexOfKey(const std::type_identity_t<Records<R>>& records, std::int32_t key)
{
    int found = -1;
    records.scan([&](int i, const R& r) {
        if (r.Klu4 == key)
            found = i;
        return found < 0;
    });
    return found;
}

// An item of a list of cards: its text and the card it stands for, by position and key, so that a
// file changed since the list was filled is noticed before the item is used.
struct ListedCard {
    QString text;
    int index = 0;
    std::int32_t key = 0;
};

// The card of a list item: at its position while the key there is still its own, else the first
// record with its key; nothing when the card is gone.
template <class R>
std::optional<R> listedCard(const std::type_identity_t<Records<R>>& records, const ListedCard& item)
{
    if (std::optional<R> r = records.at(item.index); r && r->Klu4 == item.key)
        return r;
    const int found = indexOfKey<R>(records, item.key);
    return found < 0 ? std::nullopt : records.at(found);
}
