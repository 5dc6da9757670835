/*
 * Runs runCommand against a temporary folder holding PolnDat.txt and PolnPic.rtf, with the global
 * services' message box and launcher swapped for doubles that record calls. Merge only writes the
 * report. Show and Print write it and then open it or start the print program. EditTemplate opens
 * the template and writes nothing. Failures return 1 and show one error box, leaving no report and
 * the template unchanged; a failed launch returns 1 with no box of the printer's own.
 */
#include "core/text/cp1251.h"
#include "platform/message_double.h"
#include "platform/launcher_double.h"
#include "reportf/report_run.h"
#include "reportf/report_data.h"
#include "reportf/rtf_merge.h"
#include "rtf_plain_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reportf;

namespace {

const QByteArray kTemplate = "{\\rtf1\\ansi\\ansicpg1251 \\pard <<wladelec>>: <<Fabula>>\\par}";
// The braces in the Fabula value check that values are escaped, not copied raw into the RTF.
const QByteArray kData = cp1251::encode(QStringLiteral("|0:wladelec:Фирма\r\n|0:Fabula:жалоба {срочно}\r\n\r\n\r\n"));

class ReportfRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services are saved before the doubles are put in, and TearDown restores them, so
        // later tests get the original launcher and message box back.
        saved_ = services();
        services().messages = &messages;
        services().launcher = &launcher;
        ASSERT_TRUE(folder_.isValid());
        write("PolnDat.txt", kData);
        write("PolnPic.rtf", kTemplate);
    }
    void TearDown() override { services() = saved_; }

    // The ASSERT inside this void helper fails the test but only returns from the helper, not from
    // the test.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(folder().filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QDir folder() const { return QDir(folder_.path()); }
    QString path(const QString& name) const { return folder().filePath(name); }

    static Command poln(Mode mode)
    {
        // EditTemplate carries no report name, matching what parseCommandLine yields for two
        // names.
        return {mode, "PolnDat.txt", "PolnPic.rtf", mode == Mode::EditTemplate ? QString() : "PolnRep.rtf"};
    }

    MessagesDouble messages;
    LauncherDouble launcher;

private:
    QTemporaryDir folder_;
    Services saved_;
};

}  // namespace

TEST_F(ReportfRun, MergeWritesTheReportWholeAndTouchesNothingElse)
{
    write("PolnRep.rtf", QByteArray(4000, 'x'));  // an older, longer report

    EXPECT_EQ(runCommand(poln(Mode::Merge), folder()), 0);

    const QByteArray report = read("PolnRep.rtf");
    EXPECT_EQ(report, mergeTemplate(kTemplate, parseReportData(kData)));
    EXPECT_EQ(rtfPlainText(report), "Фирма: жалоба {срочно}\n");
    // The folder still holds exactly the three files, so no temporary or backup file is left
    // behind.
    EXPECT_EQ(folder().entryList(QDir::Files), QStringList({"PolnDat.txt", "PolnPic.rtf", "PolnRep.rtf"}));
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(launcher.starts.isEmpty());
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(ReportfRun, ShowOpensThePrintPrintsAndTheTemplateFormOpensTheTemplate)
{
    EXPECT_EQ(runCommand(poln(Mode::Show), folder()), 0);
    EXPECT_EQ(launcher.opened, QStringList{path("PolnRep.rtf")});
    EXPECT_FALSE(read("PolnRep.rtf").isEmpty());

    QFile::remove(path("PolnRep.rtf"));
    launcher.opened.clear();
    // Print starts kPrintProgram headless on the report, in the folder, and opens nothing.
    EXPECT_EQ(runCommand(poln(Mode::Print), folder()), 0);
    ASSERT_EQ(launcher.starts.size(), 1);
    EXPECT_EQ(launcher.starts[0].program, QString::fromLatin1(kPrintProgram));
    EXPECT_EQ(launcher.starts[0].arguments, QStringList({"--headless", "-p", path("PolnRep.rtf")}));
    EXPECT_EQ(launcher.starts[0].folder, folder().absolutePath());
    EXPECT_FALSE(read("PolnRep.rtf").isEmpty());
    EXPECT_TRUE(launcher.opened.isEmpty());

    QFile::remove(path("PolnRep.rtf"));
    launcher.starts.clear();
    EXPECT_EQ(runCommand(poln(Mode::EditTemplate), folder()), 0);
    EXPECT_EQ(launcher.opened, QStringList{path("PolnPic.rtf")});
    EXPECT_FALSE(QFile::exists(path("PolnRep.rtf")));
    EXPECT_TRUE(messages.boxes.isEmpty());
}

TEST_F(ReportfRun, FindsFilesWhateverTheirLetterCase)
{
    // runCommand must find the files whatever their letter case, and it writes the report under
    // the name as given.
    QFile::rename(path("PolnDat.txt"), path("POLNDAT.TXT"));
    QFile::rename(path("PolnPic.rtf"), path("polnpic.RTF"));
    EXPECT_EQ(runCommand(poln(Mode::Merge), folder()), 0);
    EXPECT_EQ(rtfPlainText(read("PolnRep.rtf")), "Фирма: жалоба {срочно}\n");
}

TEST_F(ReportfRun, TellsWhyNothingWasPrinted)
{
    struct Case {
        const char* what;
        Command command;
        const char* removed;  // file taken away first
        QString inMessage;
        QByteArray rtf = kTemplate;
    };
    const Case cases[] = {
        {"no template", poln(Mode::Show), "PolnPic.rtf", "PolnPic.rtf"},
        {"no template to edit", poln(Mode::EditTemplate), "PolnPic.rtf", "PolnPic.rtf"},
        {"no data file", poln(Mode::Print), "PolnDat.txt", "PolnDat.txt"},
        {"report over its template", {Mode::Merge, "PolnDat.txt", "PolnPic.rtf", "polnpic.rtf"}, nullptr, "polnpic.rtf"},
        {"empty template", poln(Mode::Show), nullptr, "PolnPic.rtf", ""},
        {"template that is no RTF", poln(Mode::Print), nullptr, "PolnPic.rtf", "<<wladelec>>: <<Fabula>>"},
        {"nested markers", poln(Mode::Merge), nullptr, "PolnPic.rtf",
         "{\\rtf1 <<#ROW>>a<<#ROW>>b<<#END>>c<<#END>>\\par}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases remove or change files, so every case restores both inputs and clears the
        // report and the message boxes first.
        write("PolnDat.txt", kData);
        write("PolnPic.rtf", c.rtf);
        QFile::remove(path("PolnRep.rtf"));
        if (c.removed)
            QFile::remove(path(c.removed));
        messages.boxes.clear();

        EXPECT_EQ(runCommand(c.command, folder()), 1);
        ASSERT_EQ(messages.boxes.size(), 1);
        EXPECT_TRUE(messages.boxes[0].text.contains(c.inMessage)) << messages.boxes[0].text.toStdString();
        EXPECT_EQ(messages.boxes[0].icon, MsgIcon::Error);
        EXPECT_FALSE(QFile::exists(path("PolnRep.rtf")));
        // A case may have removed the template; when it is still there, the failed run must not
        // have changed it.
        if (QFile::exists(path("PolnPic.rtf"))) {
            EXPECT_EQ(read("PolnPic.rtf"), c.rtf);
        }
    }
}

TEST_F(ReportfRun, AFailedLaunchIsLeftToTheLaunchersOwnMessage)
{
    // For each mode that launches, the launcher's failure becomes exit code 1. Exactly one launch
    // attempt is made, and no box of the printer's own is shown.
    for (Mode mode : {Mode::Show, Mode::Print, Mode::EditTemplate}) {
        write("PolnDat.txt", kData);
        write("PolnPic.rtf", kTemplate);
        messages.boxes.clear();
        launcher.succeed = false;
        EXPECT_EQ(runCommand(poln(mode), folder()), 1);
        EXPECT_TRUE(messages.boxes.isEmpty());
        EXPECT_EQ(launcher.starts.size() + launcher.opened.size(), 1);
        launcher.starts.clear();
        launcher.opened.clear();
    }
}
