/*
 * Covers the start of the main window on a temporary data folder. A first start creates its files,
 * and a second start leaves them byte for byte as they were. A start failure leaves a disabled but
 * closable window. Pick lists load from text files, and an unreadable one is reported. Colours
 * come from CwetFona.ozt, and showing the window recounts the working file. Tests that reopen
 * reset the window and close the data files first.
 */
#include "main_window_fixture.h"

#include "core/storage/text_file.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QStatusBar>

namespace {

// The files a first start must leave in the folder; the same list is compared byte for byte across
// a second start.
const char* const kMainWindowFiles[] = {
    "Baza/Anketi.dat",  "Baza/ArhAnket.dat", "Temp/RabAnket.dat", "Baza/Istor.dat",   "Baza/SotrKod.dat",
    "Temp/RabSotr.dat", "Baza/FirmKod.dat",  "Temp/RabFirm.dat",  "Baza/SpisFil.dat", "Baza/SpSoisp.dat",
    "REPORT/Shablon.dat", "NoKor.ozt",       "CwetFona.ozt"};

}  // namespace

TEST_F(MainWindowTest, FirstStartCreatesTheFilesAndShowsTheLastSampleCard)
{
    TForm1& w = open();
    EXPECT_TRUE(w.isUsable());
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
    for (const char* name : kMainWindowFiles)
        EXPECT_TRUE(QFileInfo::exists(folder.path(name))) << name;
    // A fresh NoKor.ozt holds twelve lines, while CwetFona.ozt is created empty.
    EXPECT_EQ(textfile::readLines(folder.path("NoKor.ozt")).size(), 12);
    EXPECT_TRUE(folder.bytes("CwetFona.ozt").isEmpty());

    auto* spisok = find<StringGrid>("Spisok");
    // A header row plus four sample cards. The last row is selected, and its card, at position 3
    // counted from zero, is shown in Korr mode.
    EXPECT_EQ(spisok->rowCount(), 5);
    EXPECT_EQ(spisok->row(), 4);
    EXPECT_EQ(text("GurN"), "4");
    EXPECT_EQ(UnitGlo::Regim, "Korr");
    EXPECT_EQ(w.position(), 3);
    EXPECT_EQ(text("WsegoKarto4ek"), "4");
    EXPECT_EQ(text("NNaidena"), "4");
    EXPECT_EQ(find<PickListCombo>("FIOAvtor")->items().size(), 6);
    EXPECT_EQ(find<PickListCombo>("KomuPor")->items().size(), 6);
    // The two combos share one list, and KomuPor keeps it sorted.
    EXPECT_EQ(find<PickListCombo>("KemOtpis")->items(), find<PickListCombo>("KomuPor")->items());
    EXPECT_TRUE(find<PickListCombo>("KomuPor")->isSorted());

    // Closing everything before the second open makes it read the files just written.
    window.reset();
    UnitGlo::CloseDataFiles();
    QMap<QString, QByteArray> before;
    for (const char* name : kMainWindowFiles)
        before[name] = folder.bytes(name);
    open();
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
    for (const char* name : kMainWindowFiles)
        EXPECT_EQ(folder.bytes(name), before[name]) << name;
}

TEST_F(MainWindowTest, StartFailureIsReportedAndTheWindowStaysClosable)
{
    // Without Baza the failure reported names SpisFil, in a single error box.
    QDir(folder.path("Baza")).removeRecursively();
    TForm1& w = open();
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains("SpisFil"));
    EXPECT_FALSE(w.isUsable());
    EXPECT_FALSE(find("CardPanel")->isEnabled());
    EXPECT_FALSE(find("Zakl1")->isEnabled());
    EXPECT_FALSE(find<QStatusBar>("StatusBar1")->currentMessage().isEmpty());
    w.show();
    // Unlike after a normal start, reject closes a window that failed to start.
    w.reject();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindowTest, TheWindowIsLeftOnlyByItsOwnCommand)
{
    TForm1& w = open();
    w.show();
    // Reject alone does not hide a window that started, and its title bar offers no close button.
    w.reject();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, MissingPickListIsEmptyAndAnUnreadableOneIsReportedAndRemembered)
{
    textfile::writeLines(folder.path("Baza/WidDoc.txt"), {"Письмо", "Запрос"});
    textfile::writeLines(folder.path("Baza/wagnost.txt"), {"Срочно"});
    // A directory under the list's file name makes the list exist but fail to read.
    QDir(folder.path("Baza")).mkdir("Nositel.txt");  // there, but no file to read
    TForm1& w = open();
    EXPECT_TRUE(w.isUsable());
    EXPECT_EQ(find<PickListCombo>("WidDok")->items(), (QStringList{"Запрос", "Письмо"}));  // a sorted list
    EXPECT_EQ(find<PickListCombo>("Wagnost")->items(), QStringList{"Срочно"});
    // ZvanAft has no file at all, so its list is empty and no message is shown.
    EXPECT_TRUE(find<PickListCombo>("Nositel")->items().isEmpty());
    EXPECT_TRUE(find<PickListCombo>("ZvanAft")->items().isEmpty());
    // Only the unreadable list is remembered, by its folder-relative path with a backslash.
    EXPECT_EQ(w.unreadablePickLists(), QStringList{"Baza\\Nositel.txt"});
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Error);
    // The start went on: the names and the card's own texts are there.
    EXPECT_EQ(find<PickListCombo>("FIOAvtor")->items().size(), 6);
    // The combo still shows the card's own text, whether or not it is among the items.
    EXPECT_EQ(find<PickListCombo>("WidDok")->text(), UnitGlo::TekAnketa.WidDok.get());
}

TEST_F(MainWindowTest, EmptyCardFileStartsWithABlankNewCard)
{
    // An empty card file, with clLime set as the sticker colour for new cards.
    folder.write("Baza/Anketi.dat", {});
    textfile::writeLines(folder.path("CwetFona.ozt"), {"Nashi clLime"});
    TForm1& w = open();
    EXPECT_EQ(UnitGlo::Regim, "New");
    EXPECT_EQ(text("GurN"), "1");
    // Commands that need a stored card are hidden.
    for (const char* name : {"nNew", "nCopiy", "nWstavit", "nOtmena"})
        EXPECT_TRUE(find(name)->isHidden()) << name;
    EXPECT_FALSE(w.printMenu()->isEnabled());
    // Only the header row.
    EXPECT_EQ(find<StringGrid>("Spisok")->rowCount(), 1);
    EXPECT_EQ(text("OstSim"), "50");
    EXPECT_EQ(text("OstFab"), "200");
    EXPECT_EQ(w.nashiOtmColour(), QColor(Qt::green));  // the sticker proposed for new cards
}

TEST_F(MainWindowTest, SettingsColoursApplyButTheShownCardKeepsItsSticker)
{
    writeCards(2);  // stickers "clRed"
    // $00C0C0C0 gives grey C0C0C0 and clAqua gives cyan. The shown card keeps its stored clRed
    // sticker until a new card takes the proposed green.
    textfile::writeLines(folder.path("CwetFona.ozt"), {"Form1 $00C0C0C0", "Nashi clLime", "Whodi clAqua"});
    TForm1& w = open();
    EXPECT_EQ(w.formColour(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(w.whodInfoColour(), QColor(Qt::cyan));
    EXPECT_EQ(w.nashiOtmColour(), QColor(Qt::red));
    click("nNew");
    EXPECT_EQ(w.nashiOtmColour(), QColor(Qt::green));
}

TEST_F(MainWindowTest, ShowAndActivationCountTheWorkingFile)
{
    const struct {
        int cards;
        int selectedAfter;
    } cases[] = {{5, 2}, {4, 2}};  // the row chosen shows its card, which stays marked
    for (const auto& c : cases) {
        writeCards(c.cards);
        TForm1& w = open();
        // The first three records of the card file, 1176 bytes each. They are appended after open,
        // so only the show handler can count them.
        UnitGlo::FRabAnket.appendAll(folder.bytes("Baza/Anketi.dat").left(3 * 1176));
        auto* spisok = find<StringGrid>("Spisok");
        spisok->setRow(2);
        w.show();
        QCoreApplication::processEvents();  // the show handler runs once the window is up
        // Both counters come out as three, the number of records appended.
        EXPECT_EQ(text("Prosro4"), "3");
        EXPECT_EQ(text("vRab"), "3");
        EXPECT_EQ(spisok->row(), c.selectedAfter) << c.cards << " cards";
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}
