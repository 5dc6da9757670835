/*
 * Checks how parseCommandLine reads the arguments the registry passes: three file names and "- /m"
 * or "- /p" select Merge or Print, three bare names select Show, and two select EditTemplate with
 * an empty report name. The arguments may arrive as separate items or as one string with blanks,
 * and names split at their blanks are joined again. Any other shape yields no command.
 */
#include "reportf/command_line.h"

#include <gtest/gtest.h>

using reportf::Mode;
using reportf::parseCommandLine;

TEST(ReportfCommandLine, ReadsTheFormsTheRegistryStartsItWith)
{
    struct Case {
        QStringList arguments;
        Mode mode;
        QString data, rtf, report;
    };
    // In the "Мой отчёт" case, four items become two names, because the pieces are joined with a
    // blank until a name ends in its Dat or Pic suffix.
    const Case cases[] = {
        {{"PolnDat.txt", "PolnPic.rtf", "PolnRep.rtf", "-", "/m"}, Mode::Merge, "PolnDat.txt", "PolnPic.rtf", "PolnRep.rtf"},
        {{"KUGiZDat.txt KUGiZPic.rtf KUGiZRep.rtf - /p"}, Mode::Print, "KUGiZDat.txt", "KUGiZPic.rtf", "KUGiZRep.rtf"},
        {{"KonA9Dat.txt", "KonA9Pic.rtf", "KonA9Rep.rtf"}, Mode::Show, "KonA9Dat.txt", "KonA9Pic.rtf", "KonA9Rep.rtf"},
        {{"KartSDat.txt", "KartSPic.rtf"}, Mode::EditTemplate, "KartSDat.txt", "KartSPic.rtf", ""},
        // A template chosen in the template list may carry blanks in its name.
        {{"Мой", "отчётDat.txt", "Мой", "отчётPic.rtf"}, Mode::EditTemplate, "Мой отчётDat.txt", "Мой отчётPic.rtf", ""},
        {{"A BDat.txt A BPic.rtf A BRep.rtf - /m"}, Mode::Merge, "A BDat.txt", "A BPic.rtf", "A BRep.rtf"},
        // Names of another shape, as long as they are two or three.
        {{"data.txt", "form.rtf", "out.rtf", "-", "/p"}, Mode::Print, "data.txt", "form.rtf", "out.rtf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto command = parseCommandLine(c.arguments);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->mode, c.mode);
        EXPECT_EQ(command->dataFile, c.data);
        EXPECT_EQ(command->templateFile, c.rtf);
        EXPECT_EQ(command->reportFile, c.report);
    }
}

TEST(ReportfCommandLine, RefusesOtherForms)
{
    // Refused shapes: no arguments; one name; a mode given with only two names; four bare items;
    // an unknown switch; and a switch without the "-" before it.
    const QStringList cases[] = {
        {},
        {"PolnDat.txt"},
        {"KartSDat.txt", "KartSPic.rtf", "-", "/m"},  // a template is not merged into nothing
        {"a", "b", "c", "d"},
        {"PolnDat.txt", "PolnPic.rtf", "PolnRep.rtf", "-", "/x"},
        {"PolnDat.txt", "PolnPic.rtf", "PolnRep.rtf", "/m"},
    };
    for (const QStringList& arguments : cases)
        EXPECT_FALSE(parseCommandLine(arguments).has_value()) << arguments.join(' ').toStdString();
}
