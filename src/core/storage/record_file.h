#pragma once
// One record file: fixed-size records back to back, no header. Every read and write names its index;
// there is no shared position for one window to leave behind for another.
// Every failure throws IoError naming the file, the operation and the cause. A failed write leaves
// the file with the records it had, byte for byte, and nothing waiting to be written.

#include "core/storage/atomic_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class RecordFile {
public:
    RecordFile(QString name, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const QString& name() const { return name_; }   // the program's spelling, e.g. "Baza\\Anketi.dat"
    // The real path: where the open file lies, else where the name resolves to now.
    QString path() const;
    int recordSize() const { return recordSize_; }

    bool exists() const;
    void openOrCreate();   // opens an existing file, or creates it empty
    void recreate();       // empties the file (creates it when missing)
    void close();
    bool isOpen() const;

    // Whole records only: trailing bytes of a damaged file are not counted; an append overwrites them.
    int count() const;
    void read(int index, void* record) const;
    // Reads `n` records from `first` on into memory the caller holds.
    void readRecords(int first, int n, void* records) const;
    // Index 0..count(); writing at count() appends.
    void write(int index, const void* record);
    // A save the user relies on: the record is written as by write() and is on disk when this
    // returns. A failed write or sync leaves the file with the records it had.
    void save(int index, const void* record);
    int append(const void* record);  // returns the index written
    // Appends whole records in one write.
    void appendAll(const QByteArray& records);
    void truncate(int count);
    // Puts what was written on disk (before a step that relies on it being there). A working file
    // the start makes anew is never synced, by this or any other write (core/storage/scratch_files.h).
    void sync();
    // Puts `records` in place of the whole content by writing over the old bytes: for a scratch
    // file, whose content may be lost, this is cheaper than emptying it and writing anew, but not
    // atomic. On failure the file is left empty.
    void overwriteAll(const QByteArray& records);
    // Reads every record in one pass (for lists, searches and reports).
    QByteArray readAll() const;

    // Replaces the whole content in one atomic step: written to a temporary file in the same
    // folder, flushed to disk, renamed over the file; then the file is open again on the new
    // content. On failure the file keeps every byte it had (core/storage/atomic_file.h). `beforeCommit` runs once the new
    // content is safely on disk, just before the rename (an archive append, say).
    void replaceAll(const QByteArray& records, const std::function<void()>& beforeCommit = {});

    // The same for content too large to hold: the caller streams the new records into a
    // replacement opened on path() (core/storage/atomic_file.h), then commits it here. The views
    // are told `told`: by default that everything may have changed, without the content.
    struct Change;
    void commitReplacement(atomicfile::Replacement& out, const std::function<void()>& beforeCommit = {});
    void commitReplacement(atomicfile::Replacement& out, const std::function<void()>& beforeCommit,
                           const Change& told);
    // Puts a copy of `source`'s whole records in place of the content, as overwriteAll does.
    void overwriteFrom(const RecordFile& source);
    // The open handle, for reading in large blocks (IoError when the file is not open).
    int handle() const;

    // What the program changed in the file, told to the views over it (lists, key sets) so
    // that none of them shows or acts on a record that is no longer there.
    struct Change {
        bool whole;         // anything may have changed: reopened, emptied, cut back or replaced
        int first = 0;      // otherwise records first .. first + count - 1 were written
        int count = 0;
        // The records written, or the whole new content when it was replaced from memory;
        // nullptr for a whole change whose content is only in the file (a streamed rewrite).
        const char* bytes = nullptr;
        // The program has just written the whole new content (a streamed rewrite).
        bool rewritten = false;
        // A streamed rewrite whose every record, `count` of them, the followers were shown as it
        // was written (showRecords).
        bool shown = false;
        // A rewrite that only put the record `bytes` in at `first`: the records from there on
        // stand one further.
        bool inserted = false;
        // A streamed rewrite that took the record at `first` out: the records after it stand one
        // nearer, `count` in all, and differ from what they were in no byte but those the
        // followers were shown (a directory numbers its entries anew). With `shown` only.
        bool removed = false;
    };
    using Listener = std::function<void(const Change&)>;
    // A view that keeps something of every record (a key set) may follow a streamed rewrite as it
    // is written, so that it need not read the new file again: told `records` nullptr when a new
    // content begins, then its records in order. It holds what it takes aside until a change tells
    // it that the content shown is the file's (Change::shown); any other change drops it.
    using Follower = std::function<void(const char* records, int count)>;
    int listen(Listener listener, Follower follower = {});
    void unlisten(int id);
    // A streamed rewrite of this file shows its followers the new content: that it begins, then
    // its records in order.
    void beginShowing();
    void showRecords(const char* records, int count);
    // Grows with every change the program makes: a reader compares it to see that it is stale.
    quint64 version() const { return version_; }

private:
    void changed(const Change& change);

    // `tell` false: the caller tells the views itself, with what it knows of the new content.
    void open(const QString& resolved, int flags, const QString& operation, bool tell = true);
    void release();  // closes the handle without telling the views
    enum class Reach { Cache, Disk };
    void put(int index, const char* records, qint64 size, Reach reach = Reach::Cache);
    QFile& openFile(const QString& operation) const;
    [[noreturn]] void fail(const QString& operation, const QString& reason) const;
    void checkWhole(const QByteArray& records, const QString& operation) const;
    void endOverwrite(int fd, int error, const QString& operation, const Change& change);

    QString name_;
    int recordSize_;
    QString path_;  // resolved at open; a rebuild keeps it
    bool synced_ = true;  // writes reach the disk where asked: not in a working file made anew at start
    std::unique_ptr<QFile> file_;
    quint64 version_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    std::vector<std::pair<int, Follower>> followers_;
    int nextListener_ = 0;
};

template <class R>
class TypedFile : public RecordFile {
public:
    explicit TypedFile(QString name) : RecordFile(std::move(name), int(sizeof(R))) {}
    R at(int index) const { R r; read(index, r); return r; }
    void read(int index, R& record) const { RecordFile::read(index, &record); }
    void write(int index, const R& record) { RecordFile::write(index, &record); }
    void save(int index, const R& record) { RecordFile::save(index, &record); }
    int append(const R& record) { return RecordFile::append(&record); }
};
