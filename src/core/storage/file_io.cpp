/*
 * Wraps the POSIX read, write, kernel copy, truncate, sync, rename and remove calls, retrying on
 * EINTR and on short transfers, and returns an errno value (0 on success) that reason() turns into
 * a message. Each call first asks the test hooks, which are held in function-local statics. A
 * fault hook caps how many bytes a write or read moves and then reports an error, a call hook
 * fails a sync, rename, remove or folder sync outright, and a copy hook limits each kernel copy
 * step. copyRange prefers copy_file_range and falls back to readAt and writeAt.
 */
#include "core/storage/file_io.h"

#include <QFile>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

// Each hook is a function-local static built on first use, so a test can set it before any file
// call without depending on the order of global construction.
FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}

ReadFaultHook& readFaultHook()
{
    static ReadFaultHook hook;
    return hook;
}

CallHook& callHook()
{
    static CallHook hook;
    return hook;
}

CopyHook& copyHook()
{
    static CopyHook hook;
    return hook;
}

int injectedError(Call call, const QString& path)
{
    // A return of 0 means no injected error; any other value serves as the errno of the call.
    return callHook() ? callHook()(call, path) : 0;
}

std::optional<Fault> injectedFault(Op op, const QString& path)
{
    return faultHook() ? faultHook()(op, path) : std::nullopt;
}

// Moves all `size` bytes by repeated calls of `io` (pread or pwrite), going on where a call stopped
// short; `atEnd` is the error when a call moves nothing. `moved` counts the bytes moved.
template <class Io, class Bytes>
int transferAll(Io io, int fd, qint64 offset, Bytes data, qint64 size, int atEnd, qint64* moved = nullptr)
{
    while (size > 0) {
        const ssize_t done = io(fd, data, size_t(size), off_t(offset));
        if (done < 0) {
            // An interrupted call is retried at the same offset, since it moved nothing.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A call that moves nothing means end of file for pread; the caller's atEnd turns it into
        // ENODATA or EIO.
        if (done == 0)
            return atEnd;
        data += done;
        offset += done;
        size -= done;
        // Bytes are counted as they move, so a later failure still leaves readSome the length of
        // the partial read.
        if (moved)
            *moved += done;
    }
    return 0;
}

// The file the handle has open, for the test seam.
QString openPath(int fd)
{
    // Resolves the descriptor through the /proc/self/fd link; the read fault hook is keyed on this
    // path.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

int writeAll(int fd, qint64 offset, const char* data, qint64 size)
{
    const auto chunked = [](int fd, const char* data, size_t size, off_t offset) {
        // Each pwrite is capped at kWriteChunk bytes, so 2.5 chunks take three calls through
        // transferAll.
        return ::pwrite(fd, data, std::min(size, size_t(kWriteChunk)), offset);
    };
    return transferAll(chunked, fd, offset, data, size, EIO);
}

}  // namespace

QString reason(int error)
{
    // Maps errno values to Russian messages; pairs such as EACCES and EPERM, or EMFILE and ENFILE,
    // share one text.
    switch (error) {
    case ENOSPC:
        return QStringLiteral("нет места на диске");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на доступ к файлу");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case EIO:
        return QStringLiteral("ошибка устройства");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    case ENOENT:
        return QStringLiteral("нет такого файла или папки");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case ENODATA:
        return QStringLiteral("файл короче, чем ожидалось");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case EXDEV:
        return QStringLiteral("файл нельзя переместить на другой диск переименованием");
    case EEXIST:
        return QStringLiteral("файл или папка с таким именем уже есть");
    case ENOTEMPTY:
        return QStringLiteral("папка не пуста");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case ELOOP:
        return QStringLiteral("ссылки на папки образуют круг");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    case EMLINK:
        return QStringLiteral("слишком много ссылок на файл");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("нет такого устройства");
    case ESTALE:
        return QStringLiteral("сетевой файл больше недоступен");
    case ETIMEDOUT:
        return QStringLiteral("устройство не ответило вовремя");
    case EINTR:
    case EAGAIN:
        return QStringLiteral("операция прервана, повторите её");
    case EINVAL:
        return QStringLiteral("система отвергла операцию над этим файлом");
    default:
        // The system's own text is English: the number lets an administrator look it up.
        return QStringLiteral("системная ошибка %1").arg(error);
    }
}

int readAt(int fd, qint64 offset, char* data, qint64 size)
{
    int error = 0;
    // Returns 0 only when every requested byte was read; a read cut short by end of file returns
    // ENODATA.
    return readSome(fd, offset, data, size, error) == size ? 0 : error;
}

qint64 readSome(int fd, qint64 offset, char* data, qint64 size, int& error)
{
    qint64 read = 0;
    // Under a read fault only min(accepted, size) bytes are read, and if that succeeds the fault's
    // own error is returned, so the caller sees a short read with that error.
    if (const auto fault = readFaultHook() ? readFaultHook()(openPath(fd), offset, size) : std::nullopt) {
        error = transferAll(::pread, fd, offset, data, std::min(fault->accepted, size), ENODATA, &read);
        if (error == 0)
            error = fault->error;
        return read;
    }
    error = transferAll(::pread, fd, offset, data, size, ENODATA, &read);
    return read;
}

int writeAt(int fd, const QString& path, qint64 offset, const char* data, qint64 size)
{
    if (const auto fault = injectedFault(Op::Write, path)) {
        // The accepted prefix is really written, so those bytes are in the file before the fault's
        // error is returned.
        const int error = writeAll(fd, offset, data, std::min(fault->accepted, size));
        return error != 0 ? error : fault->error;
    }
    return writeAll(fd, offset, data, size);
}

int copyRange(int from, qint64 fromOffset, int to, const QString& toPath, qint64 toOffset, qint64 size)
{
    // A fault hook watches every read and write, so a copy then goes through readAt and writeAt.
    while (size > 0 && (copyHook() || (!faultHook() && !readFaultHook()))) {
        // copy_file_range advances these copies; the offsets themselves move by the count it
        // returns.
        loff_t in = fromOffset;
        loff_t out = toOffset;
        // The copy hook may shrink a step to anything from 1 byte to size, so a test can force
        // many partial copies.
        const qint64 asked = copyHook() ? std::clamp<qint64>(copyHook()(size), 1, size) : size;
        // The system may copy less than asked (some file systems copy in parts): the loop goes on.
        const ssize_t moved = ::copy_file_range(from, &in, to, &out, size_t(asked), 0);
        if (moved < 0 && errno == EINTR)
            continue;
        // These errors mean the kernel copy cannot serve this pair; the bytes still owed go to the
        // read-and-write loop from the offsets reached so far.
        if (moved < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            break;
        if (moved < 0)
            return errno;
        // A return of zero while bytes are still owed means the source ended early.
        if (moved == 0)
            return ENODATA;
        fromOffset += moved;
        toOffset += moved;
        size -= moved;
    }
    QByteArray buffer;
    while (size > 0) {
        // The buffer holds at most kWriteChunk bytes and shrinks for the last part.
        buffer.resize(std::min(size, kWriteChunk));
        if (const int error = readAt(from, fromOffset, buffer.data(), buffer.size()))
            return error;
        if (const int error = writeAt(to, toPath, toOffset, buffer.constData(), buffer.size()))
            return error;
        fromOffset += buffer.size();
        toOffset += buffer.size();
        size -= buffer.size();
    }
    return 0;
}

int resize(int fd, const QString& path, qint64 size)
{
    // A resize fault truncates nothing and only returns its error.
    if (const auto fault = injectedFault(Op::Resize, path))
        return fault->error;
    while (::ftruncate(fd, off_t(size)) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

void setReadFaultHook(ReadFaultHook hook)
{
    readFaultHook() = std::move(hook);
}

void setCallHook(CallHook hook)
{
    callHook() = std::move(hook);
}

void setCopyHook(CopyHook hook)
{
    copyHook() = std::move(hook);
}

int syncData(int fd, const QString& path)
{
    if (const int error = injectedError(Call::SyncData, path))
        return error;
    // The data and the length that reads it back; a new name is made durable by syncFolder.
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

int renameFile(const QString& from, const QString& to)
{
    // The call hook is keyed on the destination path.
    if (const int error = injectedError(Call::Rename, to))
        return error;
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

int removeFile(const QString& path)
{
    if (const int error = injectedError(Call::Remove, path))
        return error;
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

bool present(const QString& path)
{
    struct stat st {};
    // Uses lstat, so a symbolic link counts as present even when its target is missing.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

int syncFolder(const QString& folder)
{
    if (const int error = injectedError(Call::SyncFolder, folder))
        return error;
    const QByteArray name = QFile::encodeName(folder);
    // The folder is opened read-only as a directory so that fsync can flush its entries, such as a
    // name a rename has just made.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace fileio
