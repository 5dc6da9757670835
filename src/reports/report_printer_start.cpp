/*
 * Finds and starts the report printer. ZapustitOtchet starts the merge run, and PokazOtcheta
 * starts the second run only if that start succeeds; the second run uses the mode held in
 * RegimPechati. Both runs go through ZapuskProg, which compares the name without case:
 * "reportf.exe" goes to reportPrinterProgram, and any other name is resolved in the program
 * folder.
 */
#include "reports/report_printer_start.h"

#include "core/storage/program_folder.h"
#include "core/reports/report_data.h"
#include "core/shared/unitglo_state.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace otchet {

QString reportPrinterProgram(const QString& programDir)
{
    // A "reportf" in the program's own directory is used only when it is a regular executable
    // file; otherwise the bare name is passed to the launcher.
    const QString besideUs = QDir(programDir).filePath(QStringLiteral("reportf"));
    const QFileInfo info(besideUs);
    if (info.isFile() && info.isExecutable())
        return besideUs;
    return QStringLiteral("reportf");
}

}  // namespace otchet

namespace UnitGlo {

bool ZapuskProg(const QString& file, const QString& parameters, const QString& folder)
{
    const QString program = file.compare(QLatin1String("reportf.exe"), Qt::CaseInsensitive) == 0
                                ? otchet::reportPrinterProgram(QCoreApplication::applicationDirPath())
                                : programfolder::resolve(file);
    return services().launcher->start(program, parameters.split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                      programfolder::resolve(folder));
}

bool PokazOtcheta(const QString& kind)
{
    return ZapuskProg(QStringLiteral("reportf.exe"), otchet::secondRunParameters(kind, RegimPechati),
                      QStringLiteral("report"));
}

void ZapustitOtchet(const QString& kind)
{
    if (ZapuskProg(QStringLiteral("reportf.exe"), otchet::firstRunParameters(kind),
                   QStringLiteral("report")))
        PokazOtcheta(kind);
}

}  // namespace UnitGlo
