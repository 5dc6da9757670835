#include "core/maintenance/start_recovery.h"

#include "core/maintenance/card_removal.h"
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

QString failures(const QStringList& reasons)
{
    return reasons.isEmpty() ? QString()
                             : QStringLiteral("\nНе удалось вернуть файлы к прежней длине: %1.").arg(reasons.join(QStringLiteral("; ")));
}

QString settleMove(const intent::Record& record)
{
    if (intent::committed(record)) {
        intent::clear();
        return QStringLiteral("Перенос карточек в архив был прерван, когда картотека уже была записана: перенос "
                              "завершён, перенесённые карточки лежат в архиве.");
    }
    const QString notCutBack = failures(intent::undoAppends(record));
    // The record goes before the temporary file, so that a kill between the two finds no record
    // of a command that looks committed.
    intent::clear();
    QFile::remove(record.pending);
    return QStringLiteral("Перенос карточек в архив был прерван: картотека и архив оставлены такими, "
                          "какими были до него.")
        + notCutBack;
}

QString settleImport(const intent::Record& record)
{
    const QStringList notCutBack = intent::undoAppends(record);
    intent::clear();
    return notCutBack.isEmpty()
        ? QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                         "какой была до долива. Повторите долив.")
        : QStringLiteral("Долив карточек из старой картотеки был прерван, и долитую часть не удалось "
                         "убрать из картотеки (%1): в ней осталась часть карточек старой картотеки, "
                         "и повторный долив добавит их второй раз.")
              .arg(notCutBack.join(QStringLiteral("; ")));
}

QString setAside(const intent::Record& record)
{
    const QString reason = record.values.value(intent::Reason).value(0);
    const QString aside = record.values.value(intent::Aside).value(0);
    const QString said = QStringLiteral("При прошлом запуске осталась запись прерванной команды, но она не "
                                        "подтверждена: %1. По ней ничего не сделано, файлы программы не тронуты.")
                             .arg(reason);
    if (aside.isEmpty())
        return said + QStringLiteral(" Запись \"%1\" не удалось убрать в сторону; удалите её, прежде чем работать дальше.")
                          .arg(QDir::toNativeSeparators(intent::path()));
    return said + QStringLiteral(" Запись отложена в \"%1\". Если после прерванной команды что-то не так, "
                                 "проверьте картотеки.")
                      .arg(QDir::toNativeSeparators(aside));
}

}  // namespace

QStringList settle()
{
    const auto record = intent::left();
    if (!record)
        return {};
    if (record->command == intent::SetAside)
        return {setAside(*record)};
    if (record->command == QLatin1String("import"))
        return {settleImport(*record)};
    if (record->command == QLatin1String("move"))
        return {settleMove(*record)};
    if (record->command == QLatin1String("cut-off"))
        return {maintenance::settleCutOff(*record)};
    if (record->command == QLatin1String("restore"))  // settles its record itself, or keeps it
        return {backup::settleRestore(*record, programfolder::resolve(QStringLiteral("Baza")))};
    intent::clear();
    return {QStringLiteral("Журнал прерванной команды \"%1\" назван командой, которой программа не знает; "
                           "он удалён, файлы не тронуты.")
                .arg(QDir::toNativeSeparators(intent::path()))};
}

QStringList ownFolders()
{
    // The backup folder is taken from the settings file as it stands; the defaults when it cannot be read.
    QString backups = nokor::defaults().savePapkaBU;
    try {
        if (QFile::exists(programfolder::resolve(nokor::ImaNoKor)))
            backups = nokor::read(programfolder::resolve(nokor::ImaNoKor)).savePapkaBU;
    } catch (const AppError&) {
    }
    QStringList folders{programfolder::root()};
    for (const QString& name : {QStringLiteral("Baza"), QStringLiteral("Temp"), QStringLiteral("REPORT"),
                                QStringLiteral("WhodWord"), QStringLiteral("Otveti"), backups})
        if (!name.trimmed().isEmpty())
            folders << programfolder::resolve(name);
    return folders;
}

void sweep(const QStringList& folders)
{
    // A record the start kept names what the next start needs: nothing is swept until it is settled.
    if (QFileInfo::exists(intent::path()))
        return;
    for (const QString& folder : folders)
        tempnames::sweep(folder);
    tempnames::sweepStaging(programfolder::resolve(QStringLiteral("Baza")));
}

}  // namespace startrecovery
