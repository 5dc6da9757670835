#include "core/maintenance/restore.h"

#include "core/maintenance/archive_checks.h"
#include "core/maintenance/archive_reading.h"
#include "core/maintenance/restore_staging.h"
#include "core/records/record_defects.h"
#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"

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

}  // namespace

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

}  // namespace backup
