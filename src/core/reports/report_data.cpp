/*
 * Collects report lines in memory and writes them all to report\<kind>Dat.txt on Zakryt. The
 * otchet functions build the argument strings that name the three files of a report kind.
 */
#include "core/reports/report_data.h"

#include "core/storage/program_folder.h"
#include "core/storage/text_file.h"

namespace UnitGlo {

void OtchetDat::PishiStroku(const QString& s)
{
    // The cut to MaxStroka counts the three-character marker, so at most MaxStroka - 3 characters
    // of the value are kept.
    current_ += (QStringLiteral("|0:") + s).left(otchet::MaxStroka);
    KonecStroki();
}

void OtchetDat::PishiPole(const QString& s)
{
    // Does not end the line, so several fields can share one line until KonecStroki is called.
    current_ += (QStringLiteral("|1:") + s).left(otchet::MaxStroka);
}

void OtchetDat::KonecStroki()
{
    lines_ << current_;
    current_.clear();
}

void OtchetDat::Zakryt()
{
    // A pending line is ended first so that it is not lost.
    if (!current_.isEmpty())
        KonecStroki();
    textfile::writeLines(programfolder::resolve(otchet::dataFileName(kind_)), lines_);
}

}  // namespace UnitGlo

namespace otchet {

namespace {

QString names(const QString& kind)
{
    return kind + QStringLiteral("Dat.txt ") + kind + QStringLiteral("Pic.rtf ") + kind
           + QStringLiteral("Rep.rtf");
}

}  // namespace

QString dataFileName(const QString& kind)
{
    return QStringLiteral("report\\") + kind + QStringLiteral("Dat.txt");
}

QString firstRunParameters(const QString& kind)
{
    return names(kind) + QStringLiteral(" - /m");
}

QString secondRunParameters(const QString& kind, const QString& regimPechati)
{
    // Prosm alone gets the three names with no trailing flag; any other mode gets " - /p".
    if (regimPechati == QLatin1String("Prosm"))
        return names(kind);
    return names(kind) + QStringLiteral(" - /p");
}

}  // namespace otchet
