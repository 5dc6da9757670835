#pragma once
// Where the records of each key lie in a record file, so that a card's own records in a side
// file (history snapshots, attachments, co-executors) are read without scanning the file.
// Built by one scan when first asked; then kept current by the program's own writes (a written
// record moves to its new key, an append adds its key, a streamed rewrite shows its keys as it
// writes them, an insertion gives its one key). A change it cannot follow (a whole file
// replaced from elsewhere, emptied, cut back or reopened) and a file changed by another program
// (its size, time or identity differ from what the index last saw) build it again when next asked.
// Eight bytes a record: the key at each position and the positions ordered by key (twelve while
// they are being ordered). Records read through it are checked to carry their key, so a stale
// index never hands out another card's record.

#include "core/storage/followed_keys.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

class RecordKeyIndex {
public:
    // `keyOffset`: where the 32-bit key stands in a record.
    RecordKeyIndex(RecordFile& file, int keyOffset);
    ~RecordKeyIndex();
    RecordKeyIndex(const RecordKeyIndex&) = delete;
    RecordKeyIndex& operator=(const RecordKeyIndex&) = delete;

    RecordFile& file() const { return file_; }

    // The positions of the records with this key, in file order (none are read).
    std::vector<int> positions(std::int32_t key);

    // The records with this key, in file order, each read and found to carry the key.
    struct Found {
        std::vector<int> positions;
        QByteArray records;  // back to back, in the order of `positions`
    };
    Found records(std::int32_t key);

    // The position of the last record with this key, read and checked; -1 when there is none.
    int last(std::int32_t key);

    // Brings the index up to the file now, so that a later question costs nothing.
    void prepare();

private:
    struct Stamp {
        quint64 inode = 0;
        qint64 size = -1;
        qint64 mtime = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stampNow() const;
    void build();
    void order();
    void changed(const RecordFile::Change& change);
    void place(int position);
    void unplace(int position);
    std::vector<int>::const_iterator lowerBound(std::int32_t key, int position) const;
    std::int32_t keyOf(const char* record) const;
    bool carries(const char* record, std::int32_t key) const { return keyOf(record) == key; }

    RecordFile& file_;
    int keyOffset_;
    int listener_;
    bool current_ = false;  // keys_ holds the key of every record of the file
    bool ordered_ = false;  // order_ holds every position of keys_, ordered by key, then position
    Stamp stamp_;           // the file as the index last saw it
    FollowedKeys followed_;
    std::vector<std::int32_t> keys_;
    std::vector<int> order_;
};

// A record of a typed file with its position.
template <class R>
struct KeyedRecord {
    int position;
    R record;
};

// The index of a file whose records carry the card key `Klu4`.
template <class R>
class KeyIndex : public RecordKeyIndex {
public:
    explicit KeyIndex(TypedFile<R>& file) : RecordKeyIndex(file, int(offsetof(R, Klu4))) {}

    TypedFile<R>& file() const { return static_cast<TypedFile<R>&>(RecordKeyIndex::file()); }

    // The records of the key, in file order.
    std::vector<KeyedRecord<R>> of(std::int32_t key)
    {
        const Found found = records(key);
        std::vector<KeyedRecord<R>> out;
        out.reserve(found.positions.size());
        for (std::size_t i = 0; i < found.positions.size(); ++i)
            out.push_back({found.positions[i], recordbytes::at<R>(found.records, int(i))});
        return out;
    }
};
