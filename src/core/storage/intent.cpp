#include "core/storage/intent.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/program_folder.h"
#include "core/storage/temp_names.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace intent {
namespace {

const QString kOperation = QStringLiteral("запись журнала команды");

QString dataFolder()
{
    return programfolder::resolve(QStringLiteral("Baza"));
}

// Paths inside the program folder are kept relative to it, so a folder moved between runs
// still finds its files.
QString stored(const QString& file)
{
    const QDir root(programfolder::root());
    const QString relative = root.relativeFilePath(file);
    return relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative) ? file : relative;
}

QString real(const QString& file)
{
    return QDir::cleanPath(QDir::isAbsolutePath(file) ? file : QDir(programfolder::root()).filePath(file));
}

// What the record says of a file it names: which file it is and how long it was.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 length = 0;  // 0 for a folder
    bool sameFile(const Identity& other) const { return device == other.device && inode == other.inode; }
};
using Identities = QMap<QString, Identity>;

std::optional<Identity> identityOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Identity{quint64(st.st_dev), quint64(st.st_ino), S_ISDIR(st.st_mode) ? 0 : qint64(st.st_size)};
}

// A record file of the data folder: a ".dat" file lying in it (or the file such a name links to).
bool isRecordFile(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    const QFileInfoList own = QDir(dataFolder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : own)
        if (f.suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0 && f.canonicalFilePath() == file)
            return true;
    return false;
}

// What the pending name stands beside: the file its rename replaces, or the staging folder it
// lies in. Empty when it is of neither form.
QString baseOf(const QString& pending, bool* staged)
{
    const QFileInfo info(pending);
    *staged = tempnames::isStagingFolder(info.absolutePath(), dataFolder());
    if (*staged)
        return info.absolutePath();
    const QString target = tempnames::targetOf(info.fileName());
    return target.isEmpty() ? QString() : info.absolutePath() + QLatin1Char('/') + target;
}

// One value a line: newlines and the escape itself escaped.
QString escaped(QString text)
{
    return text.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('\n'), QLatin1String("%0A"));
}

QString unescaped(QString text)
{
    return text.replace(QLatin1String("%0A"), QLatin1String("\n")).replace(QLatin1String("%25"), QLatin1String("%"));
}

QByteArray checksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray serialised(const Record& record)
{
    QString text = QStringLiteral("command=%1\n").arg(escaped(record.command));
    if (!record.phase.isEmpty())
        text += QStringLiteral("phase=%1\n").arg(escaped(record.phase));
    if (!record.pending.isEmpty())
        text += QStringLiteral("pending=%1\n").arg(escaped(stored(record.pending)));
    for (const auto& a : record.appends)
        text += QStringLiteral("append=%1 %2\n").arg(a.length).arg(escaped(stored(a.file)));
    for (auto it = record.values.cbegin(); it != record.values.cend(); ++it)
        for (const QString& v : it.value())
            text += QStringLiteral("value.%1=%2\n").arg(escaped(it.key()), escaped(v));
    // The data folder and the appended files exist; a pending file or its target may not yet.
    const auto identify = [&text](const QString& file, bool required) {
        const std::optional<Identity> id = identityOf(file);
        if (!id && required)
            throw IoError(path(), kOperation, QStringLiteral("нет файла \"%1\"").arg(file));
        if (id)
            text += QStringLiteral("file=%1 %2 %3 %4\n")
                        .arg(id->device)
                        .arg(id->inode)
                        .arg(id->length)
                        .arg(escaped(stored(file)));
    };
    identify(dataFolder(), true);
    for (const auto& a : record.appends)
        identify(a.file, true);
    if (!record.pending.isEmpty()) {
        bool staged = false;
        identify(record.pending, false);
        if (const QString base = baseOf(record.pending, &staged); !base.isEmpty())
            identify(base, false);
    }
    const QByteArray bytes = text.toUtf8();
    return bytes + "sum=" + checksum(bytes) + '\n';
}

// The record and the identities it carries; the reason when it cannot be read as one.
struct Parsed {
    Record record;
    Identities identities;
    QString failure;
};

Parsed parsed(const QByteArray& bytes)
{
    Parsed p;
    const QString damaged = QStringLiteral("запись повреждена или написана не этой программой");
    const qsizetype sum = bytes.lastIndexOf("sum=", bytes.size() - 1);
    if (sum < 0 || (sum > 0 && bytes[sum - 1] != '\n') || bytes.mid(sum + 4).trimmed() != checksum(bytes.left(sum))) {
        p.failure = damaged;
        return p;
    }
    Record& record = p.record;
    for (const QString& line : QString::fromUtf8(bytes.left(sum)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        bool ok = eq > 0;
        if (key == QLatin1String("command")) {
            record.command = unescaped(value);
        } else if (key == QLatin1String("phase")) {
            record.phase = unescaped(value);
        } else if (key == QLatin1String("pending")) {
            record.pending = real(unescaped(value));
        } else if (key == QLatin1String("append")) {
            const qsizetype space = value.indexOf(QLatin1Char(' '));
            const qint64 length = value.left(space).toLongLong(&ok);
            ok = ok && space > 0 && length >= 0;
            record.appends.push_back({real(unescaped(value.mid(space + 1))), length});
        } else if (key == QLatin1String("file")) {
            const QStringList parts = value.split(QLatin1Char(' '));
            Identity id;
            bool device = false, inode = false, length = false;
            if (parts.size() >= 4) {
                id = {parts[0].toULongLong(&device), parts[1].toULongLong(&inode), parts[2].toLongLong(&length)};
                p.identities.insert(real(unescaped(parts.mid(3).join(QLatin1Char(' ')))), id);
            }
            ok = device && inode && length;
        } else if (key.startsWith(QLatin1String("value."))) {
            record.values[unescaped(key.mid(6))].append(unescaped(value));
        } else {
            ok = false;
        }
        if (!ok) {
            p.failure = damaged;
            return p;
        }
    }
    if (record.command.isEmpty())
        p.failure = damaged;
    return p;
}

// Why the record does not prove itself; empty when it does.
QString proofFailure(const Record& record, const Identities& identities)
{
    const auto changed = [](const QString& file) {
        return QStringLiteral("файл \"%1\" не тот, что был, когда команда начиналась").arg(QDir::toNativeSeparators(file));
    };
    const auto now = [](const QString& file) { return identityOf(file); };
    const auto was = [&](const QString& file) {
        return identities.contains(file) ? std::optional<Identity>(identities.value(file)) : std::nullopt;
    };
    const auto same = [](const std::optional<Identity>& a, const std::optional<Identity>& b) {
        return a.has_value() == b.has_value() && (!a || a->sameFile(*b));
    };
    if (!was(dataFolder()) || !same(now(dataFolder()), was(dataFolder())))
        return changed(dataFolder());
    for (const auto& a : record.appends) {
        if (!isRecordFile(a.file))
            return QStringLiteral("\"%1\" - не файл записей папки данных").arg(QDir::toNativeSeparators(a.file));
        const auto before = was(a.file);
        const auto current = now(a.file);
        if (!before || !same(current, before) || current->length < before->length || a.length > before->length)
            return changed(a.file);
    }
    if (record.pending.isEmpty())
        return {};
    bool staged = false;
    const QString base = baseOf(record.pending, &staged);
    if (base.isEmpty() || (!staged && !isRecordFile(base)))
        return QStringLiteral("\"%1\" - не временный файл программы").arg(QDir::toNativeSeparators(record.pending));
    const auto pending = was(record.pending);
    if (!pending)
        return changed(record.pending);
    if (now(record.pending)) {
        // Not committed: the temporary file is the one the command made, and what it would
        // replace is as the command found it.
        if (!same(now(record.pending), pending))
            return changed(record.pending);
        const auto current = now(base);
        if (!same(current, was(base)) || (current && !staged && current->length != was(base)->length))
            return changed(base);
        return {};
    }
    // Committed: the temporary file has taken its target's place. A staging folder goes only
    // when its command ends; while it is there it is the one the command made.
    if (staged ? now(base) && !same(now(base), was(base)) : !same(now(base), pending))
        return changed(base);
    return {};
}

}  // namespace

QString path()
{
    return programfolder::resolve(QStringLiteral("Tamrex.jrn"));
}

Journal::Journal(const Record& record)
{
    atomicfile::replace(path(), serialised(record), kOperation);
}

void Journal::advance(const Record& record)
{
    atomicfile::replace(path(), serialised(record), kOperation);
}

Journal::~Journal()
{
    if (!kept_)
        clear();
}

std::optional<Record> left()
{
    const QFileInfo info(path());
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    QString failure;
    if (info.isSymLink() || !info.isFile()) {
        failure = QStringLiteral("на месте записи лежит не файл");
    } else {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            failure = QStringLiteral("запись не удалось прочитать: %1").arg(file.errorString());
        } else {
            const Parsed p = parsed(file.readAll());
            failure = p.failure.isEmpty() ? proofFailure(p.record, p.identities) : p.failure;
            if (failure.isEmpty())
                return p.record;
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
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (::rename(QFile::encodeName(file).constData(), QFile::encodeName(aside).constData()) != 0)
        return {};
    fileio::syncFolder(QFileInfo(file).absolutePath());
    return aside;
}

void clear()
{
    const QString file = path();
    if (QFile::remove(file))
        fileio::syncFolder(QFileInfo(file).absolutePath());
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
        if (error == 0 && ::fsync(fd) != 0)
            error = errno;
        if (fd >= 0)
            ::close(fd);
        if (error != 0)
            failures << QStringLiteral("\"%1\": %2").arg(a.file, fileio::reason(error));
    }
    return failures;
}

bool committed(const Record& record)
{
    return !record.pending.isEmpty() && !QFileInfo::exists(record.pending);
}

}  // namespace intent
