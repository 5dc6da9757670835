#include "core/maintenance/start_recovery.h"

#include "core/maintenance/card_removal.h"
#include "core/maintenance/restore.h"
#include "core/maintenance/restore_moves.h"
#include "core/maintenance/restore_recovery.h"
#include "core/settings/settings_nokor.h"
#include "core/storage/errors.h"
#include "core/storage/intent.h"
#include "core/storage/program_folder.h"
#include "core/storage/temp_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace startrecovery {
namespace {

QString dataFolder()
{
    return programfolder::resolve(QStringLiteral("Baza"));
}

// The backup folder is taken from the settings file as it stands; the defaults when it cannot be read.
QString backupFolder()
{
    try {
        if (QFile::exists(programfolder::resolve(nokor::ImaNoKor)))
            return nokor::read(programfolder::resolve(nokor::ImaNoKor)).savePapkaBU;
    } catch (const AppError&) {
    }
    return nokor::defaults().savePapkaBU;
}

// The appends could not all be undone: the record stays, and the next start tries again.
QString notUndone(const QString& what, const QStringList& reasons)
{
    const QString why = QStringLiteral("не удалось вернуть к прежней длине: %1").arg(reasons.join(QStringLiteral("; ")));
    intent::stoppedBy(why);
    return what + QStringLiteral(" Файлы %1.").arg(why) + intent::triedAgainLater();
}

QString settleMove(const intent::Record& record)
{
    if (intent::committed(record))
        return QStringLiteral("Перенос карточек в архив был прерван, когда картотека уже была записана: перенос "
                              "завершён, перенесённые карточки лежат в архиве.")
            + intent::cleared();
    const QString interrupted = record.pendingLost
        ? QStringLiteral("Перенос карточек в архив был прерван до записи картотеки, и её временный файл пропал, "
                         "но картотека та же, что до переноса:")
        : QStringLiteral("Перенос карточек в архив был прерван:");
    const QStringList notCutBack = intent::undoAppends(record);
    if (!notCutBack.isEmpty())
        return notUndone(interrupted + QStringLiteral(" перенесённые в архив карточки надо убрать из архива."), notCutBack);
    // The record goes before the temporary file, so that a kill between the two finds no record
    // of a command that looks committed.
    const QString kept = intent::cleared();
    if (kept.isEmpty())
        QFile::remove(record.pending);
    return interrupted + QStringLiteral(" картотека и архив оставлены такими, какими были до него.") + kept;
}

QString settleImport(const intent::Record& record)
{
    const QStringList notCutBack = intent::undoAppends(record);
    if (!notCutBack.isEmpty())
        return notUndone(QStringLiteral("Долив карточек из старой картотеки был прерван, и долитую часть надо убрать "
                                        "из картотеки."),
                         notCutBack);
    return QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                          "какой была до долива. Повторите долив.")
        + intent::cleared();
}

QString listed(const QStringList& entries)
{
    QStringList names;
    for (const QString& entry : entries)
        names << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(entry));
    return names.join(QStringLiteral(", "));
}

QString setAside(const intent::Record& record, const QStringList& kept)
{
    const QString reason = record.values.value(intent::Reason).value(0);
    const QString aside = record.values.value(intent::Aside).value(0);
    QString said = QStringLiteral("При прошлом запуске осталась запись прерванной команды, но она не "
                                  "подтверждена: %1. По ней ничего не сделано, файлы программы не тронуты.")
                       .arg(reason);
    if (aside.isEmpty()) {
        const QString why = QStringLiteral("запись \"%1\" не удалось убрать в сторону").arg(QDir::toNativeSeparators(intent::path()));
        intent::stoppedBy(why);
        said += QStringLiteral(" Но %1; удалите её, прежде чем работать дальше.").arg(why);
    } else {
        said += QStringLiteral(" Запись отложена в \"%1\". Если после прерванной команды что-то не так, "
                               "проверьте картотеки.")
                    .arg(QDir::toNativeSeparators(aside));
    }
    if (!kept.isEmpty())
        said += QStringLiteral("\nПрерванная команда могла оставить: %1. Программа их не удаляет, пока лежит "
                               "отложенная запись; в них могут быть прежние файлы папки данных. Проверьте их, затем "
                               "удалите отложенную запись.")
                    .arg(listed(kept));
    return said;
}

// The staging folders of restores stopped in doubt, kept under a name no sweep takes: beside the
// real data folder, or inside it when it is a mount point (where its staging folder stood).
QStringList restoresInDoubt()
{
    const QFileInfo real(backup::realFolder(dataFolder()));
    const QString stem = real.fileName() + backup::KeptInDoubt;
    QStringList found;
    for (const QString& place : {real.absolutePath(), real.absoluteFilePath()}) {
        for (const QFileInfo& entry : QDir(place).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QString name = entry.fileName();
            bool numbered = false;
            if (name.startsWith(stem + QLatin1Char('-')))
                name.mid(stem.size() + 1).toUInt(&numbered);
            if (!entry.isSymLink() && (name == stem || numbered))
                found << QDir::cleanPath(entry.absoluteFilePath());
        }
    }
    return found;
}

// What a folder holds, by name, the first few.
QString contentOf(const QString& folder)
{
    constexpr int shown = 10;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (names.isEmpty())
        return QStringLiteral("пусто");
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        text += QStringLiteral(" и ещё %1").arg(names.size() - shown);
    return text;
}

// Said at every start while a restore stopped in doubt lies beside the data folder: the data
// folder may hold some files from the archive and some as they were.
QString inDoubtSaid(const QStringList& folders)
{
    QStringList parts;
    for (const QString& folder : folders)
        parts << QStringLiteral("\"%1\" (прежние файлы папки данных - в \"old\": %2; файлы из архива - в \"new\": %3)")
                     .arg(QDir::toNativeSeparators(folder), contentOf(folder + QStringLiteral("/old")),
                          contentOf(folder + QStringLiteral("/new")));
    return QStringLiteral("Рядом с папкой данных лежит остановленное восстановление из архива: %1. В папке данных "
                          "могут быть вперемешку файлы из архива и прежние. Программа эти файлы не трогает; проверьте "
                          "папку данных, верните в неё нужные файлы и удалите %2.")
        .arg(parts.join(QStringLiteral(", ")),
             folders.size() == 1 ? QStringLiteral("эту папку") : QStringLiteral("эти папки"));
}

QString settled(const intent::Record& record)
{
    if (record.command == QLatin1String("import"))
        return settleImport(record);
    if (record.command == QLatin1String("move"))
        return settleMove(record);
    if (record.command == QLatin1String("cut-off"))
        return maintenance::settleCutOff(record);
    if (record.command == QLatin1String("restore"))  // settles its record itself, or keeps it
        return backup::settleRestore(record, dataFolder());
    return QStringLiteral("Журнал прерванной команды \"%1\" назван командой, которой программа не знает; "
                          "он удалён, файлы не тронуты.")
               .arg(QDir::toNativeSeparators(intent::path()))
        + intent::cleared();
}

// A file the record names could not be read, at its proof or while it was being settled: nothing
// is decided on that, and the record stays for the next start.
QString notRead(const QString& error, const QString& done)
{
    intent::stoppedBy(error);
    return intent::standing() + done + intent::triedAgainLater();
}

// What the start says of the record; while it still stands, which files wait for it too.
QString saidOf(const intent::Record& record)
{
    QString said;
    if (record.command == intent::SetAside) {
        said = setAside(record, keptForSetAside());
    } else if (record.command == intent::Unread) {
        said = notRead(record.values.value(intent::Reason).value(0),
                       QStringLiteral(" Её запись при этом запуске проверить не удалось, по ней ничего не сделано, "
                                      "файлы программы не тронуты."));
    } else {
        try {
            said = settled(record);
        } catch (const IoError& error) {
            said = notRead(error.message(), QStringLiteral(" Запуск программы её не завершил, запись оставлена."));
        }
    }
    if (intent::stands())
        said += QLatin1Char('\n') + intent::waitingFiles();
    return said;
}

}  // namespace

QStringList settle()
{
    const intent::Settling settling;
    // A restore this start stops in doubt says so itself; those of earlier runs are said below.
    const QStringList inDoubt = restoresInDoubt();
    QStringList messages;
    const auto record = intent::left();
    if (record)
        messages << saidOf(*record);
    if (!record || record->command != intent::SetAside) {
        if (const QStringList kept = keptForSetAside(); !kept.isEmpty())
            messages << QStringLiteral("Пока лежит отложенная запись прерванной команды (%1), программа не удаляет то, "
                                       "что эта команда могла оставить: %2. Проверьте их, затем удалите отложенную запись.")
                            .arg(listed(intent::setAsideRecords()), listed(kept));
    }
    if (!inDoubt.isEmpty())
        messages << inDoubtSaid(inDoubt);
    return messages;
}

QStringList ownFolders()
{
    QStringList folders{programfolder::root()};
    for (const QString& name : {QStringLiteral("Baza"), QStringLiteral("Temp"), QStringLiteral("REPORT"),
                                QStringLiteral("WhodWord"), QStringLiteral("Otveti"), backupFolder()})
        if (!name.trimmed().isEmpty())
            folders << programfolder::resolve(name);
    return folders;
}

QStringList keptForSetAside()
{
    if (intent::setAsideRecords().isEmpty())
        return {};
    // What a restore or a move may have left: its staging folder, a pending file of the data folder.
    const QString data = dataFolder();
    return tempnames::stagingFolders(data) + tempnames::temporaryFiles(data);
}

void sweep(const QStringList& folders)
{
    // A record that stands names what the next start needs: nothing is swept until it is settled.
    if (intent::stands())
        return;
    const QStringList kept = keptForSetAside();
    // The archive library's own temporary file lies only beside a backup being written.
    const QString backups = QFileInfo(programfolder::resolve(backupFolder())).absoluteFilePath();
    for (const QString& folder : folders)
        tempnames::sweep(folder, kept,
                         QFileInfo(folder).absoluteFilePath() == backups ? tempnames::Form::WithLibrarySuffix
                                                                         : tempnames::Form::Exact);
    tempnames::sweepStaging(dataFolder(), kept);
}

}  // namespace startrecovery
