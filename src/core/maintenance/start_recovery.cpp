#include "core/maintenance/start_recovery.h"

#include "core/maintenance/restore_recovery.h"
#include "core/storage/intent.h"
#include "core/storage/program_folder.h"
#include "core/storage/temp_names.h"

#include <QFile>

namespace startrecovery {
namespace {

QString failures(const QStringList& reasons)
{
    return reasons.isEmpty() ? QString()
                             : QStringLiteral("\nНе удалось вернуть файлы к прежней длине: %1.").arg(reasons.join(QStringLiteral("; ")));
}

}  // namespace

QStringList settle()
{
    const auto record = intent::left();
    if (!record)
        return {};
    QStringList messages;
    if (record->command == QLatin1String("import")) {
        const QStringList notCutBack = intent::undoAppends(*record);
        messages << (notCutBack.isEmpty()
                         ? QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                                          "какой была до долива. Повторите долив.")
                         : QStringLiteral("Долив карточек из старой картотеки был прерван, и долитую часть не удалось "
                                          "убрать из картотеки (%1): в ней осталась часть карточек старой картотеки, "
                                          "и повторный долив добавит их второй раз.")
                               .arg(notCutBack.join(QStringLiteral("; "))));
    } else if (record->command == QLatin1String("move")) {
        // Once the main file was replaced the cards have moved: the archive keeps them.
        if (!intent::committed(*record)) {
            messages << QStringLiteral("Перенос карточек в архив был прерван: картотека и архив оставлены такими, "
                                       "какими были до него.")
                            + failures(intent::undoAppends(*record));
            QFile::remove(record->pending);
        }
    } else if (record->command == QLatin1String("restore")) {
        messages << backup::settleRestore(*record, programfolder::resolve(QStringLiteral("Baza")));
    } else {
        messages << QStringLiteral("Журнал прерванной команды \"%1\" не удалось прочитать; он удалён.").arg(intent::path());
    }
    intent::clear();
    return messages;
}

void sweep(const QStringList& folders)
{
    for (const QString& folder : folders)
        tempnames::sweep(folder);
}

}  // namespace startrecovery
