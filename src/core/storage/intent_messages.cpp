/*
 * Builds the messages shown while an intent record stands. `stoppedBy` keeps a reason in a
 * process-wide string, and `standing` appends it to a sentence naming the unfinished command.
 * `commandName` reads only the record file's first line and maps it to a display name; for an
 * unknown command the sentence names the record file instead. The other functions join these
 * sentences with the restore-from-backup advice of `wayOut`.
 */
#include "core/storage/intent_messages.h"

#include "core/storage/intent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace intent {
namespace {

QString& stopReason()
{
    // Kept for the whole process and empty until stoppedBy is called. A later call replaces it.
    static QString why;
    return why;
}

// The unfinished command as the person knows it, read from its record as it stands.
QString commandName()
{
    QFile file(path());
    if (QFileInfo(path()).isFile() && file.open(QIODevice::ReadOnly)) {
        // Relies on serialised writing the command line first; trimmed drops the newline, and a
        // command holding escapes never matches.
        const QByteArray first = file.readLine().trimmed();
        static const QMap<QByteArray, QString> names{
            {"command=import", QStringLiteral("Долив карточек из старой картотеки")},
            {"command=move", QStringLiteral("Перенос карточек в архив")},
            {"command=cut-off", QStringLiteral("Удаление старых карточек")},
            {"command=restore", QStringLiteral("Восстановление базы из архива")},
        };
        if (names.contains(first))
            return names.value(first);
    }
    return {};
}

}  // namespace

void stoppedBy(const QString& why)
{
    stopReason() = why;
}

QString standing()
{
    // Checked first, so a kept reason is never shown once no record stands.
    if (!stands())
        return {};
    const QString name = commandName();
    QString text = name.isEmpty()
        ? QStringLiteral("Не завершена прерванная команда (её запись - \"%1\")").arg(QDir::toNativeSeparators(path()))
        : QStringLiteral("Не завершена команда \"%1\"").arg(name);
    // The reason may bring its own final period; one is added only when the text does not already
    // end with one.
    text += stopReason().isEmpty() ? QStringLiteral(".") : QStringLiteral(". Ей мешает: %1").arg(stopReason());
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString wayOut()
{
    return QStringLiteral("Если причину устранить нельзя, восстановите базу из резервной копии (\"Сервис\" - "
                          "\"Восстановить Всю базу из архива Backup\"): прежде чем заменить файлы папки данных, "
                          "восстановление отложит запись этой команды, сохранив всё, что она могла оставить.");
}

QString triedAgainLater()
{
    return QStringLiteral(" Программа попробует снова при следующем запуске; до тех пор перенос карточек в архив, "
                          "удаление старых карточек и долив не выполняются. ")
        + wayOut();
}

QString untilSettled()
{
    return QStringLiteral("Устраните причину и запустите программу снова: при запуске программа попробует завершить "
                          "эту команду. ")
        + wayOut();
}

std::optional<QString> unfinished()
{
    if (!stands())
        return std::nullopt;
    return standing() + QStringLiteral("\nПока она не завершена, перенос карточек в архив, удаление старых карточек и "
                                       "долив не выполняются. ")
        + untilSettled();
}

}  // namespace intent
