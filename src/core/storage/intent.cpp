#include "core/storage/intent.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent_format.h"
#include "core/storage/program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace intent {

using namespace format;

namespace {

// The record's bytes, every one: a read that fails is an IoError, not a damaged record.
QByteArray wholeOf(QFile& file)
{
    QByteArray bytes(file.size(), Qt::Uninitialized);
    if (const int error = fileio::readAt(file.handle(), 0, bytes.data(), bytes.size()))
        throw IoError(native(file.fileName()), QStringLiteral("чтение"), fileio::reason(error));
    return bytes;
}

// Why the record does not prove itself; empty when it does. Marks a pending file lost whose
// target is still the file the command found.
QString proofFailure(Record& record, const Proof& proof)
{
    const auto changed = [](const QString& file) {
        return QStringLiteral("файл \"%1\" не тот, что был, когда команда начиналась").arg(native(file));
    };
    if (proof.data != dataFolder() || !QFileInfo(dataFolder()).isDir())
        return changed(dataFolder());
    for (std::size_t i = 0; i < record.appends.size(); ++i) {
        const auto& a = record.appends[i];
        if (!isRecordFile(a.file))
            return QStringLiteral("\"%1\" - не файл записей папки данных").arg(native(a.file));
        // The same file up to where the command began, and no longer than the command could make it.
        const qint64 length = QFileInfo(a.file).size();
        if (printOf(a.file, a.length) != proof.appends[i] || length > a.length + a.most)
            return changed(a.file);
    }
    for (qsizetype i = 0; i < record.found.size(); ++i) {
        const QString& file = record.found[i];
        const std::optional<Print>& print = proof.found[std::size_t(i)];
        if (print ? !isRecordFile(file) : !inDataFolder(file))
            return QStringLiteral("\"%1\" - не файл записей папки данных").arg(native(file));
        if (print ? printOf(file) != print : fileio::present(file))
            return changed(file);
    }
    if (record.pending.isEmpty())
        return {};
    bool staged = false;
    const QString base = baseOf(record.pending, &staged);
    if (base.isEmpty() || (!staged && !isRecordFile(base)))
        return QStringLiteral("\"%1\" - не временный файл программы").arg(native(record.pending));
    // A staging folder is the restore's own: its recovery checks what lies in it.
    if (staged)
        return {};
    if (!proof.seen || !proof.target)
        return changed(record.pending);
    const std::optional<Print> target = printOf(base);
    const QFileInfo pending(record.pending);
    if (fileio::present(record.pending)) {
        // Not committed: the temporary file is the one the command made, and what it would
        // replace is as the command found it.
        if (!pending.isFile() || pending.isSymLink() || (proof.sealed && printOf(record.pending) != proof.sealed))
            return changed(record.pending);
        return target == proof.target ? QString() : changed(base);
    }
    // Committed: the sealed temporary file has taken its target's place.
    if (proof.sealed && target == proof.sealed)
        return {};
    // Gone before its rename: the command had not committed.
    if (target == proof.target) {
        record.pendingLost = true;
        return {};
    }
    return changed(base);
}

}  // namespace

QString path()
{
    return programfolder::resolve(Name);
}

QStringList setAsideRecords()
{
    const QFileInfo record(path());
    const QDir folder(record.absolutePath());
    QStringList found;
    for (const QString& name : folder.entryList({record.fileName() + QStringLiteral(".aside-*")},
                                                QDir::Files | QDir::Hidden | QDir::System))
        found << folder.filePath(name);
    return found;
}

Journal::Journal(const Record& record) : record_(record)
{
    refuseWhileUnfinished();
    write(false);
}

void Journal::advance(const Record& record)
{
    record_ = record;
    write(false);
}

void Journal::seal()
{
    write(true);
}

void Journal::write(bool seal)
{
    std::optional<Print> final;
    if (seal && !(final = printOf(record_.pending)))
        throw missing(record_.pending);
    atomicfile::replace(path(), serialised(record_, final), Operation);
    sealed_ = final ? final->text() : QString();
    bool staged = false;
    const QString base = final ? baseOf(record_.pending, &staged) : QString();
    const std::optional<Print> found = base.isEmpty() || staged ? std::nullopt : printOf(base);
    found_ = found ? found->text() : QString();
}

std::optional<bool> Journal::committed() const
{
    bool staged = false;
    const QString base = sealed_.isEmpty() || fileio::present(record_.pending) ? QString() : baseOf(record_.pending, &staged);
    std::optional<Print> now;
    try {
        now = base.isEmpty() || staged ? std::nullopt : printOf(base);
    } catch (const IoError&) {
        return std::nullopt;
    }
    // A new content the same as the old one changes nothing, renamed or not: not committed.
    return now && now->text() == sealed_ && sealed_ != found_;
}

void Journal::keep(const QString& why)
{
    kept_ = true;
    if (!why.isEmpty())
        stoppedBy(why);
}

Journal::~Journal()
{
    // A record that cannot be removed is settled by the next start the way the command ended.
    if (!kept_)
        if (const QString failure = clear(); !failure.isEmpty())
            stoppedBy(failure);
}

std::optional<Record> left()
{
    if (!stands())
        return std::nullopt;
    const QFileInfo info(path());
    QString failure;
    if (info.isSymLink() || !info.isFile()) {
        failure = QStringLiteral("на месте записи лежит не файл");
    } else {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            failure = QStringLiteral("запись не удалось прочитать: %1").arg(file.errorString());
        } else {
            try {
                Parsed p = parsed(wholeOf(file));
                failure = p.failure.isEmpty() ? proofFailure(p.record, p.proof) : p.failure;
                if (failure.isEmpty())
                    return p.record;
            } catch (const IoError& error) {
                // Neither proven nor disproven: the record stays, owning its files, for the next start.
                Record unread;
                unread.command = Unread;
                unread.values[Reason] = QStringList{error.message()};
                return unread;
            }
        }
    }
    Record refused;
    refused.command = SetAside;
    refused.values[Reason] = QStringList{failure};
    refused.values[Aside] = QStringList{setAside()};
    return refused;
}

// The record moved out of the way under a name of its own; where it now lies (empty when it
// could not be moved).
QString setAside()
{
    const QString file = path();
    const QString stem = file + QStringLiteral(".aside-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = stem;
    for (int n = 2; fileio::present(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (fileio::renameFile(file, aside) != 0)
        return {};
    fileio::syncFolder(QFileInfo(file).absolutePath());
    // What stopped the record set aside stops nothing now.
    stoppedBy({});
    return aside;
}

QString clear()
{
    const QString file = path();
    if (const int error = fileio::removeFile(file); error != 0 && error != ENOENT)
        return QStringLiteral("запись \"%1\" не удалось удалить: %2").arg(native(file), fileio::reason(error));
    // Not on disk until its folder is: a power cut would bring the record back.
    if (const int error = fileio::syncFolder(QFileInfo(file).absolutePath()))
        return QStringLiteral("удаление записи \"%1\" не удалось записать на диск: %2").arg(native(file), fileio::reason(error));
    stoppedBy({});
    return {};
}

QString cleared()
{
    const QString failure = clear();
    if (failure.isEmpty())
        return {};
    stoppedBy(failure);
    return QStringLiteral("\nНо %1; следующий запуск программы проверит её снова.").arg(failure);
}

QString fingerprint(const QString& file)
{
    const std::optional<Print> print = printOf(file);
    return print ? print->text() : QString();
}

QStringList undoAppends(const Record& record)
{
    QStringList failures;
    for (const auto& a : record.appends) {
        const QFileInfo info(a.file);
        if (!info.exists() || info.size() <= a.length)
            continue;
        const QByteArray name = QFile::encodeName(a.file);
        const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        int error = fd < 0 ? errno : fileio::resize(fd, a.file, a.length);
        if (error == 0)
            error = fileio::syncData(fd, a.file);
        if (fd >= 0)
            ::close(fd);
        if (error != 0)
            failures << QStringLiteral("\"%1\": %2").arg(native(a.file), fileio::reason(error));
    }
    return failures;
}

bool committed(const Record& record)
{
    return !record.pending.isEmpty() && !record.pendingLost && !fileio::present(record.pending);
}

}  // namespace intent
