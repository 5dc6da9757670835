#include "core/maintenance/backup.h"

#include "core/records/record_defects.h"
#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/temp_names.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <optional>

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
    static const QRegularExpression re(QStringLiteral("^b([0-9]+)\\.zip$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString clean(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

// The library's errors in the program's words; the system's cause, when there is one, after them.
QString zipText(int code)
{
    switch (code) {
    case ZIP_ER_MULTIDISK: return QStringLiteral("многотомные архивы не поддерживаются");
    case ZIP_ER_RENAME: return QStringLiteral("не удалось переименовать временный файл");
    case ZIP_ER_CLOSE: return QStringLiteral("не удалось закрыть архив");
    case ZIP_ER_SEEK: return QStringLiteral("ошибка перехода по файлу");
    case ZIP_ER_READ: return QStringLiteral("ошибка чтения");
    case ZIP_ER_WRITE: return QStringLiteral("ошибка записи");
    case ZIP_ER_CRC: return QStringLiteral("контрольная сумма не совпадает: архив испорчен");
    case ZIP_ER_ZIPCLOSED: return QStringLiteral("архив уже закрыт");
    case ZIP_ER_NOENT: return QStringLiteral("нет такого файла");
    case ZIP_ER_EXISTS: return QStringLiteral("файл уже существует");
    case ZIP_ER_OPEN: return QStringLiteral("не удалось открыть файл");
    case ZIP_ER_TMPOPEN: return QStringLiteral("не удалось создать временный файл");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("сжатые данные испорчены");
    case ZIP_ER_MEMORY: return QStringLiteral("не хватает памяти");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("неизвестный способ сжатия");
    case ZIP_ER_EOF: return QStringLiteral("файл кончился раньше времени: архив обрезан");
    case ZIP_ER_NOZIP: return QStringLiteral("это не архив ZIP");
    case ZIP_ER_INCONS: return QStringLiteral("оглавление архива не сходится с его содержимым: архив испорчен");
    case ZIP_ER_REMOVE: return QStringLiteral("не удалось удалить файл");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("файл зашифрован");
    case ZIP_ER_TELL: return QStringLiteral("не удалось узнать место в файле");
    default: return QStringLiteral("ошибка библиотеки архивов (код %1)").arg(code);
    }
}

QString zipReason(const zip_error_t* error)
{
    const QString text = zipText(zip_error_code_zip(error));
    const int system = zip_error_code_system(error);
    return zip_error_system_type(error) == ZIP_ET_SYS && system != 0 ? text + QStringLiteral(": ") + fileio::reason(system)
                                                                     : text;
}

QString zipMessage(zip_t* za)
{
    return zipReason(zip_get_error(za));
}

QString zipOpenMessage(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = zipReason(&error);
    zip_error_fini(&error);
    return text;
}

// Why a file of this name can be neither backed up nor restored; empty when it can.
QString nameRefusal(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("пустое имя");
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("в имени управляющий знак");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral(".."))
        || name.contains(QLatin1Char(':')) || name == QStringLiteral("."))
        return QStringLiteral("имя с путём или недопустимое имя");
    return {};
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
    QString failure;
};

struct FileSource {
    QString path;
    qint64 size;
    time_t mtime;
    Writing* writing;
    int fd = -1;
    zip_error_t error;
};

zip_int64_t fail(FileSource* s, int code, const QString& reason)
{
    zip_error_set(&s->error, code, 0);
    s->writing->failedFile = s->path;
    s->writing->failure = reason;
    return -1;
}

zip_int64_t readSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* s = static_cast<FileSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        crashpoint::reach(FileArchiving);
        if (injectedFault(Step::ReadFile, QFileInfo(s->path).fileName()))
            return fail(s, ZIP_ER_OPEN, fileio::reason(EIO));
        s->fd = ::open(QFile::encodeName(s->path).constData(), O_RDONLY | O_CLOEXEC);
        if (s->fd < 0)
            return fail(s, ZIP_ER_OPEN, fileio::reason(errno));
        s->writing->meter.startItem(s->size);
        return 0;
    case ZIP_SOURCE_READ: {
        ssize_t n = 0;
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
        st->size = zip_uint64_t(s->size);
        st->mtime = s->mtime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&s->error, data, length);
    case ZIP_SOURCE_FREE:
        if (s->fd >= 0)
            ::close(s->fd);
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

// The files of the data folder a backup takes: every file lying directly in it, by name, but for
// the program's own temporary files and the intent record.
QFileInfoList dataFiles(const QString& dataFolder)
{
    const QString record = QFileInfo(intent::path()).absoluteFilePath();
    QFileInfoList files;
    for (const QFileInfo& f : QDir(dataFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!tempnames::isOurs(f.fileName()) && f.absoluteFilePath() != record)
            files.append(f);
    return files;
}

// A data folder whose files a restore would refuse is refused before a backup is written: a
// backup that cannot be restored would be kept in silence.
void checkNames(const QFileInfoList& files, const QString& dataFolder)
{
    if (files.size() > maxFiles)
        throw AppError(QStringLiteral("В папке данных \"%1\" %2 файлов, а резервная копия может взять не больше %3.")
                           .arg(QDir::toNativeSeparators(dataFolder))
                           .arg(files.size())
                           .arg(maxFiles));
    QHash<QString, QString> seen;
    for (const QFileInfo& f : files) {
        const QString name = f.fileName();
        if (const QString refusal = nameRefusal(name); !refusal.isEmpty())
            throw AppError(QStringLiteral("Файл \"%1\" папки данных нельзя взять в резервную копию (%2): из неё "
                                          "его нельзя было бы восстановить. Переименуйте или уберите его.")
                               .arg(name, refusal));
        if (const QString twin = seen.value(name.toLower()); !twin.isEmpty())
            throw AppError(QStringLiteral("Файлы \"%1\" и \"%2\" папки данных различаются только регистром букв: из "
                                          "резервной копии их нельзя было бы восстановить. Оставьте один из них.")
                               .arg(twin, name));
        seen.insert(name.toLower(), name);
    }
}

struct Closer {
    void operator()(zip_t* za) const { zip_discard(za); }
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Zip = std::unique_ptr<zip_t, Closer>;
using ZipFile = std::unique_ptr<zip_file_t, Closer>;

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
    const ZipFile f(zip_fopen_index(za, index, 0));
    if (!f)
        throw IoError(archive, QStringLiteral("чтение архива"), name + QStringLiteral(": ") + zipMessage(za));
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), buffer, sizeof buffer);
        if (n < 0)
            throw IoError(archive, QStringLiteral("чтение архива"),
                          name + QStringLiteral(": ") + zipReason(zip_file_get_error(f.get())));
        if (n == 0)
            break;
        sink(buffer, n);
        meter.advance(n);
    }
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
    qint64 size;                              // as the archive declares it
    const recorddefects::Layout* layout;      // a record file of a known name, else null
    QString target;                           // the file of the data folder it becomes, by its name there
    bool replaces;                            // that file exists
};

[[noreturn]] void refuse(const QString& archive, const QString& name, const QString& reason)
{
    throw AppError(QStringLiteral("Архив \"%1\" восстанавливать не буду: \"%2\" - %3. Ничего не изменено.")
                       .arg(archive, name, reason));
}

// The existing file of the data folder that an entry replaces, whatever its letter case; a new
// file keeps the entry's name.
QString targetOf(const QStringList& existing, const QString& name)
{
    if (existing.contains(name))
        return name;
    for (const QString& file : existing)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return file;
    return name;
}

QString entryRefusal(zip_t* za, zip_uint64_t index, const zip_stat_t& st, const QString& name)
{
    if (const QString refusal = nameRefusal(name); !refusal.isEmpty())
        return refusal;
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
    const auto* layout = recorddefects::ofDataFile(name);
    if (layout && st.size > 0 && st.size < zip_uint64_t(layout->size))
        return QStringLiteral("файл записей, в котором нет ни одной целой записи");
    return {};
}

// The whole archive checked; its entries in order, each with the file of the data folder it
// becomes (the existing file of its name in any letter case, or a new one).
std::vector<Entry> checkedEntries(zip_t* za, const QString& archive, const QString& dataFolder)
{
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n <= 0)
        throw AppError(QStringLiteral("В архиве \"%1\" нет файлов. Ничего не изменено.").arg(archive));
    if (n > maxFiles)
        throw AppError(QStringLiteral("Архив \"%1\" восстанавливать не буду: в нём %2 файлов, а в резервной копии их "
                                      "не больше %3. Ничего не изменено.")
                           .arg(archive)
                           .arg(n)
                           .arg(maxFiles));
    const QDir data(dataFolder);
    const QStringList subfolders = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    const QStringList existing = data.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Declared sizes are added without overflow: a sum past the disk is refused whatever it is.
    const QStorageInfo disk(dataFolder);
    const quint64 available = disk.isValid() ? quint64(std::max<qint64>(disk.bytesAvailable(), 0))
                                             : quint64(std::numeric_limits<qint64>::max());
    const quint64 margin = 1 << 20;
    quint64 need = margin;
    std::vector<Entry> entries;
    QSet<QString> seen;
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
            refuse(archive, name, refusal);
        seen.insert(name.toLower());
        need = st.size > std::numeric_limits<quint64>::max() - need ? std::numeric_limits<quint64>::max()
                                                                     : need + st.size;
        const QString target = targetOf(existing, name);
        entries.push_back({zip_uint64_t(i), name, qint64(std::min<quint64>(st.size, std::numeric_limits<qint64>::max())),
                           recorddefects::ofDataFile(name), target, existing.contains(target)});
    }
    if (need > available)
        throw AppError(QStringLiteral("Для восстановления из \"%1\" нужно %2 МБ свободного места, на диске %3 МБ. "
                                      "Ничего не изменено.")
                           .arg(archive)
                           .arg(need >> 20)
                           .arg(available >> 20));
    return entries;
}

// Writes one entry to `path`, stopping as soon as it gives more than it declares and at the first
// defective record of a record file; on disk, synced.
void extract(zip_t* za, const Entry& e, const QString& archive, const QString& path, Meter& meter)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw IoError(path, QStringLiteral("запись"), fileio::reason(errno));
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    std::optional<recorddefects::Checker> records;
    if (e.layout)
        records.emplace(*e.layout);
    qint64 written = 0;
    meter.startItem(e.size);
    readEntry(za, e.index, archive, e.name, meter, [&](const char* bytes, zip_int64_t n) {
        if (n > e.size - written)
            throw AppError(QStringLiteral("Архив \"%1\" испорчен: файл \"%2\" в нём длиннее, чем указано в оглавлении "
                                          "архива (%3 байт). Ничего не изменено.")
                               .arg(archive, e.name)
                               .arg(e.size));
        if (records)
            if (const QString defect = records->add(bytes, n); !defect.isEmpty())
                refuse(archive, e.name, QStringLiteral("файл записей испорчен, %1").arg(defect));
        if (const int error = fileio::writeAt(fd, path, written, bytes, n))
            throw IoError(path, QStringLiteral("запись"), fileio::reason(error));
        written += n;
    });
    meter.endItem();
    if (written != e.size)
        throw AppError(QStringLiteral("Архив \"%1\" испорчен: файл \"%2\" в нём короче, чем указано в оглавлении "
                                      "архива. Ничего не изменено.")
                           .arg(archive, e.name));
    if (records)
        if (const QString defect = records->finish(); !defect.isEmpty())
            refuse(archive, e.name, QStringLiteral("файл записей, в котором %1").arg(defect));
    if (::fsync(fd) != 0)
        throw IoError(path, QStringLiteral("запись"), fileio::reason(errno));
}

bool moveFile(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The staging folder of a restore, beside the data folder under a temporary name of the
// program's: "part" receives the entries, renamed "new" once all are on disk; "old" keeps the
// replaced files. It goes when the restore ends, done or undone.
class Staging {
public:
    explicit Staging(const QString& dataFolder)
        : path_(QFile::decodeName(tempnames::beside(QFile::encodeName(dataFolder))))
    {
        const QDir root(QFileInfo(path_).absolutePath());
        if (!root.mkdir(QFileInfo(path_).fileName()))
            throw IoError(path_, QStringLiteral("создание папки"), fileio::reason(errno));
        if (!QDir(path_).mkdir(QStringLiteral("part")) || !QDir(path_).mkdir(QStringLiteral("old"))) {
            const int error = errno;
            QDir(path_).removeRecursively();
            throw IoError(path_, QStringLiteral("создание папки"), fileio::reason(error));
        }
    }
    ~Staging() { QDir(path_).removeRecursively(); }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    QString path(const QString& sub) const { return path_ + QLatin1Char('/') + sub; }

private:
    QString path_;
};

// Keys of a restore's intent record.
const QString kData = QStringLiteral("data");
const QString kEntry = QStringLiteral("entry");
const QString kTarget = QStringLiteral("target");

}  // namespace

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

QString SledImyaArhiva(const QString& name)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^b([0-9]+)$")).match(name);
    if (!m.hasMatch())
        throw ConvertError(name);
    // Added digit by digit: the number may be longer than any integer type.
    QString digits = withoutLeadingZeros(m.captured(1));
    qsizetype i = digits.size() - 1;
    for (; i >= 0 && digits[i] == QLatin1Char('9'); --i)
        digits[i] = QLatin1Char('0');
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits[i].unicode() + 1);
    return QLatin1Char('b') + digits.rightJustified(7, QLatin1Char('0'));
}

std::vector<Archive> ownArchives(const QString& folder)
{
    std::vector<Archive> archives;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch m = archiveName().match(file.fileName());
        if (m.hasMatch() && !file.isSymLink())
            archives.push_back({file.absoluteFilePath(), withoutLeadingZeros(m.captured(1))});
    }
    std::sort(archives.begin(), archives.end(), [](const Archive& a, const Archive& b) {
        if (a.number.size() != b.number.size())
            return a.number.size() < b.number.size();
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
    const QFileInfoList files = dataFiles(dataFolder);
    if (files.isEmpty())
        throw AppError(QStringLiteral("В папке данных \"%1\" нет файлов: копировать нечего.")
                           .arg(QDir::toNativeSeparators(dataFolder)));
    checkNames(files, dataFolder);

    const QString folder = clean(backupFolder);
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw IoError(folder, QStringLiteral("создание папки"), QStringLiteral("нет родительской папки или нет прав"));
    // What a backup killed midway left.
    tempnames::sweep(folder);

    const std::vector<Archive> old = ownArchives(folder);
    const QString name = old.empty() ? QStringLiteral("b0000001") : SledImyaArhiva(QLatin1Char('b') + old.back().number);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".zip"));
    // Written under a temporary name of the program's (the library's own temporary file beside it
    // carries that name too) and renamed once read back whole.
    const QString temporary = QFile::decodeName(tempnames::beside(QFile::encodeName(path)));
    const QString operation = QStringLiteral("резервное копирование");

    qint64 total = 0;
    for (const QFileInfo& f : files)
        total += f.size();
    Writing writing{Meter(progress, total), {}, {}};

    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!za)
        throw IoError(path, operation, zipOpenMessage(code));
    QStringList names;
    for (const QFileInfo& f : files) {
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
    // On failure the library removes its temporary file; no archive of the new name exists.
    if (zip_close(za) != 0) {
        const QString reason = zipMessage(za);
        zip_discard(za);
        QFile::remove(temporary);
        if (!writing.failedFile.isEmpty())
            throw IoError(writing.failedFile, QStringLiteral("чтение для резервной копии"), writing.failure);
        throw IoError(path, operation, reason);
    }
    try {
        readBack(temporary, names);
        if (!moveFile(temporary, path))
            throw IoError(path, operation, fileio::reason(errno));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    fileio::syncFolder(folder);

    const std::vector<Archive> now = ownArchives(folder);
    for (std::size_t i = 0; i + kept < now.size(); ++i)
        QFile::remove(now[i].path);  // one that cannot be removed is passed over
    return path;
}

Plan check(const QString& archive, const QString& dataFolder)
{
    Zip za = openForReading(archive);
    Plan plan;
    for (const Entry& e : checkedEntries(za.get(), archive, dataFolder)) {
        (e.replaces ? plan.replaced : plan.added).append(e.target);
        plan.full = plan.full || e.name.compare(QStringLiteral("Anketi.dat"), Qt::CaseInsensitive) == 0;
    }
    return plan;
}

void restore(const QString& archive, const QString& dataFolder, const Progress& progress)
{
    Zip za = openForReading(archive);
    const std::vector<Entry> entries = checkedEntries(za.get(), archive, dataFolder);
    qint64 total = 0;
    for (const Entry& e : entries)
        total += e.size;

    const QDir data(dataFolder);
    // The record is on disk before anything is extracted: a kill at any moment from here on is
    // settled by the next start. It is cleared after the staging folder is gone.
    std::optional<intent::Journal> journal;
    const Staging staging(data.absolutePath());
    intent::Record record;
    record.command = QStringLiteral("restore");
    record.pending = staging.path(QStringLiteral("part"));
    record.values[kData] = QStringList{QFileInfo(data.absolutePath()).fileName()};
    for (const Entry& e : entries) {
        record.values[kEntry].append(e.name);
        record.values[kTarget].append(e.target);
    }
    journal.emplace(record);

    // Everything is extracted and on disk before any file of the data folder is touched.
    Meter meter(progress, total);
    for (const Entry& e : entries) {
        extract(za.get(), e, archive, staging.path(QStringLiteral("part/") + e.name), meter);
        crashpoint::reach(EntryExtracted);
    }
    fileio::syncFolder(staging.path(QStringLiteral("part")));
    if (!moveFile(staging.path(QStringLiteral("part")), staging.path(QStringLiteral("new"))))
        throw IoError(staging.path(QStringLiteral("part")), QStringLiteral("восстановление"), fileio::reason(errno));
    fileio::syncFolder(staging.path({}));
    crashpoint::reach(AllExtracted);

    // Each file is replaced in one rename; the old one is kept by a second name (a hard link, or
    // moved aside where the disk has no links) until all are in, and put back on failure.
    struct Replaced {
        QString target;
        QString saved;  // empty when there was no file
    };
    std::vector<Replaced> done;
    const auto rollBack = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->saved.isEmpty())
                QFile::remove(it->target);
            else
                moveFile(it->saved, it->target);
        }
    };
    for (const Entry& e : entries) {
        Replaced step{data.filePath(e.target), QString()};
        if (e.replaces)
            step.saved = staging.path(QStringLiteral("old/") + e.name);
        bool movedAside = false;
        bool kept = step.saved.isEmpty()
            || ::link(QFile::encodeName(step.target).constData(), QFile::encodeName(step.saved).constData()) == 0;
        if (!kept)
            kept = movedAside = moveFile(step.target, step.saved);
        const bool replaced = kept && !injectedFault(Step::ReplaceFile, e.name)
            && moveFile(staging.path(QStringLiteral("new/") + e.name), step.target);
        if (!replaced) {
            const QString reason = fileio::reason(errno);
            if (movedAside)
                moveFile(step.saved, step.target);
            rollBack();
            throw IoError(step.target, QStringLiteral("восстановление"), reason);
        }
        done.push_back(step);
        crashpoint::reach(EntryMoved);
    }
    fileio::syncFolder(data.absolutePath());
    crashpoint::reach(AllMoved);
}

QString settleRestore(const intent::Record& record)
{
    const QString cut = QStringLiteral("Восстановление из архива было прервано: ");
    const QString staging = QFileInfo(record.pending).absolutePath();
    const QString dataName = record.values.value(kData).value(0);
    const QStringList entries = record.values.value(kEntry);
    const QStringList targets = record.values.value(kTarget);
    bool readable = !record.pending.isEmpty() && tempnames::isOurs(QFileInfo(staging).fileName())
        && nameRefusal(dataName).isEmpty() && entries.size() == targets.size();
    for (const QString& name : entries + targets)
        readable = readable && nameRefusal(name).isEmpty();
    if (!readable)
        return cut + QStringLiteral("его запись не удалось прочитать, папку данных проверьте.");
    const QDir data(QFileInfo(staging).absolutePath() + QLatin1Char('/') + dataName);

    if (!intent::committed(record)) {
        QDir(staging).removeRecursively();
        return cut + QStringLiteral("файлы папки данных оставлены такими, какими были до него. Повторите восстановление.");
    }
    // Every entry was on disk: the restore is completed. An entry still in the staging folder has
    // not yet been moved; one that cannot be now undoes those that were.
    const auto fresh = [&](qsizetype i) { return staging + QStringLiteral("/new/") + entries[i]; };
    const auto saved = [&](qsizetype i) { return staging + QStringLiteral("/old/") + entries[i]; };
    std::vector<bool> moved(std::size_t(entries.size()));
    QStringList failed;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        moved[std::size_t(i)] = !QFileInfo::exists(fresh(i)) || moveFile(fresh(i), data.filePath(targets[i]));
        if (!moved[std::size_t(i)])
            failed << QStringLiteral("\"%1\": %2").arg(targets[i], fileio::reason(errno));
    }
    fileio::syncFolder(data.absolutePath());
    if (failed.isEmpty()) {
        QDir(staging).removeRecursively();
        return cut + QStringLiteral("оно завершено при этом запуске, папка данных восстановлена из архива.");
    }
    QStringList notBack;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!moved[std::size_t(i)])
            continue;
        const QString target = data.filePath(targets[i]);
        const bool back = QFileInfo::exists(saved(i)) ? moveFile(saved(i), target)
                                                      : QFile::remove(target) || !QFileInfo::exists(target);
        if (!back)
            notBack << targets[i];
    }
    fileio::syncFolder(data.absolutePath());
    const QString reason = QStringLiteral("завершить его не удалось (%1), ").arg(failed.join(QStringLiteral("; ")));
    if (notBack.isEmpty()) {
        QDir(staging).removeRecursively();
        return cut + reason + QStringLiteral("файлы папки данных оставлены такими, какими были до него.");
    }
    // The files that could not be put back stay where the person can find them.
    const QString kept = data.absolutePath() + QStringLiteral(".прежние-файлы");
    moveFile(staging + QStringLiteral("/old"), kept);
    return cut + reason + QStringLiteral("и не удалось вернуть прежние файлы %1; они лежат в папке \"%2\".")
                              .arg(notBack.join(QStringLiteral(", ")), QDir::toNativeSeparators(kept));
}

}  // namespace backup
