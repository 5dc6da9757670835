/*
 * Carries out one parsed command: it finds the data and template files in the folder, merges them
 * into the report file, and then opens, prints or just keeps the report. Failures travel as
 * exceptions; runCommand shows any AppError in an error box, while LaunchFailed ends the run
 * silently because the launcher has already spoken. Both give exit code 1.
 */
#include "reportf/report_run.h"

#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "platform/services.h"
#include "reportf/file_lookup.h"
#include "reportf/rtf_merge.h"

#include <QFile>
#include <QFileInfo>

namespace reportf {
namespace {

const QString kCaption = QStringLiteral("Печать отчёта");

// The name is resolved ignoring letter case, and anything that is not a regular file is refused
// with a message naming what was sought, the name as given and the folder in native separators.
QString existing(const QDir& folder, const QString& name, const QString& what)
{
    const QString path = locate(folder, name);
    if (!QFileInfo(path).isFile())
        throw AppError(QStringLiteral("Нет %1 \"%2\" в папке \"%3\"")
                           .arg(what, name, QDir::toNativeSeparators(folder.absolutePath())));
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(path, QStringLiteral("чтение"), file.errorString());
    return file.readAll();
}

// Both runs of one print merge at the same moment; each report appears whole or not at all.
void writeReport(const QString& path, const QByteArray& rtf)
{
    atomicfile::replace(path, rtf, QStringLiteral("запись"));
}

// Absolute paths are compared without regard to case, as locate matches names, so "X.RTF" and
// "x.rtf" count as one file.
bool sameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

QString merge(const Command& command, const QDir& folder)
{
    const QString data = existing(folder, command.dataFile, QStringLiteral("файла данных отчёта"));
    const QString rtf = existing(folder, command.templateFile, QStringLiteral("шаблона отчёта"));
    const QString report = locate(folder, command.reportFile);
    // Checked before anything is read or written, so a report named like its template or data file
    // never overwrites its own source.
    if (sameFile(report, rtf) || sameFile(report, data))
        throw AppError(QStringLiteral("Отчёт \"%1\" записался бы поверх своих исходных файлов").arg(command.reportFile));
    const ReportData values = parseReportData(readAll(data));
    const QByteArray source = readAll(rtf);
    QByteArray merged;
    // A fault found by the merge gets the template's path put before it; errors from reading pass
    // through unchanged.
    try {
        merged = mergeTemplate(source, values);
    } catch (const AppError& error) {
        throw AppError(QStringLiteral("Шаблон отчёта \"%1\" не годится: %2")
                           .arg(QDir::toNativeSeparators(rtf), error.message()));
    }
    writeReport(report, merged);
    return report;
}

// The launcher has already told the person what could not be opened or started.
struct LaunchFailed {};

void carryOut(const Command& command, const QDir& folder)
{
    Launcher& launcher = *services().launcher;
    switch (command.mode) {
    case Mode::EditTemplate: {
        const QString rtf = existing(folder, command.templateFile, QStringLiteral("шаблона отчёта"));
        if (!launcher.open(rtf))
            throw LaunchFailed{};
        return;
    }
    // Merge only writes the report; nothing is opened or started.
    case Mode::Merge:
        merge(command, folder);
        return;
    case Mode::Show: {
        const QString report = merge(command, folder);
        if (!launcher.open(report))
            throw LaunchFailed{};
        return;
    }
    // The report is written first, then the print program is started headless with the folder as
    // its working directory; a false return from start becomes LaunchFailed, as one from open does
    // above.
    case Mode::Print: {
        const QString report = merge(command, folder);
        const QStringList arguments{QStringLiteral("--headless"), QStringLiteral("-p"), report};
        if (!launcher.start(QString::fromLatin1(kPrintProgram), arguments, folder.absolutePath()))
            throw LaunchFailed{};
        return;
    }
    }
}

}  // namespace

int runCommand(const Command& command, const QDir& folder)
{
    try {
        carryOut(command, folder);
        return 0;
    } catch (const AppError& error) {
        services().messages->show(error.message(), kCaption, MsgIcon::Error, MsgButtons::Ok);
        return 1;
    } catch (const LaunchFailed&) {
        return 1;
    }
}

}  // namespace reportf
