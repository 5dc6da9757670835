#include "core/storage/atomic_file.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/scratch_files.h"
#include "core/storage/temp_names.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atomicfile {
namespace {

// One chunk of the system's write.
constexpr qint64 kBufferBytes = fileio::kWriteChunk;

FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}

bool injectedFault(Step step, const QString& path)
{
    return faultHook() && faultHook()(step, path);
}

}  // namespace

Replacement::Replacement(const QString& path, const QString& operation) : path_(path), operation_(operation)
{
    const QFileInfo info(path);
    target_ = info.isSymLink() ? info.symLinkTarget() : path;
    synced_ = !scratchfiles::madeAnewAtStart(target_);
    // The kernel applies the umask to a new file's mode; an existing file's mode is kept.
    struct stat st;
    const QByteArray target = QFile::encodeName(target_);
    const bool exists = ::stat(target.constData(), &st) == 0;
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = tempnames::beside(target);
        fd_ = ::open(temporary_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            temporary_.clear();
            fail(errno);
        }
    }
    if (exists)
        ::fchmod(fd_, st.st_mode & 07777);
}

Replacement::~Replacement()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

QString Replacement::temporaryPath() const
{
    return QFile::decodeName(temporary_);
}

void Replacement::fail(int error) const
{
    throw IoError(path_, operation_, fileio::reason(error));
}

void Replacement::write(const char* data, qint64 size)
{
    if (injectedFault(Step::Write, path_))
        throw IoError(path_, operation_, QStringLiteral("сбой записи"));
    while (size > 0) {
        if (size >= kBufferBytes / 2) {
            // A large write (a rewrite's block of kept records) goes straight to the file after
            // what the buffer holds: copied into the buffer first, it would cost a copy of the
            // whole file.
            flush();
            if (const int error = fileio::writeAt(fd_, path_, flushed_, data, size))
                fail(error);
            written(size);
            size_ += size;
            return;
        }
        if (buffer_.capacity() < kBufferBytes)
            buffer_.reserve(kBufferBytes);
        const qint64 part = std::min(size, kBufferBytes - buffer_.size());
        buffer_.append(data, part);
        size_ += part;
        data += part;
        size -= part;
        if (buffer_.size() == kBufferBytes)
            flush();
    }
}

void Replacement::flush()
{
    if (buffer_.isEmpty())
        return;
    if (const int error = fileio::writeAt(fd_, path_, flushed_, buffer_.constData(), buffer_.size()))
        fail(error);
    written(buffer_.size());
    buffer_.resize(0);  // keeps its memory for the next writes
}

void Replacement::written(qint64 size)
{
    // The disk starts on what is written while the rest is still being written, so that the
    // sync before the commit waits for little more than the last part.
    if (synced_)
        ::sync_file_range(fd_, flushed_, size, SYNC_FILE_RANGE_WRITE);
    flushed_ += size;
}

void Replacement::copy(int fd, qint64 offset, qint64 size)
{
    if (injectedFault(Step::Write, path_))
        throw IoError(path_, operation_, QStringLiteral("сбой записи"));
    flush();
    if (const int error = fileio::copyRange(fd, offset, fd_, path_, flushed_, size))
        fail(error);
    written(size);
    size_ += size;
}

void Replacement::commit(const std::function<void()>& beforeCommit)
{
    flush();
    if (synced_) {
        if (injectedFault(Step::Sync, path_))
            throw IoError(path_, operation_, QStringLiteral("сбой сброса на диск"));
        if (const int error = fileio::syncData(fd_, path_))
            fail(error);
    }
    if (beforeCommit)
        beforeCommit();
    if (injectedFault(Step::Commit, path_))
        throw IoError(path_, operation_, QStringLiteral("сбой переименования"));
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        fail(errno);
    if (const int error = fileio::renameFile(QFile::decodeName(temporary_), target_))
        fail(error);
    temporary_.clear();
    // A rename is durable only once the folder that holds the name is on disk too.
    if (synced_)
        fileio::syncFolder(QFileInfo(target_).absolutePath());
}

void replace(const QString& path, const QByteArray& bytes, const QString& operation,
             const std::function<void()>& beforeCommit)
{
    Replacement out(path, operation);
    out.write(bytes);
    out.commit(beforeCommit);
}

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

}  // namespace atomicfile
