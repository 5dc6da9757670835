#pragma once
// One record file: fixed-size records back to back, no header. Every read and write names its index;
// there is no shared position for one window to leave behind for another.

#include <QFile>
#include <QString>

#include <functional>
#include <memory>

class RecordFile {
public:
    RecordFile(QString name, int recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const QString& name() const { return name_; }   // the program's spelling, e.g. "Baza\\Anketi.dat"
    QString path() const;                            // the real path the name resolves to
    int recordSize() const { return recordSize_; }

    bool exists() const;
    void openOrCreate();   // opens an existing file, or creates it empty
    void recreate();       // empties the file (creates it when missing)
    void close();
    bool isOpen() const;

    // Whole records only: trailing bytes of a damaged file are not counted; an append overwrites them.
    int count() const;
    void read(int index, void* record) const;
    void write(int index, const void* record);
    int append(const void* record);  // returns the index written
    void truncate(int count);
    // Reads every record in one pass (for lists, searches and reports).
    QByteArray readAll() const;

private:
    QString name_;
    int recordSize_;
    std::unique_ptr<QFile> file_;
};

template <class R>
class TypedFile : public RecordFile {
public:
    explicit TypedFile(QString name) : RecordFile(std::move(name), int(sizeof(R))) {}
    R at(int index) const { R r; read(index, &r); return r; }
    void read(int index, R& record) const { RecordFile::read(index, &record); }
    void write(int index, const R& record) { RecordFile::write(index, &record); }
    int append(const R& record) { return RecordFile::append(&record); }
};
