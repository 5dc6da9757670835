#include "core/maintenance/restore.h"

#include "core/maintenance/archive_checks.h"
#include "core/maintenance/archive_reading.h"
#include "core/maintenance/content_sum.h"
#include "core/maintenance/restore_moves.h"
#include "core/maintenance/restore_staging.h"
#include "core/records/record_defects.h"
#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/temp_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace backup {
namespace {

// Writes one entry to `path`, stopping as soon as it gives more than it declares and at the first
// defective record of a record file; on disk, synced. The checksum of its whole content, taken from
// the very bytes written, whose CRC-32 is the archive's.
QString extract(zip_t* za, const Entry& e, const QString& archive, const QString& path, Meter& meter)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw IoError(path, QStringLiteral("запись"), fileio::reason(errno));
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    std::optional<recorddefects::Checker> records;
    if (e.layout)
        records.emplace(*e.layout);
    qint64 written = 0;
    ContentSum sum;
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
        sum.add(bytes, n);
        if (const int error = fileio::writeAt(fd, path, written, bytes, n))
            throw IoError(path, QStringLiteral("запись"), fileio::reason(error));
        written += n;
    });
    meter.endItem();
    if (written != e.size)
        throw AppError(QStringLiteral("Архив \"%1\" испорчен: файл \"%2\" в нём короче, чем указано в оглавлении "
                                      "архива. Ничего не изменено.")
                           .arg(archive, e.name));
    if (sum.crc32() != e.crc)
        throw AppError(QStringLiteral("Архив \"%1\" испорчен: файл \"%2\" в нём не сходится с контрольной суммой, "
                                      "указанной в оглавлении архива. Ничего не изменено.")
                           .arg(archive, e.name));
    if (records)
        if (const QString defect = records->finish(); !defect.isEmpty())
            refuse(archive, e.name, QStringLiteral("файл записей, в котором %1").arg(defect));
    if (const int error = fileio::syncData(fd, path))
        throw IoError(path, QStringLiteral("запись"), fileio::reason(error));
    return sum.text();
}

// The record of the unfinished command moved aside, as the start moves a record it will not obey;
// where it now lies (empty when none stood). Nothing is changed when it cannot be moved.
QString setUnfinishedAside()
{
    if (!intent::unfinished())
        return {};
    const QString aside = intent::setAside();
    if (aside.isEmpty())
        throw AppError(QStringLiteral("Запись незавершённой команды \"%1\" не удалось отложить, поэтому восстановление "
                                      "не выполнено; ничего не изменено.")
                           .arg(QDir::toNativeSeparators(intent::path())));
    // What stopped that command no longer stops anything.
    intent::stoppedBy({});
    return aside;
}

QString asideSaid(const QString& aside)
{
    return QStringLiteral("\n\nЗапись незавершённой команды отложена в \"%1\": программа больше не пытается "
                          "завершить эту команду, а то, что она могла оставить, хранит и называет при каждом запуске, "
                          "пока отложенная запись не удалена.")
        .arg(QDir::toNativeSeparators(aside));
}

}  // namespace

QString realFolder(const QString& folder)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : real;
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

namespace {

// Restores the entries; when an unfinished command's record stands and the person chose to set it
// aside (`setAside`), it stays as it stood until every entry is extracted and on disk, and `aside`
// says where it lies once moved.
void restoreEntries(zip_t* za, const std::vector<Entry>& entries, const QString& archive, const QString& dataFolder,
                    const Progress& progress, bool setAside, QString& aside)
{
    qint64 total = 0;
    for (const Entry& e : entries)
        total += e.size;

    // Staged on the real folder's disk, a link followed, so that every move is a rename.
    const QString data = realFolder(dataFolder);
    // The record is on disk before the staging folder is made and anything extracted, and says
    // before each phase which way the restore is going: a kill at any moment from here on is
    // settled by the next start in that direction. It is cleared before the staging folder goes
    // (the staging folder is declared first, so it outlives the record), so a kill between leaves
    // only a folder of ours that the next start sweeps away. While another command's record stands,
    // the restore writes its own only once everything is extracted: until then a kill leaves that
    // record as it stood and a folder of ours no record names.
    Staging staging(tempnames::stagingFolderFor(data));
    std::vector<RestoreMoves::Item> items;
    for (const Entry& e : entries)
        items.push_back({e.name, e.target, e.replaces, {}, {}});
    RestoreMoves moves(staging.path(), data, std::move(items));
    std::optional<intent::Journal> journal;
    if (!setAside) {
        journal.emplace(moves.record(PhaseExtract));
        staging.named();
    }
    staging.make();
    // Written again now that the folder it names exists, so that the record proves that folder.
    if (journal)
        journal->advance(moves.record(PhaseExtract));

    // The restore cannot end here: record and staging folder stay for the next start.
    const auto stop = [&](const QString& message) {
        journal->keep();
        staging.keep();
        throw RestoreNotUndone(message);
    };
    // Entries in a state no step of the restore leaves: the staging folder is kept under a name no
    // sweep takes, the record set aside, and the message says where each lies.
    const auto stopInDoubt = [&](const QString& failure, const QStringList& doubt) {
        stop(failure + QStringLiteral("\n\nВосстановление остановлено: ") + keptInDoubt(moves, doubt));
    };

    // Everything is extracted and on disk before any file of the data folder is touched.
    Meter meter(progress, total);
    QStringList sums;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        sums << extract(za, entries[i], archive, moves.fresh(i), meter);
        crashpoint::reach(EntryExtracted);
    }
    fileio::syncFolder(staging.path() + QStringLiteral("/new"));
    // Each entry as it lies on disk proves itself before it is moved in, and once in.
    moves.takePrints(sums);
    if (journal) {
        journal->advance(moves.record(PhaseForward));
    } else {
        aside = setUnfinishedAside();
        journal.emplace(moves.record(PhaseForward));
        staging.named();
    }
    crashpoint::reach(AllExtracted);
    // Every byte of every entry read back against what was extracted: a read error fails the
    // restore before anything is moved.
    if (const QStringList doubt = moves.inDoubt(RestoreMoves::Way::In); !doubt.isEmpty())
        stopInDoubt(QStringLiteral("Восстановление из архива не завершено."), doubt);

    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves.moveIn(i)) {
            crashpoint::reach(EntryMoved);
            continue;
        }
        const IoError failure(QDir(data).filePath(entries[i].target), QStringLiteral("восстановление"),
                              fileio::reason(errno));
        try {
            journal->advance(moves.record(PhaseBack));
        } catch (const AppError& e) {
            // The record still says forward: the next start completes the restore that way, and
            // nothing more is touched now.
            stop(QStringLiteral("%1\n\nЖурнал восстановления не удалось переключить на возврат прежних файлов (%2), "
                                "поэтому файлы папки данных оставлены как есть. Программа завершит восстановление "
                                "при следующем запуске.")
                     .arg(failure.message(), e.message()));
        }
        if (const QStringList doubt = moves.inDoubt(RestoreMoves::Way::Back); !doubt.isEmpty())
            stopInDoubt(failure.message(), doubt);
        const QStringList notBack = moves.putBackAll();
        moves.syncData();
        if (!notBack.isEmpty()) {
            // The record says why, for the next start's message; one that cannot say it still
            // says back, and the next start goes on all the same.
            try {
                journal->advance(moves.notPutBack(notBack));
            } catch (const AppError&) {
            }
            stop(QStringLiteral("%1\n\nПрежние файлы папки данных не удалось вернуть: %2. Программа вернёт их при "
                                "следующем запуске.")
                     .arg(failure.message(), notBack.join(QStringLiteral("; "))));
        }
        if (const QStringList doubt = moves.notAll(RestoreMoves::State::Out); !doubt.isEmpty())
            stopInDoubt(failure.message(), doubt);
        throw failure;
    }
    moves.syncData();
    if (const QStringList doubt = moves.notAll(RestoreMoves::State::In); !doubt.isEmpty())
        stopInDoubt(QStringLiteral("Восстановление из архива не завершено."), doubt);
    crashpoint::reach(AllMoved);
    // The record goes before the staging folder; one that stays keeps it (the old files in it),
    // so that the next start finds the restore as the record says and ends it.
    journal->keep();
    if (const QString failure = intent::clear(); !failure.isEmpty()) {
        intent::stoppedBy(failure);
        staging.keep();
    }
}

}  // namespace

void restore(const QString& archive, const QString& dataFolder, const Progress& progress, Unfinished unfinished)
{
    // Another command's record would be replaced by this one's: refused before anything is made,
    // unless the person chose to set it aside.
    if (unfinished == Unfinished::Refuse)
        intent::refuseWhileUnfinished();
    Zip za = openForReading(archive);
    const std::vector<Entry> entries = checkedEntries(za.get(), archive, dataFolder);
    QString aside;
    try {
        restoreEntries(za.get(), entries, archive, dataFolder, progress,
                       unfinished == Unfinished::SetAside && intent::unfinished().has_value(), aside);
    } catch (const RestoreNotUndone& e) {
        if (aside.isEmpty())
            throw;
        throw RestoreNotUndone(e.message() + asideSaid(aside));
    } catch (const AppError& e) {
        if (aside.isEmpty())
            throw;
        throw AppError(e.message() + asideSaid(aside));
    }
}

}  // namespace backup
