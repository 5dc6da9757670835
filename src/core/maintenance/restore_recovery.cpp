#include "core/maintenance/restore_recovery.h"

#include "core/maintenance/archive_checks.h"
#include "core/maintenance/restore_staging.h"
#include "core/storage/file_io.h"
#include "core/storage/temp_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

namespace backup {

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
