#pragma once
// One record file: fixed-size records back to back, no header. Every read and write names its index;
// there is no shared position for one window to leave behind for another.
// Every failure throws IoError naming the file and the operation.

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
    // Index 0..count(); writing at count() appends.
    void write(int index, const void* record);
    int append(const void* record);  // returns the index written
    // Appends whole records in one write; on failure the file is cut back to its former records.
    void appendAll(const QByteArray& records);
    void truncate(int count);
    // Reads every record in one pass (for lists, searches and reports).
    QByteArray readAll() const;

    // Replaces the whole content in one atomic step: written to a temporary file in the same
    // folder, flushed to disk, renamed over the file; then the file is open again on the new
    // content. On failure the file keeps every byte it had (core/atomic_file.h). `beforeCommit` runs once the new
    // content is safely on disk, just before the rename (an archive append, say).
    void replaceAll(const QByteArray& records, const std::function<void()>& beforeCommit = {});

    // What the program changed in the file, told to the views over it (lists, key sets) so
    // that none of them shows or acts on a record that is no longer there.
    struct Change {
        bool whole;         // anything may have changed: reopened, emptied, cut back or replaced
        int first = 0;      // otherwise records first .. first + count - 1 were written
        int count = 0;
        const char* bytes = nullptr;  // the records written, or the whole new content when replaced
    };
    using Listener = std::function<void(const Change&)>;
    int listen(Listener listener);
    void unlisten(int id);
    // Grows with every change the program makes: a reader compares it to see that it is stale.
    quint64 version() const { return version_; }

private:
    void changed(const Change& change);

    void open(QIODevice::OpenMode mode, const QString& operation);
    QFile& openFile(const QString& operation) const;
    [[noreturn]] void fail(const QString& operation, const QString& reason) const;
    void checkWhole(const QByteArray& records, const QString& operation) const;

    QString name_;
    int recordSize_;
    QString path_;  // resolved at open; a rebuild keeps it
    std::unique_ptr<QFile> file_;
    quint64 version_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 0;
};

template <class R>
class TypedFile : public RecordFile {
public:
    explicit TypedFile(QString name) : RecordFile(std::move(name), int(sizeof(R))) {}
    R at(int index) const { R r; read(index, r); return r; }
    void read(int index, R& record) const { RecordFile::read(index, &record); }
    void write(int index, const R& record) { RecordFile::write(index, &record); }
    int append(const R& record) { return RecordFile::append(&record); }
};
