#pragma once
// A record file as the lists and the scans read it: through a read-only handle of its own, in
// large blocks, never record by record and never past the file's end. Whole records only: a
// damaged tail is not counted. Every change the program makes through the RecordFile is seen
// (its version); a file replaced, shortened or changed underneath is taken again by refresh(),
// and until then a record it no longer holds reads as missing, never as bytes past the end.

#include "core/storage/read_ahead.h"
#include "core/storage/record_file.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <type_traits>

class RecordView {
public:
    // Records per cached block; the view keeps a few blocks around the rows it was last asked for.
    static constexpr int kBlockRecords = 64;

    explicit RecordView(const RecordFile& file);
    ~RecordView();
    RecordView(const RecordView&) = delete;
    RecordView& operator=(const RecordView&) = delete;

    const RecordFile& file() const { return file_; }
    int recordSize() const { return file_.recordSize(); }

    // Whole records as last taken (by refresh, or by the first access after a program change).
    int count();
    // Takes the file as it is now, reopening it when it was replaced; forgets cached blocks when
    // anything may have changed. True when the count or the content may differ from before.
    bool refresh();

    // The bytes of record `index`, valid until the next call on this view; nullptr when the file
    // does not hold that record (any more). IoError when a bad sector stops its read.
    const char* record(int index);
    template <class R>
    bool read(int index, R& out)
    {
        static_assert(std::is_trivially_copyable_v<R>);
        const char* bytes = record(index);
        if (!bytes)
            return false;
        std::memcpy(&out, bytes, sizeof(R));
        return true;
    }

    // Records from..to-1 in large blocks, first to last: each(index, bytes) -> bool, false stops.
    // The memory used is two blocks whatever the file's size: the next is read while `each` works on
    // one (core/storage/read_ahead.h). Stops early at a short read: 0, or the error number of the
    // read that stopped it (ENODATA where the file ended first), which a scan that rewrites a file
    // must not take for its end.
    template <class Each>
    int scan(Each each, int from = 0, int to = -1);
    // The same from the last record back to the first, with the same answer.
    template <class Each>
    int scanBack(Each each, int from = -1, int to = 0);
    // IoError for the answer of a scan stopped by a bad sector: what it read is not the file's
    // records. A file shortened underneath (ENODATA) ends where it now ends.
    void failOnReadError(int error) const;

private:
    struct Block {
        int first = -1;
        int records = 0;
        QByteArray bytes;
    };
    // Reads up to `records` records from `first` into `into`; the whole records that arrived
    // (`error`, when given: 0, or the error number of a read that stopped short).
    int readRecords(int first, int records, QByteArray& into, int* error = nullptr);
    void syncVersion();
    void reopen();
    static constexpr int kScanBytes = 4 << 20;
    int scanRecords() const { return std::max(1, kScanBytes / recordSize()); }

    const RecordFile& file_;
    int fd_ = -1;
    QString path_;
    quint64 inode_ = 0;
    qint64 size_ = -1;
    qint64 mtime_ = 0;
    int count_ = 0;
    quint64 version_ = ~quint64(0);
    Block blocks_[4];
    int nextBlock_ = 0;
};

template <class Each>
int RecordView::scan(Each each, int from, int to)
{
    const int n = count();
    if (to < 0 || to > n)
        to = n;
    const qsizetype size = recordSize();
    ReadAhead blocks(fd_, int(size), std::max(from, 0), to, scanRecords());
    for (ReadAhead::Block b = blocks.next(); b.records > 0; b = blocks.next())
        for (int i = 0; i < b.records; ++i)
            if (!each(b.first + i, b.bytes + qsizetype(i) * size))
                return 0;
    return blocks.error();
}

template <class Each>
int RecordView::scanBack(Each each, int from, int to)
{
    const int n = count();
    if (from < 0 || from >= n)
        from = n - 1;
    to = std::max(to, 0);
    QByteArray buffer;
    const qsizetype size = recordSize();
    for (int last = from; last >= to;) {
        const int first = std::max(to, last - scanRecords() + 1);
        int error = 0;
        const int got = readRecords(first, last - first + 1, buffer, &error);
        if (got < last - first + 1)
            return error;
        for (int i = got - 1; i >= 0; --i)
            if (!each(first + i, buffer.constData() + qsizetype(i) * size))
                return 0;
        last = first - 1;
    }
    return 0;
}
