/*
 * Checks a zip archive before a restore into the data folder. checkedEntries goes through every
 * entry and throws AppError at the first one whose name, stored form, kind, repetition or clash
 * with a subfolder is refused. It also throws when the declared sizes plus a margin exceed the
 * free disk space. Names are compared by readAs, which drops what does not show and folds case, so
 * two names that look alike count as one. Each accepted entry becomes an Entry carrying its index,
 * size, CRC, record layout, target file and whether that file exists.
 */
#include "core/maintenance/archive_checks.h"

#include "core/maintenance/zip_texts.h"
#include "core/records/record_defects.h"
#include "core/settings/pick_lists.h"
#include "core/storage/errors.h"
#include "core/storage/temp_names.h"

#include <QDir>
#include <QHash>
#include <QStorageInfo>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <string>

#include <sys/stat.h>

namespace backup {
namespace {

// The existing file of the data folder that an entry replaces, whatever its letter case; a new
// file keeps the entry's name.
QString targetOf(const QStringList& existing, const QString& name)
{
    // An exact match is tried first; failing that, the first existing file that sameName matches,
    // in listing order, is the target.
    if (existing.contains(name))
        return name;
    for (const QString& file : existing)
        if (sameName(file, name))
            return file;
    return name;
}

// Unicode's default-ignorable code points: shown as nothing wherever they stand.
bool defaultIgnorable(char32_t c)
{
    // Closed ranges; a code point is ignorable when it falls inside any of them.
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return std::any_of(std::begin(ranges), std::end(ranges), [c](const auto& r) { return c >= r.first && c <= r.second; });
}

// A blank, the braille pattern that shows no dot included.
bool blank(char32_t c)
{
    return QChar::isSpace(c) || c == 0x2800;
}

// The file of the program a name reads as, when it is not that file's name itself; empty otherwise.
QString programFileLike(const QString& name)
{
    // A name is refused in two cases. Its reading is a data file's name while the name itself is
    // not, as when an invisible character is inserted into a data file's name. Or its reading
    // equals that of a pick-list file's name without being that name, ignoring case.
    const QString read = readAs(name);
    if (recorddefects::ofDataFile(read) && !recorddefects::ofDataFile(name))
        return read;
    for (const QLatin1String list : picklists::All) {
        // section(-1) keeps the part after the last backslash, which is the file name of the
        // pick-list path.
        const QString file = QString(list).section(QLatin1Char('\\'), -1);
        if (readAs(file) == read && file.compare(name, Qt::CaseInsensitive) != 0)
            return file;
    }
    return {};
}

QString entryRefusal(zip_t* za, zip_uint64_t index, const zip_stat_t& st, const QString& name)
{
    // Checks run in order: name rules, stored name bytes, encryption, compression, size and CRC,
    // entry kind, then size against the record layout.
    if (const QString refusal = nameRefusal(name); !refusal.isEmpty())
        return refusal;
    // A name stored without the UTF-8 flag reaches us translated from an old DOS code page, where
    // control bytes are pictures ("c\x01d" becomes "c☺d"): its bytes as stored are checked too.
    if (const char* raw = zip_get_name(za, index, ZIP_FL_ENC_RAW))
        for (; *raw; ++raw)
            if (static_cast<unsigned char>(*raw) < 0x20 || *raw == 0x7f)
                return QStringLiteral("в имени управляющий знак");
    // A stat field counts only when its valid bit is set; the size and CRC are stored into Entry,
    // so an entry without them is refused.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return QStringLiteral("файл зашифрован");
    if (!(st.valid & ZIP_STAT_COMP_METHOD) || !zip_compression_method_supported(st.comp_method, 0))
        return QStringLiteral("неизвестный способ сжатия");
    if (!(st.valid & ZIP_STAT_SIZE))
        return QStringLiteral("размер не указан");
    if (!(st.valid & ZIP_STAT_CRC))
        return QStringLiteral("контрольная сумма не указана");
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) == 0) {
        // The Unix mode sits in the high 16 bits of the external attributes, and S_IFMT picks out
        // its file type. A type of 0 (none recorded) passes, as does a regular file.
        const zip_uint32_t type = (attributes >> 16) & S_IFMT;
        if (system == ZIP_OPSYS_UNIX && type != 0 && type != S_IFREG)
            return QStringLiteral("ссылка или папка, а не файл");
        if (system == ZIP_OPSYS_DOS && (attributes & 0x10))
            return QStringLiteral("папка, а не файл");
    }
    const auto* layout = recorddefects::ofDataFile(name);
    // An empty record file passes. With a layout size of 500, for example, an entry of 300 bytes
    // is refused.
    if (layout && st.size > 0 && st.size < zip_uint64_t(layout->size))
        return QStringLiteral("файл записей, в котором нет ни одной целой записи");
    return {};
}

}  // namespace

QString nameRefusal(const QString& name)
{
    // Returning here for an empty name also keeps name.front() and name.back() below from being
    // read on an empty string.
    if (name.trimmed().isEmpty())
        return QStringLiteral("пустое имя");
    // The name is walked by code point, so a character outside the basic plane is judged as one
    // character, not as two halves.
    for (const char32_t c : name.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control)
            return QStringLiteral("в имени управляющий знак");
        // A name must read as what it is: no character that shows nothing or turns the text
        // around ("a<RLO>txt.exe"), no blank but the plain one.
        if (category == QChar::Other_Format || category == QChar::Other_PrivateUse
            || category == QChar::Other_NotAssigned || category == QChar::Other_Surrogate
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph
            || (category == QChar::Separator_Space && c != U' '))
            return QStringLiteral("в имени невидимый или служебный знак");
    }
    if (name.front().isSpace() || name.back().isSpace())
        return QStringLiteral("пробел в начале или в конце имени");
    // The name is refused if it contains "..", not just if it equals it, so "a..b" is refused as
    // well.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral(".."))
        || name.contains(QLatin1Char(':')) || name == QStringLiteral("."))
        return QStringLiteral("имя с путём или недопустимое имя");
    // A name made only of blanks and characters that show nothing reads as empty.
    if (readAs(name).isEmpty())
        return QStringLiteral("в имени нет ни одного видимого знака");
    if (const QString like = programFileLike(name); !like.isEmpty())
        return QStringLiteral("имя читается как имя файла программы \"%1\"").arg(like);
    if (tempnames::isOurs(name))
        return QStringLiteral("имя временного файла программы");
    return {};
}

QString readAs(const QString& name)
{
    std::u32string kept;
    // Composing first keeps a letter written with a separate accent: e plus a combining acute
    // becomes one é, which stays. A mark that does not compose is dropped.
    for (const char32_t c : name.normalized(QString::NormalizationForm_C).toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (!defaultIgnorable(c) && category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing)
            kept.push_back(c);
    }
    // Blanks are trimmed only at the ends and inner blanks stay; after case folding, " Report.TXT"
    // and "report.txt" read alike.
    const auto first = std::find_if_not(kept.begin(), kept.end(), blank);
    const auto last = std::find_if_not(kept.rbegin(), kept.rend(), blank).base();
    // When nothing is left, a null QString is returned, which nameRefusal reports as having no
    // visible character.
    return first < last ? QString::fromUcs4(&*first, last - first).toCaseFolded() : QString();
}

bool sameName(const QString& a, const QString& b)
{
    // Unlike readAs, keeps invisible characters and blanks; only composition and letter case are
    // set aside.
    return a.normalized(QString::NormalizationForm_C).compare(b.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive) == 0;
}

[[noreturn]] void refuse(const QString& archive, const QString& name, const QString& reason)
{
    throw AppError(QStringLiteral("Архив \"%1\" восстанавливать не буду: \"%2\" - %3. Ничего не изменено.")
                       .arg(archive, name, reason));
}

std::vector<Entry> checkedEntries(zip_t* za, const QString& archive, const QString& dataFolder)
{
    // A negative count, reported on error, is refused the same way as an archive with no entries.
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
    // Hidden and system entries are listed too, so they count for name clashes and replacement.
    const QStringList subfolders = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    const QStringList existing = data.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Declared sizes are added without overflow: a sum past the disk is refused whatever it is.
    const QStorageInfo disk(dataFolder);
    // Negative free space is clamped to 0. When the storage info is not valid, available becomes
    // the largest qint64, so the space check refuses only a saturated sum.
    const quint64 available = disk.isValid() ? quint64(std::max<qint64>(disk.bytesAvailable(), 0))
                                             : quint64(std::numeric_limits<qint64>::max());
    // A 1 MiB margin (1 << 20 bytes) is counted before any entry.
    const quint64 margin = 1 << 20;
    quint64 need = margin;
    std::vector<Entry> entries;
    QHash<QString, QString> seen;  // by how each name reads
    // Entries are checked in archive order; the first refusal throws, so later entries are not
    // looked at.
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            throw AppError(QStringLiteral("Архив \"%1\" повреждён: %2. Ничего не изменено.").arg(archive, zipMessage(za)));
        // A leading byte order mark is kept, so that the name is refused rather than read without it.
        // Composed, so that a letter and its mark apart name the file the one letter names.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString name = QString(utf8(st.name)).normalized(QString::NormalizationForm_C);
        QString refusal = entryRefusal(za, zip_uint64_t(i), st, name);
        // The repeat check runs only when no other refusal applies, and its message names the
        // earlier entry that reads the same.
        if (const QString twin = seen.value(readAs(name)); refusal.isEmpty() && !twin.isNull())
            refusal = QStringLiteral("имя повторяется (без учёта регистра букв и знаков, которых не видно): \"%1\"")
                          .arg(twin);
        if (refusal.isEmpty()
            && std::any_of(subfolders.begin(), subfolders.end(), [&name](const QString& f) { return sameName(f, name); }))
            refusal = QStringLiteral("в папке данных так называется папка");
        if (!refusal.isEmpty())
            refuse(archive, name, refusal);
        // A name is stored only after it passes, so only accepted names can be twins of later
        // entries.
        seen.insert(readAs(name), name);
        // The sum saturates: once adding st.size would pass the quint64 maximum it stays at that
        // maximum, which exceeds any available space.
        need = st.size > std::numeric_limits<quint64>::max() - need ? std::numeric_limits<quint64>::max()
                                                                     : need + st.size;
        const QString target = targetOf(existing, name);
        // The size is clamped to the qint64 range. The last field is true when the target, exact
        // or matched by letter case, already exists.
        entries.push_back({zip_uint64_t(i), name, qint64(std::min<quint64>(st.size, std::numeric_limits<qint64>::max())),
                           st.crc, recorddefects::ofDataFile(name), target, existing.contains(target)});
    }
    // The shift by 20 rounds down to whole MB, so a need of 3.5 MB is shown as 3.
    if (need > available)
        throw AppError(QStringLiteral("Для восстановления из \"%1\" нужно %2 МБ свободного места, на диске %3 МБ. "
                                      "Ничего не изменено.")
                           .arg(archive)
                           .arg(need >> 20)
                           .arg(available >> 20));
    return entries;
}

}  // namespace backup
