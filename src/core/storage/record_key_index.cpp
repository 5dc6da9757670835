#include "core/storage/record_key_index.h"

#include "core/storage/record_view.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace {

// A change of more records than this is not followed position by position (each one moves
// part of the order); the order is sorted again, in memory, when next asked.
constexpr int kFollowRecords = 256;

}  // namespace

RecordKeyIndex::RecordKeyIndex(RecordFile& file, int keyOffset)
    : file_(file), keyOffset_(keyOffset), followed_(file.recordSize(), keyOffset)
{
    listener_ = file_.listen([this](const RecordFile::Change& change) { changed(change); },
                             [this](const char* records, int count) { followed_.shown(records, count, current_); });
}

RecordKeyIndex::~RecordKeyIndex() { file_.unlisten(listener_); }

std::int32_t RecordKeyIndex::keyOf(const char* record) const
{
    return recordbytes::fieldAt<std::int32_t>(record, std::size_t(keyOffset_));
}

RecordKeyIndex::Stamp RecordKeyIndex::stampNow() const
{
    struct stat st {};
    if (!file_.isOpen() || ::stat(QFile::encodeName(file_.path()).constData(), &st) != 0)
        return {};
    return {quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void RecordKeyIndex::prepare()
{
    if (current_ && stampNow() != stamp_)
        current_ = false;
    if (!current_)
        build();
    if (!ordered_)
        order();
}

void RecordKeyIndex::build()
{
    // Stamped before the scan: a change made while it runs is seen at the next question.
    stamp_ = stampNow();
    keys_.clear();
    if (file_.isOpen()) {
        RecordView view(file_);
        keys_.reserve(std::size_t(view.count()));
        // A key past a bad sector would be missing: its card not found, its key taken as free.
        view.failOnReadError(view.scan([this](int, const char* record) {
            keys_.push_back(keyOf(record));
            return true;
        }));
    }
    current_ = true;
    ordered_ = false;
}

void RecordKeyIndex::order()
{
    // The positions start in file order, so a stable sort by key alone leaves each key's records
    // in file order: a radix sort, a byte of the key a pass (the sign bit flipped so that
    // negative keys come first), passing over a byte that every key shares. At a million records
    // this takes milliseconds where a comparison sort takes tens of them.
    const std::size_t n = keys_.size();
    const auto digit = [this](int position, int pass) {
        return (std::uint32_t(keys_[std::size_t(position)]) ^ 0x80000000u) >> (8 * pass) & 0xffu;
    };
    std::array<std::array<std::size_t, 256>, 4> counts{};
    for (std::size_t p = 0; p < n; ++p)
        for (int pass = 0; pass < 4; ++pass)
            ++counts[std::size_t(pass)][digit(int(p), pass)];
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0);
    std::vector<int> moved(n);
    for (int pass = 0; pass < 4; ++pass) {
        std::array<std::size_t, 256>& count = counts[std::size_t(pass)];
        if (std::find(count.begin(), count.end(), n) != count.end())
            continue;
        std::size_t start = 0;
        for (std::size_t& c : count)
            start += std::exchange(c, start);
        for (const int p : order_)
            moved[count[digit(p, pass)]++] = p;
        order_.swap(moved);
    }
    ordered_ = true;
}

std::vector<int>::const_iterator RecordKeyIndex::lowerBound(std::int32_t key, int position) const
{
    return std::partition_point(order_.begin(), order_.end(), [&](int q) {
        return keys_[std::size_t(q)] < key || (keys_[std::size_t(q)] == key && q < position);
    });
}

std::vector<int> RecordKeyIndex::positions(std::int32_t key)
{
    prepare();
    const auto first = lowerBound(key, 0);
    const auto end = std::partition_point(first, order_.cend(), [&](int q) { return keys_[std::size_t(q)] == key; });
    return {first, end};
}

RecordKeyIndex::Found RecordKeyIndex::records(std::int32_t key)
{
    const qsizetype size = file_.recordSize();
    for (bool again = true;; again = false) {
        Found found;
        found.positions = positions(key);
        const std::vector<int>& at = found.positions;
        found.records.resize(qsizetype(at.size()) * size);
        // Records next to each other (co-executors stored together) are read in one go.
        for (std::size_t i = 0; i < at.size();) {
            std::size_t run = i + 1;
            while (run < at.size() && at[run] == at[run - 1] + 1)
                ++run;
            file_.readRecords(at[i], int(run - i), found.records.data() + qsizetype(i) * size);
            i = run;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < at.size(); ++i) {
            const char* record = found.records.constData() + qsizetype(i) * size;
            if (!carries(record, key))
                continue;
            if (kept != i)
                std::copy_n(record, size, found.records.data() + qsizetype(kept) * size);
            found.positions[kept++] = at[i];
        }
        if (kept == at.size() || !again) {
            found.positions.resize(kept);
            found.records.resize(qsizetype(kept) * size);
            return found;
        }
        // Changed by another program without a change of size or time: taken again.
        current_ = false;
    }
}

int RecordKeyIndex::last(std::int32_t key)
{
    QByteArray record(file_.recordSize(), Qt::Uninitialized);
    for (bool again = true;; again = false) {
        const std::vector<int> found = positions(key);
        bool stale = false;
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            file_.read(*it, record.data());
            if (carries(record.constData(), key))
                return *it;
            stale = true;
            if (again)
                break;
        }
        if (!stale || !again)
            return -1;
        current_ = false;
    }
}

void RecordKeyIndex::place(int position)
{
    order_.insert(lowerBound(keys_[std::size_t(position)], position), position);
}

void RecordKeyIndex::unplace(int position)
{
    const auto at = lowerBound(keys_[std::size_t(position)], position);
    if (at != order_.cend() && *at == position)
        order_.erase(at);
}

void RecordKeyIndex::changed(const RecordFile::Change& change)
{
    // A streamed rewrite showed its keys, an insertion gives its one key; the positions are
    // ordered again, in memory, when next asked.
    if (followed_.take(change, keys_)) {
        current_ = true;
        ordered_ = false;
        stamp_ = stampNow();
        return;
    }
    if (change.inserted && current_ && change.first <= int(keys_.size())) {
        keys_.insert(keys_.begin() + change.first, keyOf(change.bytes));
        ordered_ = false;
        stamp_ = stampNow();
        return;
    }
    // Any other whole change tells nothing to rely on: the file is scanned when next asked.
    if (change.whole || !change.bytes) {
        current_ = false;
        return;
    }
    if (!current_)
        return;
    if (change.count > kFollowRecords)
        ordered_ = false;
    for (int i = 0; i < change.count; ++i) {
        const std::int32_t key = keyOf(change.bytes + qsizetype(i) * file_.recordSize());
        const std::size_t position = std::size_t(change.first + i);
        if (position < keys_.size()) {
            if (keys_[position] == key)
                continue;
            if (ordered_)
                unplace(int(position));
            keys_[position] = key;
        } else if (position == keys_.size()) {
            keys_.push_back(key);
        } else {
            // A gap the index never saw.
            current_ = false;
            return;
        }
        if (ordered_)
            place(int(position));
    }
    // The write changed the file's time and perhaps its size; a count other than the index's
    // own means that another program changed the file as well.
    stamp_ = stampNow();
    if (stamp_.size / file_.recordSize() != qint64(keys_.size()))
        current_ = false;
}
