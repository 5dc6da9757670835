#include "core/storage/intent.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace intent {
namespace {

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
    return QDir::isAbsolutePath(file) ? file : QDir(programfolder::root()).filePath(file);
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
    return text.toUtf8();
}

std::optional<Record> parsed(const QByteArray& bytes)
{
    Record record;
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return std::nullopt;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("command")) {
            record.command = unescaped(value);
        } else if (key == QLatin1String("phase")) {
            record.phase = unescaped(value);
        } else if (key == QLatin1String("pending")) {
            record.pending = real(unescaped(value));
        } else if (key == QLatin1String("append")) {
            const qsizetype space = value.indexOf(QLatin1Char(' '));
            bool ok = false;
            const qint64 length = value.left(space).toLongLong(&ok);
            if (space < 0 || !ok || length < 0)
                return std::nullopt;
            record.appends.push_back({real(unescaped(value.mid(space + 1))), length});
        } else if (key.startsWith(QLatin1String("value."))) {
            record.values[unescaped(key.mid(6))].append(unescaped(value));
        } else {
            return std::nullopt;
        }
    }
    if (record.command.isEmpty())
        return std::nullopt;
    return record;
}

}  // namespace

QString path()
{
    return programfolder::resolve(QStringLiteral("Tamrex.jrn"));
}

Journal::Journal(const Record& record)
{
    atomicfile::replace(path(), serialised(record), QStringLiteral("запись журнала команды"));
}

void Journal::advance(const Record& record)
{
    atomicfile::replace(path(), serialised(record), QStringLiteral("запись журнала команды"));
}

Journal::~Journal()
{
    if (!kept_)
        clear();
}

std::optional<Record> left()
{
    QFile file(path());
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return Record{QStringLiteral("unreadable"), {}, {}, {}, {}};
    if (auto record = parsed(file.readAll()))
        return record;
    return Record{QStringLiteral("unreadable"), {}, {}, {}, {}};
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
