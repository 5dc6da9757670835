/*
 * Tests OtchetDat, the writer of REPORT/<form>Dat.txt, and the otchet helpers that build the data
 * file name and the parameter texts of the two runs. A writer is opened with a form name and takes
 * whole lines or segments until Zakryt closes the file. lines() returns the lines as they were
 * written.
 */
#include "core/reports/report_data.h"

#include "report_fixtures.h"
#include "temp_program_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using reportfixtures::fileBytes;

TEST(ReportData, LinesSegmentsAndTheCutWithThePrefix)
{
    TempProgramFolder folder;
    UnitGlo::OtchetDat f(QStringLiteral("Poln"));
    // Whole lines get the "|0:" prefix and are cut to 250 characters including it. "|0:a:" is 5
    // characters, so 245 of the 300 x remain.
    f.PishiStroku(QStringLiteral("a:") + QString(300, QLatin1Char('x')));
    f.PishiStroku(QStringLiteral("b:") + QString(245, QLatin1Char('y')));  // exactly 250
    // Segments get "|1:" and are cut one by one to 250 characters including the prefix. The
    // finished line here is therefore longer than 250.
    f.PishiPole(QStringLiteral("c:") + QString(260, QChar(u'я')));
    f.PishiPole(QStringLiteral("d: :|1:x|"));  // written as it stands
    f.KonecStroki();
    f.PishiPole(QStringLiteral("e:"));
    f.KonecStroki();
    // A KonecStroki with no segment pending produces an empty line.
    f.KonecStroki();
    f.PishiStroku(QStringLiteral("f:"));
    f.Zakryt();

    const QStringList expected = {
        QStringLiteral("|0:a:") + QString(245, QLatin1Char('x')),
        QStringLiteral("|0:b:") + QString(245, QLatin1Char('y')),
        QStringLiteral("|1:c:") + QString(245, QChar(u'я')) + QStringLiteral("|1:d: :|1:x|"),
        QStringLiteral("|1:e:"),
        QString(),
        QStringLiteral("|0:f:"),
    };
    EXPECT_EQ(f.lines(), expected);
    // Found in "REPORT" whatever the spelling "report\PolnDat.txt".
    EXPECT_EQ(folder.bytes(QStringLiteral("REPORT/PolnDat.txt")), fileBytes(expected));
    // Only Baza, REPORT and Temp exist, so writing does not create a separate lowercase report
    // folder.
    EXPECT_EQ(QDir(folder.path(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Baza"), QStringLiteral("REPORT"), QStringLiteral("Temp")}));
}

TEST(ReportData, ANewPrintReplacesTheWholeFile)
{
    TempProgramFolder folder;
    // The old 5000-byte file must be replaced completely, not partly overwritten. The one written
    // line ends with CR LF.
    folder.write(QStringLiteral("REPORT/KartSDat.txt"), QByteArray(5000, 'z'));
    UnitGlo::OtchetDat f(QStringLiteral("KartS"));
    f.PishiStroku(QStringLiteral("wladelec:"));
    f.Zakryt();
    EXPECT_EQ(folder.bytes(QStringLiteral("REPORT/KartSDat.txt")), QByteArray("|0:wladelec:\r\n"));
}

TEST(ReportData, ParameterTextsOfBothRuns)
{
    EXPECT_EQ(otchet::dataFileName(QStringLiteral("KonA8")), QStringLiteral("report\\KonA8Dat.txt"));
    EXPECT_EQ(otchet::firstRunParameters(QStringLiteral("KUGiZ")),
              QStringLiteral("KUGiZDat.txt KUGiZPic.rtf KUGiZRep.rtf - /m"));
    EXPECT_EQ(otchet::secondRunParameters(QStringLiteral("Poln"), QStringLiteral("Prosm")),
              QStringLiteral("PolnDat.txt PolnPic.rtf PolnRep.rtf"));
    // The second run appends " - /p" for "Molcha" and nothing for "Prosm"; the first run always
    // appends " - /m".
    EXPECT_EQ(otchet::secondRunParameters(QStringLiteral("Poln"), QStringLiteral("Molcha")),
              QStringLiteral("PolnDat.txt PolnPic.rtf PolnRep.rtf - /p"));
}

}  // namespace
