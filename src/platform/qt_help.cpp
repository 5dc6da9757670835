/*
 * Shows a help topic by resolving "Help\<topic>.html" through the given function and opening that
 * file with the launcher; an empty topic means the index page, and a missing file brings a notice
 * and false.
 */
#include "platform/qt_help.h"

#include "platform/program_title.h"

#include <QFileInfo>

QtHelp::QtHelp(std::function<QString(const QString&)> resolve) : resolve_(std::move(resolve)) {}

bool QtHelp::showTopic(const QString& topic)
{
    const QString page = topic.isEmpty() ? QStringLiteral("index") : topic;
    const QString path = resolve_(QStringLiteral("Help\\%1.html").arg(page));
    if (!QFileInfo(path).isFile()) {
        services().messages->show(
            QStringLiteral("Раздел справки \"%1\" не найден: нет файла \"%2\"").arg(page, path),
            programTitle(), MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    return services().launcher->open(path);
}
