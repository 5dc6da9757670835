#include "core/maintenance/backup.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

FaultHook& faultHook()
{
    static FaultHook hook;
    return hook;
}

bool injectedFault(Step step, const QString& name)
{
    return faultHook() && faultHook()(step, name);
}

const QRegularExpression& archiveName()
{
    static const QRegularExpression re(QStringLiteral("^b(\\d{1,19})\\.zip$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString clean(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString zipMessage(zip_t* za)
{
    return QString::fromLocal8Bit(zip_error_strerror(zip_get_error(za)));
}

QString zipOpenMessage(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Reports progress at most once a thousandth of the whole, and at each file's start and end.
class Meter {
public:
    Meter(const Progress& progress, qint64 total) : progress_(progress), total_(std::max<qint64>(total, 1)) {}
    void startItem(qint64 size)
    {
        size_ = size;
        done_ = 0;
        report(true);
    }
    void advance(qint64 bytes)
    {
        done_ += bytes;
        report(done_ >= size_);
    }
    void endItem()
    {
        before_ += size_;
        size_ = done_ = 0;
    }

private:
    void report(bool always)
    {
        if (!progress_)
            return;
        const qint64 whole = (before_ + done_) * 1000 / total_;
        if (!always && whole == lastWhole_)
            return;
        lastWhole_ = whole;
        progress_(size_ > 0 ? double(done_) / double(size_) : 1.0, double(before_ + done_) / double(total_));
    }

    Progress progress_;
    qint64 total_;
    qint64 before_ = 0;
    qint64 size_ = 0;
    qint64 done_ = 0;
    qint64 lastWhole_ = -1;
};

// What the archive writer reads: one data file, with progress, and the name of a file that failed.
struct Writing {
    Meter meter;
    QString failedFile;
};

struct FileSource {
    QString path;
    qint64 size;
    time_t mtime;
    Writing* writing;
    QFile file;
    zip_error_t error;
};

zip_int64_t fail(FileSource* s, int code)
{
    zip_error_set(&s->error, code, errno);
    s->writing->failedFile = s->path;
    return -1;
}

zip_int64_t readSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* s = static_cast<FileSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        s->file.setFileName(s->path);
        if (injectedFault(Step::ReadFile, QFileInfo(s->path).fileName()) || !s->file.open(QIODevice::ReadOnly))
            return fail(s, ZIP_ER_OPEN);
        s->writing->meter.startItem(s->size);
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = s->file.read(static_cast<char*>(data), qint64(length));
        if (n < 0)
            return fail(s, ZIP_ER_READ);
        s->writing->meter.advance(n);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        s->file.close();
        s->writing->meter.endItem();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(s->size);
        st->mtime = s->mtime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&s->error);
        delete s;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The files lying directly in the data folder, by name.
QFileInfoList dataFiles(const QString& dataFolder)
{
    return QDir(dataFolder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
}

struct Closer {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Zip = std::unique_ptr<zip_t, Closer>;

Zip openForReading(const QString& path)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za)
        throw IoError(path, QStringLiteral("чтение архива"), zipOpenMessage(code));
    return Zip(za);
}

// Reads an entry to its end, so that its check sum is tested; `sink` gets the bytes.
template <class Sink>
void readEntry(zip_t* za, zip_uint64_t index, const QString& archive, const QString& name, Meter& meter, Sink sink)
{
    zip_file_t* f = zip_fopen_index(za, index, 0);
    if (!f)
        throw IoError(archive, QStringLiteral("чтение архива"), name + QStringLiteral(": ") + zipMessage(za));
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
        if (n < 0) {
            const QString reason = QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(f)));
            zip_fclose(f);
            throw IoError(archive, QStringLiteral("чтение архива"), name + QStringLiteral(": ") + reason);
        }
        if (n == 0)
            break;
        sink(buffer, n);
        meter.advance(n);
    }
    zip_fclose(f);
}

// The written archive read back whole: the same names, every entry readable with a good check sum.
void readBack(const QString& path, const QStringList& names)
{
    Zip za = openForReading(path);
    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    if (n != names.size())
        throw IoError(path, QStringLiteral("проверка архива"), QStringLiteral("в архиве не все файлы"));
    Meter quiet({}, 1);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(za.get(), zip_uint64_t(i), 0));
        if (name != names[i])
            throw IoError(path, QStringLiteral("проверка архива"), name);
        readEntry(za.get(), zip_uint64_t(i), path, name, quiet, [](const char*, zip_int64_t) {});
    }
}

struct Entry {
    zip_uint64_t index;
    QString name;
    qint64 size;
};

QString entryRefusal(zip_t* za, zip_uint64_t index, const zip_stat_t& st, const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QStringLiteral("..")) || name.contains(QLatin1Char(':')) || name == QStringLiteral("."))
        return QStringLiteral("имя с путём или недопустимое имя");
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return QStringLiteral("недопустимое имя");
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return QStringLiteral("файл зашифрован");
    if (!(st.valid & ZIP_STAT_COMP_METHOD) || !zip_compression_method_supported(st.comp_method, 0))
        return QStringLiteral("неизвестный способ сжатия");
    if (!(st.valid & ZIP_STAT_SIZE))
        return QStringLiteral("размер не указан");
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) == 0) {
        const zip_uint32_t type = (attributes >> 16) & S_IFMT;
        if (system == ZIP_OPSYS_UNIX && type != 0 && type != S_IFREG)
            return QStringLiteral("ссылка или папка, а не файл");
        if (system == ZIP_OPSYS_DOS && (attributes & 0x10))
            return QStringLiteral("папка, а не файл");
    }
    return {};
}

// The whole archive checked; its entries in order.
std::vector<Entry> checkedEntries(zip_t* za, const QString& archive, const QString& dataFolder)
{
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n <= 0)
        throw AppError(QStringLiteral("В архиве \"%1\" нет файлов. Ничего не изменено.").arg(archive));
    const QDir data(dataFolder);
    const QStringList subfolders = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    std::vector<Entry> entries;
    QSet<QString> seen;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            throw AppError(QStringLiteral("Архив \"%1\" повреждён: %2. Ничего не изменено.").arg(archive, zipMessage(za)));
        const QString name = QString::fromUtf8(st.name);
        QString refusal = entryRefusal(za, zip_uint64_t(i), st, name);
        if (refusal.isEmpty() && seen.contains(name.toLower()))
            refusal = QStringLiteral("имя повторяется (без учёта регистра букв)");
        if (refusal.isEmpty() && subfolders.contains(name, Qt::CaseInsensitive))
            refusal = QStringLiteral("в папке данных так называется папка");
        if (!refusal.isEmpty())
            throw AppError(QStringLiteral("Архив \"%1\" восстанавливать не буду: \"%2\" - %3. Ничего не изменено.")
                               .arg(archive, name, refusal));
        seen.insert(name.toLower());
        entries.push_back({zip_uint64_t(i), name, qint64(st.size)});
        total += qint64(st.size);
    }
    const qint64 margin = 1 << 20;
    const QStorageInfo disk(dataFolder);
    if (disk.isValid() && disk.bytesAvailable() < total + margin)
        throw AppError(QStringLiteral("Для восстановления из \"%1\" нужно %2 МБ свободного места, на диске %3 МБ. "
                                      "Ничего не изменено.")
                           .arg(archive)
                           .arg((total + margin) >> 20)
                           .arg(disk.bytesAvailable() >> 20));
    return entries;
}

// The existing file of the data folder that an entry replaces, whatever its letter case; a new
// file keeps the entry's name.
QString targetOf(const QDir& data, const QStringList& existing, const QString& name)
{
    if (existing.contains(name))
        return data.filePath(name);
    for (const QString& file : existing)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return data.filePath(file);
    return data.filePath(name);
}

}  // namespace

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

QString SledImyaArhiva(const QString& name)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^b(\\d{1,18})$")).match(name);
    if (!m.hasMatch())
        throw ConvertError(name);
    const QString digits = QString::number(m.captured(1).toULongLong() + 1);
    return QLatin1Char('b') + digits.rightJustified(7, QLatin1Char('0'));
}

std::vector<Archive> ownArchives(const QString& folder)
{
    std::vector<Archive> archives;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch m = archiveName().match(file.fileName());
        if (m.hasMatch() && !file.isSymLink())
            archives.push_back({file.absoluteFilePath(), m.captured(1).toULongLong()});
    }
    std::sort(archives.begin(), archives.end(), [](const Archive& a, const Archive& b) {
        return a.number != b.number ? a.number < b.number : a.path < b.path;
    });
    return archives;
}

QString folderRefusal(const QString& backupFolder, const QString& dataFolder)
{
    const QString data = clean(QFileInfo(dataFolder).canonicalFilePath().isEmpty()
                                   ? dataFolder : QFileInfo(dataFolder).canonicalFilePath());
    QString folder = clean(backupFolder);
    if (const QString real = QFileInfo(folder).canonicalFilePath(); !real.isEmpty())
        folder = real;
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
    if (const QString refusal = folderRefusal(backupFolder, dataFolder); !refusal.isEmpty())
        throw AppError(refusal);
    const QString folder = clean(backupFolder);
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw IoError(folder, QStringLiteral("создание папки"), QStringLiteral("нет родительской папки или нет прав"));

    const std::vector<Archive> old = ownArchives(folder);
    const QString name = old.empty() ? QStringLiteral("b0000001")
                                     : SledImyaArhiva(QStringLiteral("b%1").arg(old.back().number));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".zip"));
    const QString operation = QStringLiteral("резервное копирование");

    const QFileInfoList files = dataFiles(dataFolder);
    if (files.isEmpty())
        throw AppError(QStringLiteral("В папке данных \"%1\" нет файлов: копировать нечего.")
                           .arg(QDir::toNativeSeparators(dataFolder)));
    qint64 total = 0;
    for (const QFileInfo& f : files)
        total += f.size();
    Writing writing{Meter(progress, total), {}};

    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!za)
        throw IoError(path, operation, zipOpenMessage(code));
    QStringList names;
    for (const QFileInfo& f : files) {
        auto* state = new FileSource{f.absoluteFilePath(), f.size(), time_t(f.lastModified().toSecsSinceEpoch()),
                                     &writing, {}, {}};
        zip_error_init(&state->error);
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_function_create(readSource, state, &error);
        if (!source) {
            zip_error_fini(&state->error);
            delete state;
            const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
            zip_error_fini(&error);
            zip_discard(za);
            throw IoError(path, operation, reason);
        }
        zip_error_fini(&error);
        const QByteArray entry = f.fileName().toUtf8();
        const zip_int64_t index = zip_file_add(za, entry.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            const QString reason = zipMessage(za);
            zip_discard(za);
            throw IoError(path, operation, reason);
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
        names.append(f.fileName());
    }
    // The archive is written to a temporary file beside it and renamed at the end; on failure
    // the temporary file is removed and no archive of the new name exists.
    if (zip_close(za) != 0) {
        const QString reason = zipMessage(za);
        zip_discard(za);
        QFile::remove(path);
        if (!writing.failedFile.isEmpty())
            throw IoError(writing.failedFile, QStringLiteral("чтение для резервной копии"), reason);
        throw IoError(path, operation, reason);
    }
    try {
        readBack(path, names);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    fileio::syncFolder(folder);

    const std::vector<Archive> now = ownArchives(folder);
    for (std::size_t i = 0; i + kept < now.size(); ++i)
        QFile::remove(now[i].path);  // one that cannot be removed is passed over
    return path;
}

void check(const QString& archive, const QString& dataFolder)
{
    Zip za = openForReading(archive);
    checkedEntries(za.get(), archive, dataFolder);
}

void restore(const QString& archive, const QString& dataFolder, const Progress& progress)
{
    Zip za = openForReading(archive);
    const std::vector<Entry> entries = checkedEntries(za.get(), archive, dataFolder);
    qint64 total = 0;
    for (const Entry& e : entries)
        total += e.size;

    const QDir data(dataFolder);
    QTemporaryDir staging(QFileInfo(data.absolutePath()).absolutePath() + QStringLiteral("/Baza.restore-XXXXXX"));
    if (!staging.isValid())
        throw IoError(staging.path(), QStringLiteral("создание папки"), staging.errorString());
    const QDir stage(staging.path());
    if (!stage.mkdir(QStringLiteral("new")) || !stage.mkdir(QStringLiteral("old")))
        throw IoError(staging.path(), QStringLiteral("создание папки"));

    // Everything is extracted and on disk before any file of the data folder is touched.
    Meter meter(progress, total);
    for (const Entry& e : entries) {
        QFile out(stage.filePath(QStringLiteral("new/") + e.name));
        if (!out.open(QIODevice::WriteOnly))
            throw IoError(out.fileName(), QStringLiteral("запись"), out.errorString());
        meter.startItem(e.size);
        readEntry(za.get(), e.index, archive, e.name, meter, [&](const char* bytes, zip_int64_t n) {
            if (out.write(bytes, n) != n)
                throw IoError(out.fileName(), QStringLiteral("запись"), out.errorString());
        });
        meter.endItem();
        if (out.size() != e.size || !out.flush() || ::fsync(out.handle()) != 0)
            throw IoError(out.fileName(), QStringLiteral("запись"), out.errorString());
    }

    // Each file is replaced in one rename; the old one is kept by a second name (a hard link, or
    // moved aside where the disk has no links) until all are in, and put back on failure.
    struct Replaced {
        QString target;
        QString saved;  // empty when there was no file
    };
    const auto move = [](const QString& from, const QString& to) {
        return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    std::vector<Replaced> done;
    const auto rollBack = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->saved.isEmpty())
                QFile::remove(it->target);
            else
                move(it->saved, it->target);
        }
    };
    const QStringList existing = data.entryList(QDir::Files | QDir::Hidden);
    for (const Entry& e : entries) {
        Replaced step{targetOf(data, existing, e.name), QString()};
        if (QFileInfo::exists(step.target))
            step.saved = stage.filePath(QStringLiteral("old/") + e.name);
        bool movedAside = false;
        bool kept = step.saved.isEmpty()
            || ::link(QFile::encodeName(step.target).constData(), QFile::encodeName(step.saved).constData()) == 0;
        if (!kept)
            kept = movedAside = move(step.target, step.saved);
        const bool replaced = kept && !injectedFault(Step::ReplaceFile, e.name)
            && move(stage.filePath(QStringLiteral("new/") + e.name), step.target);
        if (!replaced) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            if (movedAside)
                move(step.saved, step.target);
            rollBack();
            throw IoError(step.target, QStringLiteral("восстановление"), reason);
        }
        done.push_back(step);
    }
    fileio::syncFolder(data.absolutePath());
}

}  // namespace backup
