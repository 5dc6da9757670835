#pragma once
// Records written to a file a block at a time (chunks of at most fileio::kWriteChunk), so that a
// selection of any size passes through a fixed buffer: either the file's whole new content (one atomic replacement at the commit) or
// records appended after what it holds. Dropped without a commit, the output leaves the file as it
// was: the replacement is removed, the appended records are cut off again (a cut-back that fails
// is not said then: a command that must know calls cutBack() itself).

#include "core/storage/atomic_file.h"
#include "core/storage/record_file.h"

#include <QByteArray>

#include <functional>
#include <optional>

class RecordOutput {
public:
    enum class Mode { Replace, Append };
    RecordOutput(RecordFile& target, Mode mode);
    ~RecordOutput();
    RecordOutput(const RecordOutput&) = delete;
    RecordOutput& operator=(const RecordOutput&) = delete;

    void add(const char* records, int count = 1);
    // Records `first`.. of the file open as `fd`, `count` of them, unchanged: `records` holds their
    // bytes as read. A replacement takes a long run by the system's copy, file to file, and
    // shows the followers the bytes given; anything else is added as by add().
    void addUnchanged(int fd, int first, const char* records, int count);
    int added() const { return added_; }
    // The replacement's temporary file while it is not committed (empty when appending).
    QString temporaryPath() const;

    // Appending: the records so far written and on disk; the output is still not committed.
    void sync();
    // Replace: the new content on disk, `beforeCommit`, then in the file's place; `removed`, when
    // not negative, tells the file's views that the new content is the old without that record
    // (RecordFile::Change::removed).
    // Append: the records written and on disk, then `beforeCommit`.
    void commit(const std::function<void()>& beforeCommit = {}, int removed = -1);
    // The file holds the new records for good: renamed into place, or appended and committed.
    bool committed() const;
    // The records appended stay even without a commit (the command they belong to has happened).
    void keep() { committed_ = true; }
    // Appending, not committed: the records appended are cut off again, the cut on disk. Empty, or
    // why it failed (the records may then still be in the file). Done once: later calls say nothing.
    QString cutBack();

private:
    void flush();

    RecordFile& target_;
    Mode mode_;
    std::optional<atomicfile::Replacement> replacement_;
    int before_ = 0;  // appending: the records the file held
    int added_ = 0;
    bool committed_ = false;
    bool cutBack_ = false;
    QByteArray pending_;
};
