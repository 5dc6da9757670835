#include "core/storage/record_output.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"

namespace {

constexpr qsizetype kBlockBytes = fileio::kWriteChunk;
// A run at least this long is worth a call of the system's copy of its own.
constexpr qsizetype kCopyBytes = 64 << 10;

}  // namespace

RecordOutput::RecordOutput(RecordFile& target, Mode mode) : target_(target), mode_(mode)
{
    // Before a replacement is made: nothing is written for a file an unfinished command owns.
    intent::refuseWriting({target_.path()});
    if (mode_ == Mode::Replace) {
        replacement_.emplace(target_.path(), QStringLiteral("перезапись"));
        target_.beginShowing();
    } else {
        before_ = target_.count();
    }
}

RecordOutput::~RecordOutput()
{
    // The failure that ended the output is the one reported.
    cutBack();
}

QString RecordOutput::cutBack()
{
    if (committed_ || mode_ != Mode::Append || cutBack_)
        return {};
    cutBack_ = true;
    try {
        if (target_.count() == before_)
            return {};
        target_.truncate(before_);
        // The records taken back stay taken back after a power cut.
        target_.sync();
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}

QString RecordOutput::temporaryPath() const
{
    return replacement_ ? replacement_->temporaryPath() : QString();
}

void RecordOutput::add(const char* records, int count)
{
    const qsizetype size = qsizetype(count) * target_.recordSize();
    added_ += count;
    if (replacement_) {
        replacement_->write(records, size);
        target_.showRecords(records, count);
        return;
    }
    if (pending_.capacity() < kBlockBytes + size)
        pending_.reserve(kBlockBytes + size);
    pending_.append(records, size);
    if (pending_.size() >= kBlockBytes)
        flush();
}

void RecordOutput::addUnchanged(int fd, int first, const char* records, int count)
{
    const qint64 size = qint64(count) * target_.recordSize();
    if (!replacement_ || size < kCopyBytes) {
        add(records, count);
        return;
    }
    replacement_->copy(fd, qint64(first) * target_.recordSize(), size);
    added_ += count;
    target_.showRecords(records, count);
}

void RecordOutput::flush()
{
    if (pending_.isEmpty())
        return;
    target_.appendAll(pending_);
    pending_.resize(0);  // keeps its memory for the next block
}

void RecordOutput::sync()
{
    flush();
    target_.sync();
}

void RecordOutput::commit(const std::function<void()>& beforeCommit, int removed)
{
    if (replacement_) {
        RecordFile::Change told{true, 0, added_, nullptr, true, true};
        if (removed >= 0) {
            told.first = removed;
            told.removed = true;
        }
        target_.commitReplacement(*replacement_, beforeCommit, told);
    } else {
        sync();
        if (beforeCommit)
            beforeCommit();
    }
    committed_ = true;
}

bool RecordOutput::committed() const
{
    return committed_ || (replacement_ && replacement_->committed());
}
