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

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace intent {
namespace {

const QString kOperation = QStringLiteral("запись журнала команды");
// The record's name in the program folder.
const QString kName = QStringLiteral("Tamrex.jrn");
// The bytes at either end of a file that its checksums cover: a few records of any kind.
constexpr qint64 kWindow = 4096;

QString dataFolder()
{
    return QDir::cleanPath(programfolder::resolve(QStringLiteral("Baza")));
}

QString native(const QString& file)
{
    return QDir::toNativeSeparators(file);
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

QByteArray checksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// What a reboot keeps of a file on every file system: its length and checksums of its first and
// last bytes before that length.
struct Print {
    qint64 length = 0;
    QByteArray head;
    QByteArray tail;
    bool operator==(const Print&) const = default;
    QString text() const { return QStringLiteral("%1 %2 %3").arg(length).arg(QString::fromLatin1(head), QString::fromLatin1(tail)); }
};

// The print of the file's first `length` bytes (-1: all of it); nothing when it is no file or
// shorter than that.
std::optional<Print> printOf(const QString& path, qint64 length = -1)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (length < 0)
        length = file.size();
    if (file.size() < length)
        return std::nullopt;
    const qint64 window = std::min(kWindow, length);
    const QByteArray head = file.read(window);
    if (!file.seek(length - window))
        return std::nullopt;
    const QByteArray tail = file.read(window);
    if (head.size() != window || tail.size() != window)
        return std::nullopt;
    return Print{length, checksum(head), checksum(tail)};
}

// "<length> <head> <tail>" at the start of `parts`.
std::optional<Print> printFrom(const QStringList& parts)
{
    bool ok = false;
    const qint64 length = parts.value(0).toLongLong(&ok);
    if (parts.size() < 3 || !ok || length < 0 || parts[1].size() != 64 || parts[2].size() != 64)
        return std::nullopt;
    return Print{length, parts[1].toLatin1(), parts[2].toLatin1()};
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

// The name of a record file lying straight in the data folder, whether the file is there or not.
bool inDataFolder(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return info.suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0 && !folder.isEmpty()
        && folder == QFileInfo(dataFolder()).canonicalFilePath();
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

bool present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// What the record says of the files as they were: the data folder it was written for, each
// append's print before it, whether the pending file had been made, the print of the file it
// replaces, and, once sealed, the pending file's own final print.
struct Proof {
    QString data;
    std::vector<Print> appends;  // in the order of record.appends
    std::vector<std::optional<Print>> found;  // in the order of record.found; nothing: absent
    bool seen = false;
    std::optional<Print> target;
    std::optional<Print> sealed;
};

IoError missing(const QString& file)
{
    return IoError(path(), kOperation, QStringLiteral("нет файла \"%1\"").arg(native(file)));
}

QByteArray serialised(const Record& record, const std::optional<Print>& sealed)
{
    if (!QFileInfo(dataFolder()).isDir())
        throw missing(dataFolder());
    QString text = QStringLiteral("command=%1\n").arg(escaped(record.command));
    if (!record.phase.isEmpty())
        text += QStringLiteral("phase=%1\n").arg(escaped(record.phase));
    text += QStringLiteral("data=%1\n").arg(escaped(stored(dataFolder())));
    for (const auto& a : record.appends) {
        const std::optional<Print> before = printOf(a.file, a.length);
        if (!before || a.most < 0)
            throw missing(a.file);
        text += QStringLiteral("append=%1 %2 %3 %4\n")
                    .arg(a.length)
                    .arg(a.most)
                    .arg(QString::fromLatin1(before->head) + QLatin1Char(' ') + QString::fromLatin1(before->tail),
                         escaped(stored(a.file)));
    }
    for (const QString& file : record.found) {
        if (const std::optional<Print> print = printOf(file))
            text += QStringLiteral("found=%1 %2\n").arg(print->text(), escaped(stored(file)));
        else if (!present(file))
            text += QStringLiteral("absent=%1\n").arg(escaped(stored(file)));
        else
            throw missing(file);
    }
    if (!record.pending.isEmpty()) {
        text += QStringLiteral("pending=%1\n").arg(escaped(stored(record.pending)));
        if (present(record.pending))
            text += QStringLiteral("seen=1\n");
        bool staged = false;
        const QString base = baseOf(record.pending, &staged);
        if (!staged && !base.isEmpty())
            if (const auto target = printOf(base))
                text += QStringLiteral("target=%1\n").arg(target->text());
        if (sealed)
            text += QStringLiteral("sealed=%1\n").arg(sealed->text());
    }
    for (auto it = record.values.cbegin(); it != record.values.cend(); ++it)
        for (const QString& v : it.value())
            text += QStringLiteral("value.%1=%2\n").arg(escaped(it.key()), escaped(v));
    const QByteArray bytes = text.toUtf8();
    return bytes + "sum=" + checksum(bytes) + '\n';
}

// The record and what it says of the files; the reason when it cannot be read as one.
struct Parsed {
    Record record;
    Proof proof;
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
    Proof& proof = p.proof;
    for (const QString& line : QString::fromUtf8(bytes.left(sum)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        const QStringList parts = value.split(QLatin1Char(' '));
        bool ok = eq > 0;
        if (key == QLatin1String("command")) {
            record.command = unescaped(value);
        } else if (key == QLatin1String("phase")) {
            record.phase = unescaped(value);
        } else if (key == QLatin1String("data")) {
            proof.data = real(unescaped(value));
        } else if (key == QLatin1String("pending")) {
            record.pending = real(unescaped(value));
        } else if (key == QLatin1String("seen")) {
            proof.seen = value == QLatin1String("1");
            ok = ok && proof.seen;
        } else if (key == QLatin1String("append")) {
            bool most = false;
            const std::optional<Print> before = printFrom(QStringList{parts.value(0), parts.value(2), parts.value(3)});
            const qint64 bound = parts.value(1).toLongLong(&most);
            ok = ok && parts.size() >= 5 && before && most && bound >= 0;
            if (ok) {
                record.appends.push_back({real(unescaped(parts.mid(4).join(QLatin1Char(' ')))), before->length, bound});
                proof.appends.push_back(*before);
            }
        } else if (key == QLatin1String("found")) {
            const std::optional<Print> print = printFrom(parts);
            ok = ok && parts.size() >= 4 && print;
            if (ok) {
                record.found.append(real(unescaped(parts.mid(3).join(QLatin1Char(' ')))));
                proof.found.push_back(print);
            }
        } else if (key == QLatin1String("absent")) {
            record.found.append(real(unescaped(value)));
            proof.found.push_back(std::nullopt);
        } else if (key == QLatin1String("target") || key == QLatin1String("sealed")) {
            const std::optional<Print> print = printFrom(parts);
            ok = ok && parts.size() == 3 && print;
            (key == QLatin1String("target") ? proof.target : proof.sealed) = print;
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
    if (record.command.isEmpty() || proof.data.isEmpty())
        p.failure = damaged;
    return p;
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
        if (print ? printOf(file) != print : present(file))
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
    if (present(record.pending)) {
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

QString& stopReason()
{
    static QString why;
    return why;
}

int& settling()
{
    static int depth = 0;
    return depth;
}

// The unfinished command as the person knows it, read from its record as it stands.
QString commandName()
{
    QFile file(path());
    if (QFileInfo(path()).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray first = file.readLine().trimmed();
        static const QMap<QByteArray, QString> names{
            {"command=import", QStringLiteral("Долив карточек из старой картотеки")},
            {"command=move", QStringLiteral("Перенос карточек в архив")},
            {"command=cut-off", QStringLiteral("Удаление старых карточек")},
            {"command=restore", QStringLiteral("Восстановление базы из архива")},
        };
        if (names.contains(first))
            return names.value(first);
    }
    return {};
}

int& running()
{
    static int depth = 0;
    return depth;
}

// What the standing record names: its files, or every record file of the data folder.
struct Named {
    QStringList files;
    bool wholeDataFolder = false;
};

Named named()
{
    Named n;
    QFile file(path());
    const Parsed p = QFileInfo(path()).isFile() && file.open(QIODevice::ReadOnly) ? parsed(file.readAll()) : Parsed{};
    const QString& command = p.record.command;
    const bool cutOff = command == QLatin1String("cut-off");
    if (!p.failure.isEmpty() || !(cutOff || command == QLatin1String("import") || command == QLatin1String("move"))) {
        n.wholeDataFolder = true;
        return n;
    }
    for (const auto& a : p.record.appends)
        n.files << a.file;
    n.files << p.record.found;
    bool staged = false;
    if (const QString base = p.record.pending.isEmpty() ? QString() : baseOf(p.record.pending, &staged);
        !base.isEmpty() && !staged)
        n.files << base;
    if (cutOff)
        for (const char* name : {"Anketi.dat", "ArhAnket.dat", "KartIsh.dat", "ArhIsh.dat"})
            n.files << programfolder::resolve(QStringLiteral("Baza\\") + QLatin1String(name));
    return n;
}

// One file under both names: the same file where either exists, else the same path as the
// resolver spells it (a record file not made yet).
bool sameFile(const QString& a, const QString& b)
{
    const QString realA = QFileInfo(a).canonicalFilePath();
    const QString realB = QFileInfo(b).canonicalFilePath();
    if (!realA.isEmpty() || !realB.isEmpty())
        return realA == realB;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
               .compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()), Qt::CaseInsensitive)
           == 0;
}

bool namedBy(const Named& n, const QString& file)
{
    if (n.wholeDataFolder)
        return inDataFolder(file);
    return std::any_of(n.files.cbegin(), n.files.cend(), [&](const QString& f) { return sameFile(f, file); });
}

// Whether a record lies in the program folder, under any spelling of its name. Asked before every
// write of a record file, so by the names alone, without the resolver's listing of every entry.
bool recordLies()
{
    DIR* folder = ::opendir(QFile::encodeName(programfolder::root()).constData());
    if (!folder)
        return present(path());
    bool found = false;
    while (const dirent* entry = ::readdir(folder))
        if (QFile::decodeName(entry->d_name).compare(kName, Qt::CaseInsensitive) == 0) {
            found = true;
            break;
        }
    ::closedir(folder);
    return found;
}

// A record stands that neither the start's settling nor its own command is writing.
bool standsApart()
{
    return settling() == 0 && running() == 0 && recordLies();
}

}  // namespace

QString path()
{
    return programfolder::resolve(kName);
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
    atomicfile::replace(path(), serialised(record_, final), kOperation);
    sealed_ = final ? final->text() : QString();
    bool staged = false;
    const QString base = final ? baseOf(record_.pending, &staged) : QString();
    const std::optional<Print> found = base.isEmpty() || staged ? std::nullopt : printOf(base);
    found_ = found ? found->text() : QString();
}

bool Journal::committed() const
{
    bool staged = false;
    const QString base = sealed_.isEmpty() || present(record_.pending) ? QString() : baseOf(record_.pending, &staged);
    const std::optional<Print> now = base.isEmpty() || staged ? std::nullopt : printOf(base);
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

Journal::Running::Running()
{
    ++running();
}

Journal::Running::~Running()
{
    --running();
}

Settling::Settling()
{
    ++settling();
}

Settling::~Settling()
{
    --settling();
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
            Parsed p = parsed(file.readAll());
            failure = p.failure.isEmpty() ? proofFailure(p.record, p.proof) : p.failure;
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
    for (int n = 2; present(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (fileio::renameFile(file, aside) != 0)
        return {};
    fileio::syncFolder(QFileInfo(file).absolutePath());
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
    stopReason().clear();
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

void stoppedBy(const QString& why)
{
    stopReason() = why;
}

QString standing()
{
    if (!present(path()))
        return {};
    const QString name = commandName();
    QString text = name.isEmpty() ? QStringLiteral("Не завершена прерванная команда (её запись - \"%1\")").arg(native(path()))
                                  : QStringLiteral("Не завершена команда \"%1\"").arg(name);
    text += stopReason().isEmpty() ? QStringLiteral(".") : QStringLiteral(". Ей мешает: %1").arg(stopReason());
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString wayOut()
{
    return QStringLiteral("Если причину устранить нельзя, восстановите базу из резервной копии (\"Сервис\" - "
                          "\"Восстановить Всю базу из архива Backup\"): восстановление сначала отложит запись этой "
                          "команды, сохранив всё, что она могла оставить.");
}

QString triedAgainLater()
{
    return QStringLiteral(" Программа попробует снова при следующем запуске; до тех пор перенос карточек в архив, "
                          "удаление старых карточек и долив не выполняются. ")
        + wayOut();
}

namespace {

// How every refusal ends: what the person can do about the unfinished command.
QString untilSettled()
{
    return QStringLiteral("Устраните причину и запустите программу снова: при запуске программа попробует завершить "
                          "эту команду. ")
        + wayOut();
}

}  // namespace

std::optional<QString> unfinished()
{
    if (!present(path()))
        return std::nullopt;
    return standing() + QStringLiteral("\nПока она не завершена, перенос карточек в архив, удаление старых карточек и "
                                       "долив не выполняются. ")
        + untilSettled();
}

void refuseWhileUnfinished()
{
    // The start settling a record left on disk goes on with it.
    if (settling() > 0)
        return;
    if (const std::optional<QString> message = unfinished())
        throw AppError(*message);
}

QString fingerprint(const QString& file)
{
    const std::optional<Print> print = printOf(file);
    return print ? print->text() : QString();
}

bool owned(const QString& file)
{
    return standsApart() && namedBy(named(), file);
}

void refuseWriting(const QStringList& files)
{
    if (!standsApart())
        return;
    const Named n = named();
    for (const QString& file : files)
        if (namedBy(n, file))
            throw AppError(standing()
                           + QStringLiteral("\nФайл \"%1\" принадлежит этой команде: пока она не завершена, другие "
                                            "команды в него не пишут. Ничего не записано. ")
                                 .arg(native(file))
                           + untilSettled());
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
    return !record.pending.isEmpty() && !record.pendingLost && !present(record.pending);
}

}  // namespace intent
