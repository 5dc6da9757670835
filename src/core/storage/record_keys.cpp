#include "core/storage/record_keys.h"

#include "core/storage/record_bytes.h"
#include "core/storage/record_view.h"

#include <algorithm>
#include <utility>

RecordKeys::RecordKeys(RecordFile& file, int keyOffset)
    : file_(file), keyOffset_(keyOffset), followed_(file.recordSize(), keyOffset)
{
    listener_ = file_.listen([this](const RecordFile::Change& change) { changed(change); },
                             [this](const char* records, int count) { followed_.shown(records, count, current_); });
}

RecordKeys::~RecordKeys() { file_.unlisten(listener_); }

std::int32_t RecordKeys::keyOf(const char* record) const
{
    return recordbytes::fieldAt<std::int32_t>(record, std::size_t(keyOffset_));
}

bool RecordKeys::contains(std::int32_t key)
{
    prepare();
    return std::binary_search(sorted_.begin(), sorted_.end(), key);
}

void RecordKeys::prepare()
{
    if (current_)
        return;
    byPosition_.clear();
    if (file_.isOpen()) {
        RecordView view(file_);
        reserve(std::size_t(view.count()));
        // A key past a bad sector would look free, and a new card could take it.
        view.failOnReadError(view.scan([this](int, const char* bytes) {
            byPosition_.push_back(keyOf(bytes));
            return true;
        }));
    }
    sortKeys();
}

void RecordKeys::fill(std::vector<std::int32_t> byPosition)
{
    if (current_ || !file_.isOpen() || byPosition.size() != std::size_t(file_.count()))
        return;
    byPosition_ = std::move(byPosition);
    reserve(byPosition_.size());
    sortKeys();
}

void RecordKeys::take(const char* bytes, int count)
{
    byPosition_.clear();
    reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        byPosition_.push_back(keyOf(bytes + qsizetype(i) * file_.recordSize()));
    sortKeys();
}

void RecordKeys::reserve(std::size_t count)
{
    // Room for the cards of the coming months: a save that has to move a million keys to a new
    // place costs milliseconds.
    const std::size_t room = count + count / 8 + 1024;
    byPosition_.reserve(room);
    sorted_.reserve(room);
}

void RecordKeys::sortKeys()
{
    sorted_.assign(byPosition_.begin(), byPosition_.end());
    std::sort(sorted_.begin(), sorted_.end());
    current_ = true;
}

void RecordKeys::insertSorted(std::int32_t key)
{
    sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), key), key);
}

void RecordKeys::eraseSorted(std::int32_t key)
{
    const auto it = std::lower_bound(sorted_.begin(), sorted_.end(), key);
    if (it != sorted_.end() && *it == key)
        sorted_.erase(it);
}

void RecordKeys::changed(const RecordFile::Change& change)
{
    if (followed_.take(change, byPosition_)) {
        reserve(byPosition_.size());
        sortKeys();
        return;
    }
    if (change.whole) {
        // A replacement tells its new content, an insertion its one record; a streamed rewrite
        // that showed none of its records (the whole file was just written anyway) is read again
        // at once, so the next save finds the set ready; anything else is taken from the file
        // when asked.
        if (change.inserted && current_ && change.first <= int(byPosition_.size())) {
            const std::int32_t key = keyOf(change.bytes);
            byPosition_.insert(byPosition_.begin() + change.first, key);
            insertSorted(key);
        } else if (change.bytes && current_ && !change.inserted) {
            take(change.bytes, change.count);
        } else if (current_ && change.rewritten) {
            current_ = false;
            prepare();
        } else {
            current_ = false;
        }
        return;
    }
    if (!current_)
        return;
    if (change.first == int(byPosition_.size()) && change.count > 1) {
        // Many records appended (an import): merged in one pass rather than each key moving the
        // keys above it.
        const auto old = std::ptrdiff_t(sorted_.size());
        for (int i = 0; i < change.count; ++i) {
            const std::int32_t key = keyOf(change.bytes + qsizetype(i) * file_.recordSize());
            byPosition_.push_back(key);
            sorted_.push_back(key);
        }
        std::sort(sorted_.begin() + old, sorted_.end());
        std::inplace_merge(sorted_.begin(), sorted_.begin() + old, sorted_.end());
        return;
    }
    for (int i = 0; i < change.count; ++i) {
        const std::int32_t key = keyOf(change.bytes + qsizetype(i) * file_.recordSize());
        const std::size_t at = std::size_t(change.first + i);
        if (at < byPosition_.size()) {
            eraseSorted(byPosition_[at]);
            byPosition_[at] = key;
        } else if (at == byPosition_.size()) {
            byPosition_.push_back(key);
        } else {
            // A gap the set never saw: take the file again when asked.
            current_ = false;
            return;
        }
        insertSorted(key);
    }
}
