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

namespace backup {
namespace {

const QString kCut = QStringLiteral("Восстановление из архива было прервано: ");
const QString kAsBefore = QStringLiteral("файлы папки данных такие, какими были до него. Повторите восстановление.");
const QString kCompleted = QStringLiteral("оно завершено при этом запуске, папка данных восстановлена из архива.");
const QString kFailedBack = QStringLiteral("Восстановление из архива не удалось, и программа была прервана, пока "
                                           "возвращала прежние файлы папки данных: ");

// How a restore going back came to stop: cut off, or its put-back failed (the record says why).
QString stoppedGoingBack(const intent::Record& record)
{
    const QStringList notBack = record.values.value(NotPutBack);
    if (notBack.isEmpty())
        return kFailedBack;
    return QStringLiteral("Восстановление из архива не удалось, и прежние файлы папки данных тогда вернуть не удалось "
                          "(%1): ")
        .arg(notBack.join(QStringLiteral("; ")));
}
const QString kPutBack = QStringLiteral("при этом запуске они возвращены, ");

// The record says the next phase: false, with the reason, when it cannot be written.
bool advanced(const intent::Record& record, QString* reason)
{
    try {
        intent::Journal(record).keep();
        return true;
    } catch (const AppError& e) {
        *reason = e.message();
        return false;
    }
}

QString notAdvanced(const QString& reason)
{
    return QStringLiteral(" Журнал восстановления не удалось обновить (%1), поэтому больше ничего не тронуто: "
                          "программа закончит его при следующем запуске.")
        .arg(reason);
}

// The staging folder goes once the restore is settled: emptied while the record still names it
// (saying what the data folder holds), then the record, then the empty folder, so that a kill at
// any moment leaves either a record the next start takes the same way or nothing but an empty
// folder of ours. A record that could not be removed keeps its staging folder; what the person
// must know of it is returned.
QString finish(const QString& staging)
{
    Staging::empty(staging);
    const QString notCleared = intent::cleared();
    if (notCleared.isEmpty())
        Staging::drop(staging);
    return notCleared;
}

// The data folder settled in the direction `phase` says: the record says so before the staging
// folder goes. What the user must read: `said`, or that the record could not say it.
QString settled(const RestoreMoves& moves, const QString& phase, const QString& said)
{
    QString reason;
    if (!advanced(moves.record(phase), &reason))
        return said + notAdvanced(reason);
    return said + finish(moves.staging());
}

// Every old file put back, or those that could not be kept where the person can find them.
QString back(const RestoreMoves& moves, const QString& said, const QString& putBack)
{
    if (const QStringList doubt = moves.inDoubt(RestoreMoves::Way::Back); !doubt.isEmpty())
        return said + keptInDoubt(moves, doubt);
    const QStringList notBack = moves.putBackAll();
    moves.syncData();
    if (notBack.isEmpty()) {
        if (const QStringList doubt = moves.notAll(RestoreMoves::State::Out); !doubt.isEmpty())
            return said + keptInDoubt(moves, doubt);
        return settled(moves, PhaseUndone, said + putBack + kAsBefore);
    }
    // Out of the staging folder, the old files are the user's to put back; where they cannot be moved
    // out of it, the record stays, so that no sweep takes them and the next start tries again.
    const QString old = moves.staging() + QStringLiteral("/old");
    const QString kept = Staging::setAside(old, moves.staging(), moves.dataFolder(), QStringLiteral(".прежние-файлы"));
    if (kept == old) {
        intent::stoppedBy(QStringLiteral("не удалось вернуть прежние файлы папки данных: %1").arg(notBack.join(QStringLiteral("; "))));
        // The next start then says this failure, not a kill; a record that cannot say so still goes back.
        QString reason;
        advanced(moves.notPutBack(notBack), &reason);
    }
    return said + QStringLiteral("не удалось вернуть прежние файлы (%1), они лежат в папке \"%2\"; остальные "
                                 "файлы папки данных такие, какими были до него.%3")
                      .arg(notBack.join(QStringLiteral("; ")), QDir::toNativeSeparators(kept),
                           kept != old ? intent::cleared()
                                       : QStringLiteral(" Программа попробует вернуть их снова при следующем запуске."));
}

}  // namespace

QString settleRestore(const intent::Record& record, const QString& dataFolder)
{
    const QString data = realFolder(dataFolder);
    const auto moves = RestoreMoves::fromRecord(record, data);
    const QStringList known{PhaseExtract, PhaseForward, PhaseBack, PhaseDone, PhaseUndone};
    if (!moves || !known.contains(record.phase)) {
        // Not followed, and not lost either: the record is kept aside for whoever checks the folder.
        return kCut + QStringLiteral("его журнал не относится к папке данных \"%1\" или испорчен, поэтому ни один файл "
                                     "не тронут. Проверьте папку данных.")
                          .arg(QDir::toNativeSeparators(data))
            + recordSetAside();
    }

    if (record.phase == PhaseExtract) {
        return kCut + QStringLiteral("файлы папки данных оставлены такими, какими были до него. Повторите восстановление.")
            + finish(moves->staging());
    }
    if (record.phase == PhaseDone) {
        return kCut + kCompleted + finish(moves->staging());
    }
    if (record.phase == PhaseUndone) {
        return kFailedBack + kPutBack + kAsBefore + finish(moves->staging());
    }
    if (record.phase == PhaseBack)
        return back(*moves, stoppedGoingBack(record), kPutBack);

    // Forward: every entry is checked before any is moved (every byte of those not yet in), and
    // again before the staging folder goes. A file that cannot be read is no doubt: the record
    // stays as it is, nothing touched, and the next start reads it again.
    QStringList doubt;
    try {
        doubt = moves->inDoubt(RestoreMoves::Way::In);
    } catch (const IoError& e) {
        intent::stoppedBy(e.message());
        return kCut + QStringLiteral("файл из архива не удалось прочитать (%1), поэтому ни один файл папки данных "
                                     "не тронут.")
                          .arg(e.message())
            + intent::triedAgainLater();
    }
    if (!doubt.isEmpty())
        return kCut + keptInDoubt(*moves, doubt);
    QString failed;
    for (std::size_t i = 0; i < moves->size() && failed.isEmpty(); ++i) {
        if (moves->moveIn(i))
            crashpoint::reach(EntryMoved);
        else
            failed = QStringLiteral("\"%1\": %2").arg(moves->item(i).target, fileio::reason(errno));
    }
    moves->syncData();
    if (failed.isEmpty()) {
        if (const QStringList doubt = moves->notAll(RestoreMoves::State::In); !doubt.isEmpty())
            return kCut + keptInDoubt(*moves, doubt);
        return settled(*moves, PhaseDone, kCut + kCompleted);
    }
    // Going back from here on: a kill during it has the next start go on back. A record that cannot
    // say so stops it here, as it is, for the next start to take forward again.
    const QString said = kCut + QStringLiteral("завершить его не удалось (%1): ").arg(failed);
    QString reason;
    if (!advanced(moves->record(PhaseBack), &reason))
        return said + QStringLiteral("файлы папки данных оставлены как есть.") + notAdvanced(reason);
    return back(*moves, said, QStringLiteral("прежние файлы возвращены при этом запуске, "));
}

}  // namespace backup
