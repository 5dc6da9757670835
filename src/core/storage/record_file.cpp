#include "core/storage/record_file.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/program_folder.h"
#include "core/storage/scratch_files.h"

#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The last guard of a file that an unfinished command's record names: every command checks its
// files before it writes anything, so that a refused one leaves no part of itself behind.
void refuseOwned(const QString& path)
{
    intent::refuseWriting({path});
}

}  // namespace

RecordFile::RecordFile(QString name, int recordSize) : name_(std::move(name)), recordSize_(recordSize) {}

RecordFile::~RecordFile() = default;

QString RecordFile::path() const
{
    return path_.isEmpty() ? programfolder::resolve(name_) : path_;
}

bool RecordFile::exists() const
{
    return QFileInfo::exists(path());
}

void RecordFile::openOrCreate()
{
    open(programfolder::resolve(name_), 0, QStringLiteral("открытие"));
}

void RecordFile::recreate()
{
    open(programfolder::resolve(name_), O_TRUNC, QStringLiteral("создание"));
}

// The file is open unbuffered: every write goes to the system at once or fails at once, so a
// failed write leaves no bytes behind to reach the file later.
void RecordFile::open(const QString& resolved, int flags, const QString& operation, bool tell)
{
    release();
    // The old handle is gone either way: a failure tells the views so.
    const auto fail = [&](const QString& reason) {
        changed({true});
        throw IoError(resolved, operation, reason);
    };
    const int fd = ::open(QFile::encodeName(resolved).constData(), O_RDWR | O_CREAT | O_CLOEXEC | flags, 0666);
    if (fd < 0)
        fail(fileio::reason(errno));
    auto file = std::make_unique<QFile>(resolved);
    if (!file->open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(file->errorString());
    }
    path_ = resolved;
    file_ = std::move(file);
    synced_ = !scratchfiles::madeAnewAtStart(resolved);
    if (tell)
        changed({true});
}

void RecordFile::close()
{
    release();
    changed({true});
}

void RecordFile::release()
{
    if (file_)
        file_->close();
    file_.reset();
    path_.clear();
}

bool RecordFile::isOpen() const
{
    return file_ != nullptr;
}

QFile& RecordFile::openFile(const QString& operation) const
{
    if (!file_)
        fail(operation, QStringLiteral("файл не открыт"));
    return *file_;
}

void RecordFile::fail(const QString& operation, const QString& reason) const
{
    throw IoError(path(), operation, reason);
}

int RecordFile::count() const
{
    const QString operation = QStringLiteral("чтение");
    struct stat st;
    if (::fstat(openFile(operation).handle(), &st) != 0)
        fail(operation, fileio::reason(errno));
    return static_cast<int>(st.st_size / recordSize_);
}

void RecordFile::read(int index, void* record) const
{
    readRecords(index, 1, record);
}

void RecordFile::readRecords(int first, int n, void* records) const
{
    const QString operation = QStringLiteral("чтение");
    const int fd = openFile(operation).handle();
    const int total = count();
    if (first < 0 || n < 0 || first > total - n)
        fail(operation, QStringLiteral("записи %1 нет, в файле записей: %2").arg(n > 0 ? first + n - 1 : first).arg(total));
    if (const int error = fileio::readAt(fd, qint64(first) * recordSize_, static_cast<char*>(records), qint64(n) * recordSize_))
        fail(operation, fileio::reason(error));
}

void RecordFile::write(int index, const void* record)
{
    put(index, static_cast<const char*>(record), recordSize_);
}

void RecordFile::save(int index, const void* record)
{
    put(index, static_cast<const char*>(record), recordSize_, Reach::Disk);
}

int RecordFile::append(const void* record)
{
    const int index = count();
    write(index, record);
    return index;
}

void RecordFile::checkWhole(const QByteArray& records, const QString& operation) const
{
    if (records.size() % recordSize_ != 0)
        fail(operation, QStringLiteral("%1 байт не составляют целых записей по %2").arg(records.size()).arg(recordSize_));
}

void RecordFile::appendAll(const QByteArray& records)
{
    checkWhole(records, QStringLiteral("запись"));
    put(count(), records.constData(), records.size());
}

// A failed write leaves the file as it was: the records it overwrote get their old bytes back and
// the file is cut back to the whole records it had, so the next write finds the true count. A
// failed sync is a failed write: what it may not have put on disk is taken back the same way.
void RecordFile::put(int index, const char* records, qint64 size, Reach reach)
{
    refuseOwned(path());
    const QString operation = QStringLiteral("запись");
    const int fd = openFile(operation).handle();
    const int n = count();
    if (index < 0 || index > n)
        fail(operation, QStringLiteral("записи %1 нет, в файле записей: %2").arg(index).arg(n));
    const qint64 at = qint64(index) * recordSize_;
    const qint64 overwritten = std::min(size, qint64(n) * recordSize_ - at);
    QByteArray old;
    if (overwritten > 0) {
        old.resize(overwritten);
        if (const int error = fileio::readAt(fd, at, old.data(), overwritten))
            fail(operation, fileio::reason(error));
    }
    int error = fileio::writeAt(fd, path_, at, records, size);
    if (error == 0 && reach == Reach::Disk && synced_)
        error = fileio::syncData(fd, path_);
    if (error == 0) {
        changed({false, index, int(size / recordSize_), records});
        return;
    }

    QString reason = fileio::reason(error);
    if (overwritten > 0) {
        if (const int e = fileio::writeAt(fd, path_, at, old.constData(), overwritten))
            reason += QStringLiteral("; прежние записи с %1 по %2 не восстановлены: %3")
                          .arg(index + 1).arg(index + overwritten / recordSize_).arg(fileio::reason(e));
    }
    if (const int e = fileio::resize(fd, path_, qint64(n) * recordSize_))
        reason += QStringLiteral("; файл не возвращён к %1 записям: %2").arg(n).arg(fileio::reason(e));
    // Views re-read a file that a failed write may have touched.
    changed({true});
    fail(operation, reason);
}

void RecordFile::truncate(int count)
{
    refuseOwned(path());
    const QString operation = QStringLiteral("усечение");
    QFile& file = openFile(operation);
    if (count < 0)
        fail(operation, QStringLiteral("число записей %1").arg(count));
    if (const int error = fileio::resize(file.handle(), path_, qint64(count) * recordSize_))
        fail(operation, fileio::reason(error));
    changed({true});
}

void RecordFile::sync()
{
    const QString operation = QStringLiteral("сброс на диск");
    const int fd = openFile(operation).handle();
    if (!synced_)
        return;
    if (const int error = fileio::syncData(fd, path_))
        fail(operation, fileio::reason(error));
}

void RecordFile::overwriteAll(const QByteArray& records)
{
    refuseOwned(path());
    const QString operation = QStringLiteral("запись");
    const int fd = openFile(operation).handle();
    checkWhole(records, operation);
    int error = fileio::writeAt(fd, path_, 0, records.constData(), records.size());
    if (error == 0)
        error = fileio::resize(fd, path_, records.size());
    endOverwrite(fd, error, operation,
                 {true, 0, error == 0 ? int(records.size() / recordSize_) : 0, error == 0 ? records.constData() : nullptr});
}

// A scratch file whose overwrite failed is left empty: half a copy would pass for a selection.
void RecordFile::endOverwrite(int fd, int error, const QString& operation, const Change& change)
{
    changed(change);
    if (error == 0)
        return;
    QString reason = fileio::reason(error);
    if (const int e = fileio::resize(fd, path_, 0))
        reason += QStringLiteral("; файл не очищен: %1").arg(fileio::reason(e));
    fail(operation, reason);
}

QByteArray RecordFile::readAll() const
{
    const int n = count();
    QByteArray all(qint64(n) * recordSize_, Qt::Uninitialized);
    readRecords(0, n, all.data());
    return all;
}

void RecordFile::replaceAll(const QByteArray& records, const std::function<void()>& beforeCommit)
{
    refuseOwned(path());
    const QString operation = QStringLiteral("перезапись");
    openFile(operation);
    checkWhole(records, operation);
    const QString target = path_;
    // Its errors name the file and the cause already (an archive append names the archive).
    atomicfile::replace(target, records, operation, beforeCommit);
    // The old handle still reads the replaced file; open the new one under the same path.
    open(target, 0, QStringLiteral("открытие"), false);
    changed({true, 0, int(records.size() / recordSize_), records.constData()});
}

void RecordFile::commitReplacement(atomicfile::Replacement& out, const std::function<void()>& beforeCommit)
{
    commitReplacement(out, beforeCommit, {true, 0, 0, nullptr, true});
}

void RecordFile::commitReplacement(atomicfile::Replacement& out, const std::function<void()>& beforeCommit,
                                   const Change& told)
{
    refuseOwned(path());
    const QString operation = QStringLiteral("перезапись");
    openFile(operation);
    if (out.size() % recordSize_ != 0)
        fail(operation, QStringLiteral("%1 байт не составляют целых записей по %2").arg(out.size()).arg(recordSize_));
    const QString target = path_;
    out.commit(beforeCommit);
    open(target, 0, QStringLiteral("открытие"), false);
    changed(told);
}

void RecordFile::overwriteFrom(const RecordFile& source)
{
    refuseOwned(path());
    const QString operation = QStringLiteral("запись");
    const int fd = openFile(operation).handle();
    const qint64 size = qint64(source.count()) * recordSize_;
    int error = fileio::copyRange(source.handle(), 0, fd, path_, 0, size);
    if (error == 0)
        error = fileio::resize(fd, path_, size);
    endOverwrite(fd, error, operation, {true});
}

int RecordFile::handle() const
{
    return openFile(QStringLiteral("чтение")).handle();
}

int RecordFile::listen(Listener listener, Follower follower)
{
    listeners_.emplace_back(++nextListener_, std::move(listener));
    if (follower)
        followers_.emplace_back(nextListener_, std::move(follower));
    return nextListener_;
}

void RecordFile::unlisten(int id)
{
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    std::erase_if(followers_, [id](const auto& l) { return l.first == id; });
}

void RecordFile::beginShowing()
{
    for (const auto& f : followers_)
        f.second(nullptr, 0);
}

void RecordFile::showRecords(const char* records, int count)
{
    // Called for every write of a rewrite: the followers are not copied as listeners are (none
    // stops following while it is shown records).
    for (const auto& f : followers_)
        f.second(records, count);
}

void RecordFile::changed(const Change& change)
{
    ++version_;
    // A listener may stop listening while it is told.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        l.second(change);
}
