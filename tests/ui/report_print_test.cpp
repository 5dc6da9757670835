/*
 * Checks UnitGlo's print entry points. Each writes a data file named after its kind into the
 * REPORT folder, then starts the report printer twice in that folder: first with "- /m" after the
 * three file names, then with the names alone for a preview or with "- /p" outside the exact Prosm
 * mode. A printer that will not start is not tried again, and an unwritable data file throws
 * IoError before anything starts. The last test checks how reportPrinterProgram chooses between an
 * executable beside the program and the bare name.
 */
#include "core/storage/errors.h"
#include "core/settings/settings_nokor.h"
#include "core/shared/unitglo_state.h"
#include "platform/service_doubles.h"
#include "reports/card_reports.h"
#include "reports/list_reports.h"
#include "reports/report_printer_start.h"

#include "../core/installed_clock.h"
#include "../core/report_fixtures.h"
#include "../core/temp_program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace reportfixtures;

// Splits on single spaces, so args("a b") gives {"a", "b"}, and an empty string would give one
// empty element.
QStringList args(const char* parameters)
{
    return QString::fromLatin1(parameters).split(QLatin1Char(' '));
}

class ReportPrintTest : public ::testing::Test {
protected:
    // Prosm makes the second start a preview, Wladelec is written as the first data line, and both
    // working files start empty.
    void SetUp() override
    {
        UnitGlo::RegimPechati = QStringLiteral("Prosm");
        UnitGlo::Wladelec = QStringLiteral("Администрация района");
        UnitGlo::FRabAnket.recreate();
        UnitGlo::FRabIsh.recreate();
    }
    // Clears the shared state so that one test's mode or owner does not carry into the next.
    void TearDown() override
    {
        UnitGlo::FRabAnket.close();
        UnitGlo::FRabIsh.close();
        UnitGlo::RegimPechati.clear();
        UnitGlo::Wladelec.clear();
    }

    ServiceDoubles doubles;
    TempProgramFolder folder;
    InstalledClock clock{at("2024-03-10T09:00:00")};
};

TEST_F(ReportPrintTest, ACardPrintMergesThenPreviewsInTheReportFolder)
{
    UnitGlo::PechatPoln(incomingCard());

    ASSERT_EQ(doubles.launcher.starts.size(), 2);
    // The expected program is whatever reportPrinterProgram picks for the test binary's own
    // folder.
    const QString printer = otchet::reportPrinterProgram(QCoreApplication::applicationDirPath());
    for (const LauncherDouble::Start& start : doubles.launcher.starts) {
        EXPECT_EQ(start.program, printer);
        EXPECT_EQ(start.folder, folder.path(QStringLiteral("REPORT")));
    }
    EXPECT_EQ(doubles.launcher.starts[0].arguments, args("PolnDat.txt PolnPic.rtf PolnRep.rtf - /m"));
    EXPECT_EQ(doubles.launcher.starts[1].arguments, args("PolnDat.txt PolnPic.rtf PolnRep.rtf"));
    // The data file holds CP1251 bytes, so the expected beginning is encoded the same way before
    // comparing.
    EXPECT_TRUE(folder.bytes(QStringLiteral("REPORT/PolnDat.txt")).startsWith(
        cp1251::encode(QStringLiteral("|0:wladelec:Администрация района\r\n|0:GuN:57\r\n"))));
}

TEST_F(ReportPrintTest, EveryEntryPointPrintsItsOwnKind)
{
    struct Case {
        const char* kind;
        std::function<void()> print;
    };
    // Card prints take a card, the two titled kinds take their title line, and the others take no
    // argument.
    const Case cases[] = {
        {"Poln", [] { UnitGlo::PechatPoln(incomingCard()); }},
        {"KUGiZ", [] { UnitGlo::PechatKUGiZ(incomingCard()); }},
        {"KKUkr", [] { UnitGlo::PechatKKUkr(incomingCard()); }},
        {"Kontr", [] { UnitGlo::PechatKontr(incomingCard()); }},
        {"IsPol", [] { UnitGlo::PechatIsPol(outgoingCard()); }},
        {"KartS", [] { UnitGlo::PechatKartS(); }},
        {"Kniga", [] { UnitGlo::PechatKniga(); }},
        {"PakKK", [] { UnitGlo::PechatPakKK(); }},
        {"SidSk", [] { UnitGlo::PechatSidSk(QStringLiteral("Просроченные дела")); }},
        {"Albom", [] { UnitGlo::PechatAlbom(QStringLiteral("Альбом")); }},
        {"KniIs", [] { UnitGlo::PechatKniIs(); }},
    };
    // starts is cleared each round, so the two starts counted belong to the current kind alone.
    for (const Case& c : cases) {
        doubles.launcher.starts.clear();
        c.print();
        const QString kind = QLatin1String(c.kind);
        ASSERT_EQ(doubles.launcher.starts.size(), 2) << c.kind;
        EXPECT_EQ(doubles.launcher.starts[0].arguments,
                  QStringList({kind + "Dat.txt", kind + "Pic.rtf", kind + "Rep.rtf", "-", "/m"}));
        EXPECT_EQ(doubles.launcher.starts[1].arguments,
                  QStringList({kind + "Dat.txt", kind + "Pic.rtf", kind + "Rep.rtf"}));
        EXPECT_TRUE(QFile::exists(folder.path("REPORT/" + kind + "Dat.txt"))) << c.kind;
    }
}

TEST_F(ReportPrintTest, OnlyTheExactModeProsmPreviews)
{
    const struct {
        const char* mode;
        bool preview;
    } cases[] = {{"Prosm", true}, {"Molcha", false}, {"prosm", false}, {"Prosm ", false}, {"", false}};
    for (const auto& c : cases) {
        UnitGlo::RegimPechati = QLatin1String(c.mode);
        doubles.launcher.starts.clear();
        UnitGlo::PechatKUGiZ(incomingCard());
        ASSERT_EQ(doubles.launcher.starts.size(), 2) << c.mode;
        EXPECT_EQ(doubles.launcher.starts[1].arguments,
                  c.preview ? args("KUGiZDat.txt KUGiZPic.rtf KUGiZRep.rtf")
                            : args("KUGiZDat.txt KUGiZPic.rtf KUGiZRep.rtf - /p"))
            << c.mode;
    }
}

TEST_F(ReportPrintTest, APrinterThatDoesNotStartIsTriedOnce)
{
    // The single false answer makes the first start fail; no second start, no exception, yet the
    // data file is already written.
    doubles.launcher.answers = {false};
    EXPECT_NO_THROW(UnitGlo::PechatIsPol(outgoingCard()));
    EXPECT_EQ(doubles.launcher.starts.size(), 1);
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("REPORT/IsPolDat.txt"))));
}

TEST_F(ReportPrintTest, AnUnwritableDataFileStartsNothing)
{
    // With REPORT removed the data file cannot be created, so both a card print and a list print
    // throw IoError and no start is recorded.
    QDir(folder.path(QStringLiteral("REPORT"))).removeRecursively();
    EXPECT_THROW(UnitGlo::PechatKontr(incomingCard()), IoError);
    EXPECT_THROW(UnitGlo::PechatKartS(), IoError);
    EXPECT_TRUE(doubles.launcher.starts.isEmpty());
}

TEST_F(ReportPrintTest, RegisterBooksAskWhetherToAddTheContents)
{
    // Each working file gets one card with a Fabula, so a Yes answer has a Fab line to add.
    AnketaRec card = blankIncoming();
    card.Fabula.set(QStringLiteral("Суть"));
    UnitGlo::FRabAnket.append(card);
    IshodRec outgoing = blankOutgoing();
    outgoing.FabIsh.set(QStringLiteral("Суть"));
    UnitGlo::FRabIsh.append(outgoing);

    struct Case {
        const char* kind;
        std::function<void()> print;
    };
    const Case cases[] = {{"Kniga", [] { UnitGlo::PechatKniga(); }}, {"KniIs", [] { UnitGlo::PechatKniIs(); }}};
    for (const Case& c : cases) {
        for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
            doubles.messages.boxes.clear();
            // Each print asks exactly one question, and the queued answer decides whether the Fab
            // line appears in its data file.
            doubles.messages.answers = {answer};
            c.print();
            ASSERT_EQ(doubles.messages.boxes.size(), 1) << c.kind;
            const MessagesDouble::Box& box = doubles.messages.boxes[0];
            EXPECT_EQ(box.text, QStringLiteral("Фабулу допечатать ?"));
            EXPECT_EQ(box.caption, QStringLiteral("Подробности при печати"));
            EXPECT_EQ(box.icon, MsgIcon::Question);
            EXPECT_EQ(box.buttons, MsgButtons::YesNo);
            const QByteArray data = folder.bytes(QStringLiteral("REPORT/%1Dat.txt").arg(QLatin1String(c.kind)));
            EXPECT_EQ(data.contains(cp1251::encode(QStringLiteral("|1:Fab:Суть\r\n"))), answer == MsgAnswer::Yes)
                << c.kind;
        }
    }
}

TEST(ReportPrinterProgram, BesideOursWhenItIsThereElseFromThePath)
{
    QTemporaryDir dir;
    const QString beside = dir.filePath(QStringLiteral("reportf"));
    // With nothing beside the program, the bare name is returned.
    EXPECT_EQ(otchet::reportPrinterProgram(dir.path()), QStringLiteral("reportf"));

    QFile file(beside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(otchet::reportPrinterProgram(dir.path()), QStringLiteral("reportf"));  // not executable

    // Only once the owner may execute the file does its full path win over the bare name.
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    EXPECT_EQ(otchet::reportPrinterProgram(dir.path()), beside);
}

}  // namespace
