/*
 * Writes and reads the intent record's text. `serialised` turns a Record into escaped "key=value"
 * lines, adds a print of each file it names, and ends with a "sum=" line checksumming every
 * earlier byte. `parsed` checks that sum first, then splits the lines back into a Record and a
 * Proof. A print is a length plus SHA-256 hex of the first and last up to 4096 bytes before that
 * length. Paths inside the program folder are written relative to it and made absolute again on
 * reading, against the root of that run.
 */
#include "core/storage/intent_format.h"

#include "core/storage/file_io.h"
#include "core/storage/program_folder.h"
#include "core/storage/temp_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace intent::format {
namespace {

// The bytes at either end of a file that its checksums cover: a few records of any kind.
constexpr qint64 kWindow = 4096;

}  // namespace

QString dataFolder()
{
    // Resolved through programfolder::resolve, so the folder's letter case follows what exists on
    // disk.
    return QDir::cleanPath(programfolder::resolve(QStringLiteral("Baza")));
}

QString native(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

namespace {

// Paths inside the program folder are kept relative to it, so a folder moved between runs
// still finds its files.
QString stored(const QString& file)
{
    const QDir root(programfolder::root());
    const QString relative = root.relativeFilePath(file);
    // A file outside the root gives a relative path climbing out, so it is kept as given. For
    // example, with root /p, /p/Baza/A.dat is stored as "Baza/A.dat", while /q/B.dat gives
    // "../q/B.dat" and stays /q/B.dat.
    return relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative) ? file : relative;
}

QString real(const QString& file)
{
    // The inverse of stored: a relative path is joined to the current root, so the record follows
    // a moved program folder.
    return QDir::cleanPath(QDir::isAbsolutePath(file) ? file : QDir(programfolder::root()).filePath(file));
}

QByteArray checksum(const QByteArray& bytes)
{
    // Hex text, always 64 characters for SHA-256, which printFrom requires of each checksum.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

}  // namespace

std::optional<Print> printOf(const QString& path, qint64 length)
{
    // An absent path or a folder gives nothing before any open is tried.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const auto unreadable = [&path](int error) {
        return IoError(native(path), QStringLiteral("чтение"), fileio::reason(error));
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file removed between the check and the open counts as absent, not as a read error.
        if (errno == ENOENT)
            return std::nullopt;
        throw unreadable(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw unreadable(error);
    }
    // The size comes from the descriptor that is read, so it cannot belong to another file put in
    // its place.
    const qint64 size = st.st_size;
    if (length < 0)
        length = size;
    // A file shorter than the asked length has no print; serialised then reports it as missing.
    if (size < length) {
        ::close(fd);
        return std::nullopt;
    }
    // For a 100-byte length both windows cover bytes 0..99, so head and tail match. For 10000,
    // head covers 0..4095 and tail 5904..9999.
    const qint64 window = std::min(kWindow, length);
    QByteArray head(window, Qt::Uninitialized);
    QByteArray tail(window, Qt::Uninitialized);
    int error = fileio::readAt(fd, 0, head.data(), window);
    // The tail is read only after the head succeeds, and the descriptor is closed before any
    // throw.
    if (error == 0)
        error = fileio::readAt(fd, length - window, tail.data(), window);
    ::close(fd);
    if (error != 0)
        throw unreadable(error);
    // The print holds the asked length, not the file's size, so later appends past it leave the
    // print unchanged.
    return Print{length, checksum(head), checksum(tail)};
}

namespace {

// "<length> <head> <tail>" at the start of `parts`.
std::optional<Print> printFrom(const QStringList& parts)
{
    bool ok = false;
    const qint64 length = parts.value(0).toLongLong(&ok);
    // A missing part gives an empty string that fails the number conversion, so too few parts, a
    // bad or negative length, or a checksum not 64 characters long all give nothing.
    if (parts.size() < 3 || !ok || length < 0 || parts[1].size() != 64 || parts[2].size() != 64)
        return std::nullopt;
    return Print{length, parts[1].toLatin1(), parts[2].toLatin1()};
}

}  // namespace

bool inDataFolder(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, and the emptiness check keeps
    // two missing folders from comparing equal. The file itself need not exist.
    return info.suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0 && !folder.isEmpty()
        && folder == QFileInfo(dataFolder()).canonicalFilePath();
}

bool isRecordFile(const QString& path)
{
    const QFileInfo info(path);
    // The second check follows links, so a link lying elsewhere that points at a ".dat" file in
    // the data folder counts too.
    return info.isFile() && (inDataFolder(path) || inDataFolder(info.canonicalFilePath()));
}

QString baseOf(const QString& pending, bool* staged)
{
    const QFileInfo info(pending);
    *staged = tempnames::isStagingFolder(info.absolutePath(), dataFolder());
    if (*staged)
        return info.absolutePath();
    const QString target = tempnames::targetOf(info.fileName());
    return target.isEmpty() ? QString() : info.absolutePath() + QLatin1Char('/') + target;
}

namespace {

// One value a line: newlines and the escape itself escaped.
QString escaped(QString text)
{
    // "%" goes first, so text already holding "%0A" is written as "%250A" and is not read back as
    // a newline.
    return text.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char('\n'), QLatin1String("%0A"));
}

QString unescaped(QString text)
{
    // Reversed order: "%0A" is undone before "%25", so "%250A" becomes "%0A" again, not a newline.
    return text.replace(QLatin1String("%0A"), QLatin1String("\n")).replace(QLatin1String("%25"), QLatin1String("%"));
}

}  // namespace

IoError missing(const QString& file)
{
    // Said as it is: a file that is there but is no file, or shorter than the command found it,
    // is not "missing".
    const QFileInfo info(file);
    QString why = QStringLiteral("нет файла \"%1\"");
    // The error names the record and Operation, and the reason names the file. A file that is
    // there can only be shorter than the length the command recorded.
    if (info.exists() && !info.isFile())
        why = QStringLiteral("\"%1\" - не файл");
    else if (info.isFile())
        why = QStringLiteral("файл \"%1\" короче, чем его нашла команда");
    return IoError(path(), Operation, why.arg(native(file)));
}

QByteArray serialised(const Record& record, const std::optional<Print>& sealed)
{
    // Nothing is built unless the data folder is a folder, since parsed needs its path.
    if (!QFileInfo(dataFolder()).isDir())
        throw IoError(path(), Operation, QStringLiteral("нет папки \"%1\"").arg(native(dataFolder())));
    // The command line always comes first, and commandName in intent_messages.cpp reads only that
    // line.
    QString text = QStringLiteral("command=%1\n").arg(escaped(record.command));
    if (!record.phase.isEmpty())
        text += QStringLiteral("phase=%1\n").arg(escaped(record.phase));
    text += QStringLiteral("data=%1\n").arg(escaped(stored(dataFolder())));
    for (const auto& a : record.appends) {
        // The print covers the bytes before the append, its recorded length. The line reads
        // "length most head tail path", with the path last because it may hold spaces.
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
        // A printable file gets its full print. When fileio::present reports nothing there, the
        // file is recorded as absent. A path that is there but gives no print, such as a folder,
        // is refused.
        if (const std::optional<Print> print = printOf(file))
            text += QStringLiteral("found=%1 %2\n").arg(print->text(), escaped(stored(file)));
        else if (!fileio::present(file))
            text += QStringLiteral("absent=%1\n").arg(escaped(stored(file)));
        else
            throw missing(file);
    }
    if (!record.pending.isEmpty()) {
        text += QStringLiteral("pending=%1\n").arg(escaped(stored(record.pending)));
        // Written only as "1"; parsed rejects any other value.
        if (fileio::present(record.pending))
            text += QStringLiteral("seen=1\n");
        bool staged = false;
        const QString base = baseOf(record.pending, &staged);
        // A target print is kept only for the file a rename replaces, never for a staging folder.
        if (!staged && !base.isEmpty())
            if (const auto target = printOf(base))
                text += QStringLiteral("target=%1\n").arg(target->text());
        if (sealed)
            text += QStringLiteral("sealed=%1\n").arg(sealed->text());
    }
    // Each value of a key gets its own line, so lists are read back in the same order.
    for (auto it = record.values.cbegin(); it != record.values.cend(); ++it)
        for (const QString& v : it.value())
            text += QStringLiteral("value.%1=%2\n").arg(escaped(it.key()), escaped(v));
    const QByteArray bytes = text.toUtf8();
    // The sum covers every byte before it, so any change or cut to the text fails parsed.
    return bytes + "sum=" + checksum(bytes) + '\n';
}

Parsed parsed(const QByteArray& bytes)
{
    Parsed p;
    const QString damaged = QStringLiteral("запись повреждена или написана не этой программой");
    // The last "sum=" must start the text or follow a newline, and the trimmed rest must equal the
    // checksum of everything before it. Empty input has no "sum=" and is damaged.
    const qsizetype sum = bytes.lastIndexOf("sum=", bytes.size() - 1);
    if (sum < 0 || (sum > 0 && bytes[sum - 1] != '\n') || bytes.mid(sum + 4).trimmed() != checksum(bytes.left(sum))) {
        p.failure = damaged;
        return p;
    }
    Record& record = p.record;
    Proof& proof = p.proof;
    // SkipEmptyParts drops blank lines, including the one after the final newline.
    for (const QString& line : QString::fromUtf8(bytes.left(sum)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Without "=", eq is -1 and the whole line becomes the key; ok then starts false. A line
        // starting with "=" is refused the same way.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        // Split on single spaces; escaping leaves spaces alone, which is why paths are rejoined
        // from their first part.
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
            // Reordered into printFrom's "length head tail" layout, skipping the bound in the
            // second part.
            const std::optional<Print> before = printFrom(QStringList{parts.value(0), parts.value(2), parts.value(3)});
            const qint64 bound = parts.value(1).toLongLong(&most);
            ok = ok && parts.size() >= 5 && before && most && bound >= 0;
            if (ok) {
                // Everything from the fifth part on is the path, joined back with the spaces it
                // held.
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
            // The empty optional keeps proof.found aligned index by index with record.found.
            record.found.append(real(unescaped(value)));
            proof.found.push_back(std::nullopt);
        } else if (key == QLatin1String("target") || key == QLatin1String("sealed")) {
            const std::optional<Print> print = printFrom(parts);
            // A target or sealed print must be exactly three parts, since no path follows.
            ok = ok && parts.size() == 3 && print;
            (key == QLatin1String("target") ? proof.target : proof.sealed) = print;
        } else if (key.startsWith(QLatin1String("value."))) {
            record.values[unescaped(key.mid(6))].append(unescaped(value));
        } else {
            // Any key this code does not know rejects the whole record.
            ok = false;
        }
        if (!ok) {
            p.failure = damaged;
            return p;
        }
    }
    // The record is still returned alongside the failure, but callers check failure first.
    if (record.command.isEmpty() || proof.data.isEmpty())
        p.failure = damaged;
    return p;
}

}  // namespace intent::format
