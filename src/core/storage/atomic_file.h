#pragma once
// Replacing a whole file safely: the new bytes go to a temporary file in the same folder (a name
// the program knows as its own, core/storage/temp_names.h), reach the disk, and are renamed over
// the file in one step. A failure at any step leaves the old file. The new content is streamed
// through a fixed buffer, so a file of any size is replaced in constant memory. A working file the
// start makes anew is renamed into place without reaching the disk first (core/storage/scratch_files.h).

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace atomicfile {

// The new content of one file, written in chunks, committed in one step. Destroyed without a
// commit, it removes its temporary file and the target stays as it was.
class Replacement {
public:
    // Throws IoError(path, operation, reason). A link is replaced where it points.
    Replacement(const QString& path, const QString& operation);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Where the new content lies until the commit (an intent record names it).
    QString temporaryPath() const;
    qint64 size() const { return size_; }
    // Renamed over the target: from here on the target holds the new content.
    bool committed() const { return temporary_.isEmpty(); }

    void write(const char* data, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // Appends `size` bytes from `offset` of the open file `fd` (the system copies them).
    void copy(int fd, qint64 offset, qint64 size);

    // Puts the new content on disk (not for a working file the start makes anew); `beforeCommit`
    // runs then, just before the rename (an archive append, say); an error it throws leaves the
    // old file. Then renames.
    void commit(const std::function<void()>& beforeCommit = {});

private:
    void flush();
    // `size` bytes more are in the temporary file.
    void written(qint64 size);
    [[noreturn]] void fail(int error) const;

    QString path_;       // as the caller named it (messages)
    QString target_;     // where the rename goes
    QString operation_;
    QByteArray temporary_;
    int fd_ = -1;
    qint64 size_ = 0;    // bytes of the new content so far
    qint64 flushed_ = 0; // of them, in the temporary file
    bool synced_ = true; // the new content and its name reach the disk before the commit ends
    QByteArray buffer_;
};

// The whole content at once: a Replacement written at once and committed.
// Throws IoError(path, operation, reason) on failure.
void replace(const QString& path, const QByteArray& bytes, const QString& operation,
             const std::function<void()>& beforeCommit = {});

// Test seam: when set, each step of a replacement asks it first, and a step it answers true for
// fails as a real I/O failure of that step would.
enum class Step { Write, Sync, Commit };
using FaultHook = std::function<bool(Step, const QString& path)>;
void setFaultHook(FaultHook hook);

}  // namespace atomicfile
