#pragma once
// The keys of a streamed rewrite's records, taken as the rewrite writes them (a RecordFile
// follower), for a view that holds the key of every record: once the rewrite is committed the view
// takes them in place of its own rather than reading the new file again.

#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"

#include <cstdint>
#include <vector>

class FollowedKeys {
public:
    FollowedKeys(int recordSize, int keyOffset) : recordSize_(recordSize), keyOffset_(keyOffset) {}

    // What the follower is shown (RecordFile::Follower). A view that holds no keys yet (`wanted`
    // false) takes none: it reads the file when first asked anyway.
    void shown(const char* records, int count, bool wanted)
    {
        if (!records) {
            following_ = wanted;
            keys_.clear();
            return;
        }
        if (!following_)
            return;
        for (int i = 0; i < count; ++i)
            keys_.push_back(recordbytes::fieldAt<std::int32_t>(records + qsizetype(i) * recordSize_,
                                                                std::size_t(keyOffset_)));
    }

    // On a change of the file: true, with the keys in `into`, when the change says the content
    // shown is the file's now. Any change ends the following.
    bool take(const RecordFile::Change& change, std::vector<std::int32_t>& into)
    {
        const bool whole = following_ && change.whole && change.shown && keys_.size() == std::size_t(change.count);
        following_ = false;
        if (whole)
            into.swap(keys_);
        std::vector<std::int32_t>().swap(keys_);
        return whole;
    }

private:
    int recordSize_;
    int keyOffset_;
    bool following_ = false;
    std::vector<std::int32_t> keys_;
};
