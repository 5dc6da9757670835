#include "core/storage/atomic_file.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atomicfile {
namespace {

FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}

bool injectedFault(Step step, const QString& path)
{
    return faultHook() && faultHook()(step, path);
}

// The new content's file beside the target, removed again unless it is renamed over the target.
class TemporaryFile {
public:
    TemporaryFile(const QString& target, const QString& operation)
    {
        // The kernel applies the umask to a new file's mode; an existing file's mode is kept.
        struct stat st;
        const bool exists = ::stat(QFile::encodeName(target).constData(), &st) == 0;
        for (int attempt = 0; fd_ < 0; ++attempt) {
            path_ = QFile::encodeName(target) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && (errno != EEXIST || attempt == 100))
                throw IoError(target, operation, fileio::reason(errno));
        }
        if (exists)
            ::fchmod(fd_, st.st_mode & 07777);
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    // Closes the file and renames it over the target: 0, or the error number.
    int commit(const QString& target)
    {
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0)
            return errno;
        if (::rename(path_.constData(), QFile::encodeName(target).constData()) != 0)
            return errno;
        path_.clear();
        return 0;
    }

private:
    QByteArray path_;
    int fd_ = -1;
};

int syncData(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

}  // namespace

void replace(const QString& path, const QByteArray& bytes, const QString& operation,
             const std::function<void()>& beforeCommit)
{
    // A link is replaced where it points, so the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    TemporaryFile out(target, operation);
    if (injectedFault(Step::Write, path))
        throw IoError(path, operation, QStringLiteral("сбой записи"));
    int error = fileio::writeAt(out.fd(), path, 0, bytes.constData(), bytes.size());
    if (error == 0)
        error = syncData(out.fd());
    if (error != 0)
        throw IoError(path, operation, fileio::reason(error));
    if (beforeCommit)
        beforeCommit();
    if (injectedFault(Step::Commit, path))
        throw IoError(path, operation, QStringLiteral("сбой переименования"));
    if (const int e = out.commit(target))
        throw IoError(path, operation, fileio::reason(e));
    // A rename is durable only once the folder that holds the name is on disk too.
    fileio::syncFolder(QFileInfo(target).absolutePath());
}

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

}  // namespace atomicfile
