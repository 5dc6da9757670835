#include "core/storage/record_file.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/program_folder.h"

#include <QFileInfo>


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
    open(QIODevice::ReadWrite, QStringLiteral("открытие"));
}

void RecordFile::recreate()
{
    open(QIODevice::ReadWrite | QIODevice::Truncate, QStringLiteral("создание"));
}

void RecordFile::open(QIODevice::OpenMode mode, const QString& operation)
{
    close();
    const QString resolved = programfolder::resolve(name_);
    auto file = std::make_unique<QFile>(resolved);
    if (!file->open(mode))
        throw IoError(resolved, operation, file->errorString());
    path_ = resolved;
    file_ = std::move(file);
    changed({true});
}

void RecordFile::close()
{
    if (file_)
        file_->close();
    file_.reset();
    path_.clear();
    changed({true});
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
    return static_cast<int>(openFile(QStringLiteral("чтение")).size() / recordSize_);
}

void RecordFile::read(int index, void* record) const
{
    const QString operation = QStringLiteral("чтение");
    QFile& file = openFile(operation);
    const int n = count();
    if (index < 0 || index >= n)
        fail(operation, QStringLiteral("записи %1 нет, в файле записей: %2").arg(index).arg(n));
    if (!file.seek(qint64(index) * recordSize_)
        || file.read(static_cast<char*>(record), recordSize_) != recordSize_)
        fail(operation, file.errorString());
}

void RecordFile::write(int index, const void* record)
{
    const QString operation = QStringLiteral("запись");
    QFile& file = openFile(operation);
    const int n = count();
    if (index < 0 || index > n)
        fail(operation, QStringLiteral("записи %1 нет, в файле записей: %2").arg(index).arg(n));
    if (!file.seek(qint64(index) * recordSize_)
        || file.write(static_cast<const char*>(record), recordSize_) != recordSize_ || !file.flush())
        fail(operation, file.errorString());
    changed({false, index, 1, static_cast<const char*>(record)});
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
    const QString operation = QStringLiteral("запись");
    QFile& file = openFile(operation);
    checkWhole(records, operation);
    const int n = count();
    if (!file.seek(qint64(n) * recordSize_) || file.write(records) != records.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.resize(qint64(n) * recordSize_);
        fail(operation, reason);
    }
    changed({false, n, int(records.size() / recordSize_), records.constData()});
}

void RecordFile::truncate(int count)
{
    const QString operation = QStringLiteral("усечение");
    QFile& file = openFile(operation);
    if (count < 0)
        fail(operation, QStringLiteral("число записей %1").arg(count));
    if (!file.resize(qint64(count) * recordSize_))
        fail(operation, file.errorString());
    changed({true});
}

QByteArray RecordFile::readAll() const
{
    const QString operation = QStringLiteral("чтение");
    QFile& file = openFile(operation);
    const qint64 bytes = qint64(count()) * recordSize_;
    if (!file.seek(0))
        fail(operation, file.errorString());
    QByteArray all = file.read(bytes);
    if (all.size() != bytes)
        fail(operation, file.errorString());
    return all;
}

void RecordFile::replaceAll(const QByteArray& records, const std::function<void()>& beforeCommit)
{
    const QString operation = QStringLiteral("перезапись");
    openFile(operation);
    checkWhole(records, operation);
    const QString target = path_;

    try {
        atomicfile::replace(target, records, operation, beforeCommit);
    } catch (const IoError& error) {
        fail(operation, error.message());
    }

    // The old handle still reads the replaced file; open the new one under the same path.
    file_->close();
    auto file = std::make_unique<QFile>(target);
    if (!file->open(QIODevice::ReadWrite)) {
        close();
        throw IoError(target, QStringLiteral("открытие"), file->errorString());
    }
    file_ = std::move(file);
    changed({true, 0, int(records.size() / recordSize_), records.constData()});
}

int RecordFile::listen(Listener listener)
{
    listeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void RecordFile::unlisten(int id)
{
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void RecordFile::changed(const Change& change)
{
    ++version_;
    // A listener may stop listening while it is told.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        l.second(change);
}

