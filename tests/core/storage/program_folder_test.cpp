/*
 * Tests that programfolder::resolve turns names in the program's backslash form, with or without a
 * drive-and-folder prefix, into paths below a temporary program folder. Each existing part is
 * matched regardless of letter case, and absolute paths outside the folder come back unchanged.
 */
#include "core/storage/program_folder.h"

#include "temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, ResolvesNamesWithoutRegardToLetterCase)
{
    TempProgramFolder folder;
    QDir root(folder.path({}));
    // The folder is renamed to lower case, so a name spelled REPORT is found only by a case-blind
    // match.
    root.rename(QStringLiteral("REPORT"), QStringLiteral("report"));
    folder.write(QStringLiteral("report/Shablon.dat"), {});
    folder.write(QStringLiteral("Baza/Goroda.txt"), {});
    folder.write(QStringLiteral("dostup.DAT"), {});
    // Two folders differing only in case leave the match open; the case for same\x.txt shows the
    // exact spelling is chosen.
    root.mkdir(QStringLiteral("Same"));
    root.mkdir(QStringLiteral("same"));

    const struct {
        const char* name;
        const char* expected;  // below the program folder
    } cases[] = {
        {"REPORT\\Shablon.dat", "report/Shablon.dat"},
        {"report\\XPic.rtf", "report/XPic.rtf"},           // missing file: the program's spelling
        {"Baza\\goroda.txt", "Baza/Goroda.txt"},
        {"BAZA\\GORODA.TXT", "Baza/Goroda.txt"},
        {"Dostup.dat", "dostup.DAT"},
        {"Temp\\RabAnket.dat", "Temp/RabAnket.dat"},
        {"Otveti\\BlankFirma.doc", "Otveti/BlankFirma.doc"},  // missing folder: kept as spelled
        {"c:\\Tamrex\\baza\\Goroda.txt", "Baza/Goroda.txt"},
        {"C:\\TAMREX\\Help\\help.chm", "Help/help.chm"},
        {"same\\x.txt", "same/x.txt"},                     // an exact spelling wins
        {"Baza/Goroda.txt", "Baza/Goroda.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(programfolder::resolve(QString::fromUtf8(c.name)), folder.path(QString::fromUtf8(c.expected)))
            << c.name;

    // A name that is only the prefix resolves to the root itself.
    EXPECT_EQ(programfolder::resolve(QStringLiteral("c:\\Tamrex")), programfolder::root());
    EXPECT_EQ(programfolder::resolve(QStringLiteral("/home/user/Письмо.doc")), QStringLiteral("/home/user/Письмо.doc"));
}

TEST(ProgramFolder, RootIsRememberedNotTakenFromTheCurrentFolder)
{
    TempProgramFolder folder;
    const QString before = QDir::currentPath();
    // Relative names still resolve against the remembered root while the current folder is Temp.
    QDir::setCurrent(folder.path(QStringLiteral("Temp")));
    EXPECT_EQ(programfolder::resolve(QStringLiteral("Baza\\Anketi.dat")), folder.path(QStringLiteral("Baza/Anketi.dat")));
    // The current folder is restored so that later tests do not run inside this test's temporary
    // folder.
    QDir::setCurrent(before);
}

}  // namespace
