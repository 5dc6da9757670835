#include "core/maintenance/restore_recovery.h"

#include "core/maintenance/restore.h"
#include "core/maintenance/restore_moves.h"
#include "core/maintenance/restore_staging.h"
#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace backup {
namespace {

const QString kCut = QStringLiteral("Восстановление из архива было прервано: ");
const QString kAsBefore = QStringLiteral("файлы папки данных такие, какими были до него. Повторите восстановление.");

// The files that could not be put back stay where the person can find them, beside the data folder.
QString keptAside(const QString& staging, const QString& data)
{
    QString kept = data + QStringLiteral(".прежние-файлы");
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = data + QStringLiteral(".прежние-файлы-%1").arg(n);
    return std::rename(QFile::encodeName(staging + QStringLiteral("/old")).constData(), QFile::encodeName(kept).constData()) == 0
        ? kept
        : staging + QStringLiteral("/old");
}

// The staging folder goes once the restore is settled: emptied while the record still names it,
// then the record, then the empty folder, so that a kill at any moment leaves either a record that
// still holds or nothing but an empty folder of ours.
void finish(const QString& staging)
{
    Staging::empty(staging);
    intent::clear();
    Staging::drop(staging);
}

}  // namespace

QString settleRestore(const intent::Record& record, const QString& dataFolder)
{
    const QString data = realFolder(dataFolder);
    const auto moves = RestoreMoves::fromRecord(record, data);
    const bool known = record.phase == PhaseExtract || record.phase == PhaseForward || record.phase == PhaseBack;
    if (!moves || !known) {
        // Not followed, and not lost either: the record is kept aside for whoever checks the folder.
        const QString aside = intent::setAside();
        return kCut + QStringLiteral("его журнал не относится к папке данных \"%1\" или испорчен, поэтому ни один файл "
                                     "не тронут. Проверьте папку данных.%2")
                          .arg(QDir::toNativeSeparators(data),
                               aside.isEmpty() ? QString()
                                               : QStringLiteral(" Журнал отложен в \"%1\".").arg(QDir::toNativeSeparators(aside)));
    }

    if (record.phase == PhaseExtract) {
        finish(moves->staging());
        return kCut + QStringLiteral("файлы папки данных оставлены такими, какими были до него. Повторите восстановление.");
    }
    QString said = QStringLiteral("Восстановление из архива не удалось, и программа была прервана, пока возвращала "
                                  "прежние файлы папки данных: ");
    QString putBack = QStringLiteral("при этом запуске они возвращены, ");
    if (record.phase == PhaseForward) {
        QString failed;
        for (std::size_t i = 0; i < moves->size() && failed.isEmpty(); ++i) {
            if (moves->moveIn(i))
                crashpoint::reach(EntryMoved);
            else
                failed = QStringLiteral("\"%1\": %2").arg(moves->item(i).target, fileio::reason(errno));
        }
        moves->syncData();
        if (failed.isEmpty()) {
            finish(moves->staging());
            return kCut + QStringLiteral("оно завершено при этом запуске, папка данных восстановлена из архива.");
        }
        // Going back from here on: a kill during it has the next start go on back.
        try {
            intent::Journal back(moves->record(PhaseBack));
            back.keep();
        } catch (const AppError&) {
            // Still forward: the next start tries to complete it again, which is as consistent.
        }
        said = kCut + QStringLiteral("завершить его не удалось (%1): ").arg(failed);
        putBack = QStringLiteral("прежние файлы возвращены при этом запуске, ");
    }
    const QStringList notBack = moves->putBackAll();
    moves->syncData();
    if (notBack.isEmpty()) {
        finish(moves->staging());
        return said + putBack + kAsBefore;
    }
    const QString kept = keptAside(moves->staging(), data);
    return said + QStringLiteral("не удалось вернуть прежние файлы (%1), они лежат в папке \"%2\"; остальные "
                                 "файлы папки данных такие, какими были до него.")
                      .arg(notBack.join(QStringLiteral("; ")), QDir::toNativeSeparators(kept));
}

}  // namespace backup
