#include "platform/qt_launcher.h"

#include "platform/handler_guard.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

// "mailto:..." and "http://..." are URLs; anything else is a file (a one-letter scheme would be a drive).
QUrl toUrl(const QString& fileOrUrl)
{
    const QUrl url(fileOrUrl);
    if (!QDir::isAbsolutePath(fileOrUrl) && url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(fileOrUrl);
}

// One short query of xdg-mime; nothing when the tool is missing or does not answer.
std::optional<QString> xdgMime(const QStringList& arguments)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), arguments);
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

}  // namespace

QtLauncher::QtLauncher(HandlerCheck hasHandler) : hasHandler_(std::move(hasHandler)) {}

std::optional<bool> QtLauncher::desktopHasHandler(const QUrl& url)
{
    std::optional<QString> type;
    if (url.isLocalFile())
        type = xdgMime({QStringLiteral("query"), QStringLiteral("filetype"), url.toLocalFile()});
    else
        type = QStringLiteral("x-scheme-handler/") + url.scheme();
    if (!type || type->isEmpty())
        return std::nullopt;
    const std::optional<QString> program = xdgMime({QStringLiteral("query"), QStringLiteral("default"), *type});
    if (!program)
        return std::nullopt;
    return !program->isEmpty();
}

bool QtLauncher::start(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    if (process.startDetached())
        return true;
    QString text = QStringLiteral("Не удалось запустить программу \"%1\"").arg(program);
    if (!folder.isEmpty())
        text += QStringLiteral(" в папке \"%1\"").arg(folder);
    showErrorBox(text + QStringLiteral(": ") + process.errorString());
    return false;
}

bool QtLauncher::open(const QString& fileOrUrl)
{
    const QUrl url = toUrl(fileOrUrl);
    // The desktop's opener is started even for a missing file and then fails out of sight.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        showErrorBox(QStringLiteral("Не удалось открыть \"%1\": файл не найден").arg(fileOrUrl));
        return false;
    }
    if (hasHandler_(url) != false && QDesktopServices::openUrl(url))
        return true;
    // A letter is named by its address as typed: the whole link, encoded, with its subject and
    // text, would make a box wider than the screen.
    if (url.scheme() == QLatin1String("mailto"))
        showErrorBox(
            QStringLiteral("Не удалось написать письмо на адрес \"%1\": нет почтовой программы").arg(url.path()));
    else
        showErrorBox(QStringLiteral("Не удалось открыть \"%1\": нет программы для этого файла или ссылки")
                         .arg(fileOrUrl));
    return false;
}
