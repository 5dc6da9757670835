#pragma once
// The keys held by a record file, kept in memory so that "is this key in the file?" reads no
// file. Built by one scan when first asked, then kept current by every change the program makes
// to the file (a written record changes its key, an append adds keys, a replacement gives all of
// them, a streamed rewrite shows them as it writes them, an insertion gives its one key); a change
// it cannot follow (emptying, cut-back, reopening) builds the set again when next asked.
// Duplicate keys of a damaged file are counted, so removing one leaves the other.

#include "core/storage/followed_keys.h"
#include "core/storage/record_file.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RecordKeys {
public:
    // `keyOffset`: where the 32-bit key stands in a record.
    RecordKeys(RecordFile& file, int keyOffset);
    ~RecordKeys();
    RecordKeys(const RecordKeys&) = delete;
    RecordKeys& operator=(const RecordKeys&) = delete;

    bool contains(std::int32_t key);
    // Builds the set now when it is not current (so that a later question costs nothing).
    void prepare();
    // The key of every record in file order, read by a pass made for something else just now (the
    // start reads the card file once): taken when the set is not current and they are as many as
    // the file's records, else left (the set is read when next asked).
    void fill(std::vector<std::int32_t> byPosition);

private:
    void changed(const RecordFile::Change& change);
    void take(const char* bytes, int count);
    void reserve(std::size_t count);
    void sortKeys();
    std::int32_t keyOf(const char* record) const;
    void insertSorted(std::int32_t key);
    void eraseSorted(std::int32_t key);

    RecordFile& file_;
    int keyOffset_;
    int listener_;
    bool current_ = false;
    FollowedKeys followed_;
    std::vector<std::int32_t> byPosition_;
    std::vector<std::int32_t> sorted_;
};
