#include "core/storage/atomic_file.h"

#include "core/storage/errors.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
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

// A rename is durable only once the folder that holds the name is on disk too.
void syncFolder(const QString& filePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void replace(const QString& path, const QByteArray& bytes, const QString& operation,
             const std::function<void()>& beforeCommit)
{
    QSaveFile out(path);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        throw IoError(path, operation, out.errorString());
    if (injectedFault(Step::Write, path))
        throw IoError(path, operation, QStringLiteral("сбой записи"));
    if (out.write(bytes) != bytes.size() || !out.flush())
        throw IoError(path, operation, out.errorString());
    if (beforeCommit)
        beforeCommit();
    if (injectedFault(Step::Commit, path))
        throw IoError(path, operation, QStringLiteral("сбой переименования"));
    if (!out.commit())  // flushes to disk, then renames over the file
        throw IoError(path, operation, out.errorString());
    syncFolder(path);
}

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

}  // namespace atomicfile
