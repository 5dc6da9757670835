// The report printer: started by the registry in the folder "report" with one of the command lines
// of command_line.h; merges, shows or prints the report and ends.
#include "platform/services.h"
#include "reportf/command_line.h"
#include "reportf/report_run.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace {

// The printer only reports failures and opens files; these two are all of the desktop it needs.
class BoxMessages : public Messages {
public:
    MsgAnswer show(const QString& text, const QString& caption, MsgIcon icon, MsgButtons,
                   QWidget* parent) override
    {
        QMessageBox box(icon == MsgIcon::Error ? QMessageBox::Critical : QMessageBox::Warning, caption,
                        text, QMessageBox::Ok, parent);
        box.exec();
        return MsgAnswer::Ok;
    }
};

class DesktopLauncher : public Launcher {
public:
    bool start(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        return QProcess::startDetached(program, arguments, folder);
    }
    bool open(const QString& file) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir folder = QDir::current();  // "report": every name on the command line is in it

    BoxMessages messages;
    DesktopLauncher launcher;
    services().messages = &messages;
    services().launcher = &launcher;

    const std::optional<reportf::Command> command = reportf::parseCommandLine(app.arguments().mid(1));
    if (!command) {
        messages.show(QStringLiteral("Неверная командная строка: \"%1\"\n"
                                     "Ожидается: XDat.txt XPic.rtf XRep.rtf [- /m | - /p] или XDat.txt XPic.rtf")
                          .arg(app.arguments().mid(1).join(QLatin1Char(' '))),
                      QStringLiteral("Печать отчёта"), MsgIcon::Error, MsgButtons::Ok, nullptr);
        return 2;
    }
    return reportf::runCommand(*command, folder);
}
