/*
 * Builds a ZIP backup of the data folder's files and manages the numbered archives beside it. make
 * first checks the folders and every data file name, then adds one function source per file. The
 * archive library pulls each file's bytes through readSource only when zip_close writes the
 * archive, and every source reports progress and any read failure into one shared Writing. The
 * archive is written under a temporary name, then read back and compared entry by entry, synced,
 * renamed, and its folder synced; only then is ownArchives listed again to delete the oldest.
 * Archive numbers stay digit strings throughout, so they can grow past any integer type.
 */
#include "core/maintenance/backup.h"

#include "core/maintenance/archive_reading.h"
#include "core/maintenance/zip_texts.h"
#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/temp_names.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace backup {

namespace {

// Matched case-insensitively with any count of digits, so "B12.ZIP" and "b0000012.zip" both count
// as archive 12.
const QRegularExpression& archiveName()
{
    static const QRegularExpression re(QStringLiteral("^b([0-9]+)\\.zip$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString clean(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// Strips zeros but keeps the last digit: "000120" -> "120", "000" -> "0"; the bound i + 1 < size
// stops before the final character.
QString withoutLeadingZeros(const QString& digits)
{
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

// What the archive writer reads: one data file, with progress, and the name of a file that failed.
struct Writing {
    Meter meter;
    // Set by fail(); when zip_close fails, make reports this file and reason instead of the
    // library's message.
    QString failedFile;
    QString failure;
};

// State of one data file's source. It is created in make and, once zip_source_function_create
// succeeds, freed by readSource on ZIP_SOURCE_FREE; fd is -1 while the file is not open.
struct FileSource {
    QString path;
    qint64 size;
    time_t mtime;
    Writing* writing;
    int fd = -1;
    zip_error_t error;
};

// Stores the library error code for ZIP_SOURCE_ERROR and the file and reason for make, then
// returns -1 so the command fails.
zip_int64_t fail(FileSource* s, int code, const QString& reason)
{
    zip_error_set(&s->error, code, 0);
    s->writing->failedFile = s->path;
    s->writing->failure = reason;
    return -1;
}

// Callback the archive library calls for each command on this file's source, while zip_close
// writes the archive.
zip_int64_t readSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* s = static_cast<FileSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // A test may stop the process here, before the file is opened.
        crashpoint::reach(FileArchiving);
        // An injected fault is keyed by the bare file name and is reported as an EIO failure.
        if (injectedFault(Step::ReadFile, QFileInfo(s->path).fileName()))
            return fail(s, ZIP_ER_OPEN, fileio::reason(EIO));
        s->fd = ::open(QFile::encodeName(s->path).constData(), O_RDONLY | O_CLOEXEC);
        if (s->fd < 0)
            return fail(s, ZIP_ER_OPEN, fileio::reason(errno));
        // Each file is one item of the meter, sized by the size listed before writing began.
        s->writing->meter.startItem(s->size);
        return 0;
    case ZIP_SOURCE_READ: {
        ssize_t n = 0;
        // Retried only when a signal interrupted the read; a return of 0 tells the library the
        // file has ended.
        while ((n = ::read(s->fd, data, length)) < 0 && errno == EINTR) {
        }
        if (n < 0)
            return fail(s, ZIP_ER_READ, fileio::reason(errno));
        s->writing->meter.advance(n);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        ::close(s->fd);
        s->fd = -1;
        s->writing->meter.endItem();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        // Size and mtime come from the QFileInfo taken when make listed the folder.
        st->size = zip_uint64_t(s->size);
        st->mtime = s->mtime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        // The file is still open here only if the write stopped between OPEN and CLOSE.
        if (s->fd >= 0)
            ::close(s->fd);
        zip_error_fini(&s->error);
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // No seek or write commands are offered, so the library can only read the file from its
        // start.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The files of the data folder a backup takes: every file lying directly in it, by name, but for
// the program's own temporary files and the intent record.
QFileInfoList dataFiles(const QString& dataFolder)
{
    // Because paths are compared absolutely, the intent record is left out only when it lies in
    // this data folder.
    const QString record = QFileInfo(intent::path()).absoluteFilePath();
    QFileInfoList files;
    // Lists only files, not folders, hidden and system ones included, sorted by name so the
    // archive's entries keep that order; links to files are listed too, since NoSymLinks is not
    // given.
    for (const QFileInfo& f : QDir(dataFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!tempnames::isOurs(f.fileName()) && f.absoluteFilePath() != record)
            files.append(f);
    return files;
}

// A data folder whose files a restore would refuse is refused before a backup is written: a
// backup that cannot be restored would be kept in silence.
void checkNames(const QFileInfoList& files, const QString& dataFolder)
{
    // The count is taken after temporary files and the intent record are left out: 1001 files are
    // refused, 1000 pass.
    if (files.size() > maxFiles)
        throw AppError(QStringLiteral("В папке данных \"%1\" %2 файлов, а резервная копия может взять не больше %3.")
                           .arg(QDir::toNativeSeparators(dataFolder))
                           .arg(files.size())
                           .arg(maxFiles));
    // Maps each name's readAs form to the first name that had it.
    QHash<QString, QString> seen;
    for (const QFileInfo& f : files) {
        const QString name = f.fileName();
        if (const QString refusal = nameRefusal(name); !refusal.isEmpty())
            throw AppError(QStringLiteral("Файл \"%1\" папки данных нельзя взять в резервную копию (%2): из неё "
                                          "его нельзя было бы восстановить. Переименуйте или уберите его.")
                               .arg(name, refusal));
        // For example, "Data.dat" and "data.DAT" share one readAs form, so the second is refused
        // and both are named.
        if (const QString twin = seen.value(readAs(name)); !twin.isEmpty())
            throw AppError(QStringLiteral("Файлы \"%1\" и \"%2\" папки данных различаются только регистром букв или "
                                          "знаками, которых не видно: из резервной копии их нельзя было бы восстановить. "
                                          "Оставьте один из них.")
                               .arg(twin, name));
        seen.insert(readAs(name), name);
    }
}

// The written archive read back whole: the same names, every entry readable with a good check sum.
void readBack(const QString& path, const QStringList& names)
{
    // Opened through openForReading, which also refuses an archive with duplicate names.
    Zip za = openForReading(path);
    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    // The entry count and each name must match the files added, in the order they were added.
    if (n != names.size())
        throw IoError(path, QStringLiteral("проверка архива"), QStringLiteral("в архиве не все файлы"));
    Meter quiet({}, 1);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(za.get(), zip_uint64_t(i), 0));
        if (name != names[i])
            throw IoError(path, QStringLiteral("проверка архива"), name);
        // Reading each entry to its end makes the library test its check sum; the bytes themselves
        // are discarded.
        readEntry(za.get(), zip_uint64_t(i), path, name, quiet, [](const char*, zip_int64_t) {});
    }
}

// The data of the file written by the archive library put on disk: 0, or the error number.
int syncFile(const QString& path)
{
    // Opened again by path, because the archive library wrote and closed the file itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = fileio::syncData(fd, path);
    ::close(fd);
    return error;
}

}  // namespace

// Worked example: "b0999" gives digits "999"; the nines turn to "000" and a "1" is prepended,
// giving "1000", padded to "0001000", so the result is "b0001000". "b0" gives "b0000001"; "b"
// alone, "B5" or "b1.zip" is a ConvertError.
QString SledImyaArhiva(const QString& name)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^b([0-9]+)$")).match(name);
    if (!m.hasMatch())
        throw ConvertError(name);
    // Added digit by digit: the number may be longer than any integer type.
    QString digits = withoutLeadingZeros(m.captured(1));
    qsizetype i = digits.size() - 1;
    // Trailing nines become zeros; i stops on the first non-nine digit from the right, or at -1
    // when every digit was nine.
    for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
        digits[i] = QLatin1Char('0');
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    // Pads to seven digits but never cuts a longer number: "10000000" keeps all eight digits.
    return QLatin1Char('b') + digits.rightJustified(7, QLatin1Char('0'));
}

std::vector<Archive> ownArchives(const QString& folder)
{
    std::vector<Archive> archives;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch m = archiveName().match(file.fileName());
        // A link with an archive's name is neither counted nor later deleted.
        if (m.hasMatch() && !file.isSymLink())
            archives.push_back({file.absoluteFilePath(), withoutLeadingZeros(m.captured(1))});
    }
    // The digit strings have no leading zeros, so the shorter one is the smaller number ("9"
    // before "10"). Equal lengths compare as text, and equal numbers such as b12.zip and
    // b0000012.zip fall back to path order.
    std::sort(archives.begin(), archives.end(), [](const Archive& a, const Archive& b) {
        if (a.number.size() != b.number.size())
            return a.number.size() < b.number.size();
        return a.number != b.number ? a.number < b.number : a.path < b.path;
    });
    return archives;
}

QString folderRefusal(const QString& backupFolder, const QString& dataFolder)
{
    // Uses the data folder's real path when it exists, else the cleaned path as given.
    const QString data = clean(QFileInfo(dataFolder).canonicalFilePath().isEmpty()
                                   ? dataFolder : QFileInfo(dataFolder).canonicalFilePath());
    QString folder = clean(backupFolder);
    // A backup folder that exists is resolved through links, so a link pointing into the data
    // folder is caught; one not yet made is judged by its cleaned absolute path.
    if (const QString real = QFileInfo(folder).canonicalFilePath(); !real.isEmpty())
        folder = real;
    // The compare is case-insensitive, and the separator keeps siblings apart: with data
    // "/srv/data", "/srv/data/bk" is inside but "/srv/data2" is not.
    const bool inside = folder.compare(data, Qt::CaseInsensitive) == 0
        || folder.startsWith(data + QLatin1Char('/'), Qt::CaseInsensitive);
    if (inside)
        return QStringLiteral("Папка резервных копий \"%1\" - это папка данных или лежит внутри неё. "
                              "Укажите в настройках другую папку.")
            .arg(QDir::toNativeSeparators(backupFolder));
    return {};
}

QString make(const QString& backupFolder, const QString& dataFolder, const Progress& progress)
{
    // Every refusal comes before the backup folder is created or anything is written.
    if (const QString refusal = folderRefusal(backupFolder, dataFolder); !refusal.isEmpty())
        throw AppError(refusal);
    const QFileInfoList files = dataFiles(dataFolder);
    if (files.isEmpty())
        throw AppError(QStringLiteral("В папке данных \"%1\" нет файлов: копировать нечего.")
                           .arg(QDir::toNativeSeparators(dataFolder)));
    checkNames(files, dataFolder);

    const QString folder = clean(backupFolder);
    // mkdir makes one level only, so a backup folder whose parent is missing gives an IoError.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw IoError(folder, QStringLiteral("создание папки"), QStringLiteral("нет родительской папки или нет прав"));
    // What a backup killed midway left.
    tempnames::sweep(folder, {}, tempnames::Form::WithLibrarySuffix);

    const std::vector<Archive> old = ownArchives(folder);
    // The next number follows the highest existing one: archives up to b0000012 give b0000013, and
    // no archives give b0000001.
    const QString name = old.empty() ? QStringLiteral("b0000001") : SledImyaArhiva(QLatin1Char('b') + old.back().number);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".zip"));
    // Written under a temporary name of the program's (the library's own temporary file beside it
    // carries that name too) and renamed once read back whole.
    const QString temporary = QFile::decodeName(tempnames::beside(QFile::encodeName(path)));
    const QString operation = QStringLiteral("резервное копирование");

    // The meter's total is the sum of the sizes listed now; each file reports against it as it is
    // read.
    qint64 total = 0;
    for (const QFileInfo& f : files)
        total += f.size();
    // One Writing is shared by every source through a pointer, and it lives on this stack until
    // zip_close returns.
    Writing writing{Meter(progress, total), {}, {}};

    int code = 0;
    // ZIP_EXCL makes the open fail if a file of the temporary name already exists.
    zip_t* za = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!za)
        throw IoError(path, operation, zipOpenMessage(code));
    QStringList names;
    for (const QFileInfo& f : files) {
        // This loop frees the state only when the source cannot be created; after that the source
        // owns it and frees it on ZIP_SOURCE_FREE.
        auto* state = new FileSource{f.absoluteFilePath(), f.size(), time_t(f.lastModified().toSecsSinceEpoch()),
                                     &writing, -1, {}};
        zip_error_init(&state->error);
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_function_create(readSource, state, &error);
        if (!source) {
            zip_error_fini(&state->error);
            delete state;
            const QString reason = zipReason(&error);
            zip_error_fini(&error);
            zip_discard(za);
            throw IoError(path, operation, reason);
        }
        zip_error_fini(&error);
        const QByteArray entry = f.fileName().toUtf8();
        // Names go in as UTF-8. When the add fails the source still belongs to the caller, so it
        // is freed here before the archive is discarded.
        const zip_int64_t index = zip_file_add(za, entry.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            const QString reason = zipMessage(za);
            zip_discard(za);
            throw IoError(path, operation, reason);
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
        // Kept in add order for readBack's comparison.
        names.append(f.fileName());
    }
    // On failure the library removes its temporary file; no archive of the new name exists.
    if (zip_close(za) != 0) {
        // The message is taken before zip_discard frees the archive handle.
        const QString reason = zipMessage(za);
        zip_discard(za);
        QFile::remove(temporary);
        // A data file that could not be read during zip_close is named, rather than the archive.
        if (!writing.failedFile.isEmpty())
            throw IoError(writing.failedFile, QStringLiteral("чтение для резервной копии"), writing.failure);
        throw IoError(path, operation, reason);
    }
    // The archive's bytes reach the disk before its name, and its name before the oldest goes: a
    // power cut leaves the old archives, or the new one whole beside them.
    try {
        // Any failure from the read-back to the rename removes the temporary file and rethrows,
        // leaving the old archives as they were.
        readBack(temporary, names);
        if (const int error = syncFile(temporary))
            throw IoError(path, operation, fileio::reason(error));
        if (const int error = fileio::renameFile(temporary, path))
            throw IoError(path, operation, fileio::reason(error));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    // Old archives are deleted only after this folder sync succeeds.
    if (const int error = fileio::syncFolder(folder)) {
        // Its name is not known to be on disk: no backup is said to be made, so none is left.
        fileio::removeFile(path);
        throw IoError(path, operation, fileio::reason(error));
    }

    // Listed again so the new archive is counted. With 12 archives and kept 10, i runs 0 and 1,
    // deleting the two lowest numbers.
    const std::vector<Archive> now = ownArchives(folder);
    for (std::size_t i = 0; i + kept < now.size(); ++i)
        fileio::removeFile(now[i].path);  // one that cannot be removed is passed over
    return path;
}

}  // namespace backup
