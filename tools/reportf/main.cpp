// The report printer: started by the registry in the folder "report" with one of the command lines
// of command_line.h; merges, shows or prints the report and ends.
#include "platform/qt_services.h"
#include "platform/services.h"
#include "reportf/command_line.h"
#include "reportf/report_run.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir folder = QDir::current();  // "report": every name on the command line is in it

    installQtServices();

    const std::optional<reportf::Command> command = reportf::parseCommandLine(app.arguments().mid(1));
    if (!command) {
        services().messages->show(QStringLiteral("Неверная командная строка: \"%1\"\n"
                                     "Ожидается: XDat.txt XPic.rtf XRep.rtf [- /m | - /p] или XDat.txt XPic.rtf")
                          .arg(app.arguments().mid(1).join(QLatin1Char(' '))),
                      QStringLiteral("Печать отчёта"), MsgIcon::Error, MsgButtons::Ok, nullptr);
        return 2;
    }
    return reportf::runCommand(*command, folder);
}
