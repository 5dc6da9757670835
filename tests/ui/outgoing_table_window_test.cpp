/*
 * Exercises TIshodTabl, the table window opened over an outgoing card window. Clicks on its grids
 * pick a card for its panel, and its buttons add or remove working-file records, export checked
 * columns to a workbook and print the book report. Each test writes cards through the fixture,
 * opens the card window, builds the table over it and shows it. The table and the tests share the
 * record files in UnitGlo, so a record rewritten mid-test is what the next command meets. The
 * spreadsheet, message and launcher doubles record what left the window.
 */
#include "outgoing_window_fixture.h"

#include "core/text/cp1251.h"
#include "outgoing/outgoing_table_window.h"
#include "widgets/color_button.h"
#include "widgets/string_grid.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>

#include <functional>

#include "typing.h"

TEST_F(OutgoingWindowTest, TableRowsActOnTheirOwnRecords)
{
    // Two cards alike in journal number, executor and date: each row still leads to its own.
    writeCards(2);
    // The twin copies card 1, so its journal number 41, executor and dates match; only the key,
    // the outgoing number and the control flag differ.
    IshodRec twin = card(1);
    twin.Klu4 = 800001;
    twin.NashIshNom.set("двойник");
    // A control flag of -1 leaves column 14 empty on the twin's row, where card 1's flag of 1
    // reads "Поставить".
    twin.Kontrol = -1;
    // Appended after cards 1 and 2, the twin sits at file position 2 and grid row 3.
    folder.write("Baza/KartIsh.dat", folder.bytes("Baza/KartIsh.dat") + recordbytes::of(twin));
    // The archive holds card 7 alone, so the archive grid shows journal number 47 and its count is
    // 1.
    folder.write("Baza/ArhIsh.dat", recordbytes::of(card(7)));
    TIshod& ishod = open();
    TIshodTabl table(ishod);
    table.show();
    auto* tabl = table.findChild<StringGrid*>("Tabl");
    // A heading row and one row per card.
    ASSERT_EQ(tabl->rowCount(), 4);
    EXPECT_EQ(tabl->cells(14, 1), "Поставить");
    EXPECT_EQ(tabl->cells(14, 3), "");  // no control state
    EXPECT_EQ(table.findChild<StringGrid*>("ArhTab")->cells(0, 1), "47");
    EXPECT_EQ(table.findChild<QLineEdit*>("KArh")->text(), "1");

    // Column 0, row 3 is the twin's row; the panel shows card 1's title and journal number 41,
    // which the twin shares.
    table.TablMouseDown(0, 3);
    EXPECT_EQ(table.findChild<QLineEdit*>("NazwD")->text(), "Ответ 1");
    EXPECT_EQ(table.findChild<QLineEdit*>("nUkazKart")->text(), "41");
    table.PluswRabClick();
    table.PluswRabClick();
    // Two presses append the same card twice, so the working file takes duplicates, and its first
    // entry carries the twin's key, not card 1's.
    ASSERT_EQ(UnitGlo::FRabIsh.count(), 2);
    EXPECT_EQ(UnitGlo::FRabIsh.at(0).Klu4, twin.Klu4);
    EXPECT_EQ(table.findChild<QLineEdit*>("KRab")->text(), "2");
    // The working grid holds the heading plus the two entries, and vRab in the card window mirrors
    // the count.
    EXPECT_EQ(table.findChild<StringGrid*>("RabTab")->rowCount(), 3);
    EXPECT_EQ(text("vRab"), "2");

    // Showing the card puts the twin, not the first card of that number, in the card window.
    table.GurnNomClick();
    // GurnNomClick moves the card window by the row's record, so it lands on position 2, not on
    // card 1 at position 0 with the same journal number 41.
    EXPECT_EQ(text("NashIshNom"), "двойник");
    EXPECT_EQ(ishod.position(), 2);

    // The working page: removal checks the row's record, emptying clears the grid.
    table.show();
    auto* zakl = table.findChild<QTabWidget*>("Zakl");
    // Page 1 of Zakl is the working page, and activeTable reports the page shown.
    zakl->setCurrentIndex(1);
    EXPECT_EQ(table.activeTable(), 1);
    auto* rabTab = table.findChild<StringGrid*>("RabTab");
    rabTab->setRow(1);
    // Row 1 stands for working record 0; rewriting that record with card 2 after the row was
    // chosen makes the removal meet a different record, so it removes nothing.
    UnitGlo::FRabIsh.write(0, card(2));
    table.DelRabClick();
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 2);
    // Row 2 still holds the twin it showed, so this removal goes through and card 2 is left alone.
    rabTab->setRow(2);
    table.DelRabClick();
    ASSERT_EQ(UnitGlo::FRabIsh.count(), 1);
    EXPECT_EQ(UnitGlo::FRabIsh.at(0).Klu4, card(2).Klu4);
    // Emptying the working file leaves the grid with its heading and one blank row, and the
    // working page stays current.
    table.RabZeroClick();
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 0);
    EXPECT_EQ(rabTab->rowCount(), 2);
    EXPECT_TRUE(rabTab->cells(0, 1).isEmpty());
    EXPECT_EQ(table.activeTable(), 1);  // the page still shown
}

TEST_F(OutgoingWindowTest, TableExportTakesTheCheckedColumnsOfTheVisibleTable)
{
    writeCards(3);
    TIshod& ishod = open();
    TIshodTabl table(ishod);
    table.show();
    auto* columns = table.findChild<QListWidget*>("StolbExcel");
    // StolbExcel lists one checkable entry per exportable column, 18 in all.
    ASSERT_EQ(columns->count(), 18);
    // Only columns 0 (journal number) and 13 (the result, headed "Ответ") stay checked.
    for (int c = 0; c < 18; ++c)
        columns->item(c)->setCheckState(c == 0 || c == 13 ? Qt::Checked : Qt::Unchecked);
    table.ExcelTClick();
    // One workbook per export; its cells are 1-based, with row 1 the heading.
    ASSERT_EQ(doubles.spreadsheet.workbooks.size(), 1);
    const auto& sheet = doubles.spreadsheet.workbooks[0];
    EXPECT_EQ(sheet.cells.size(), 8);  // 4 rows of 2 cells
    EXPECT_EQ(sheet.text(1, 1), "№ в журнале");
    EXPECT_EQ(sheet.text(1, 2), "Ответ");
    // Row 4 is the third card: journal number 43 and its result text.
    EXPECT_EQ(sheet.text(4, 1), "43");
    EXPECT_EQ(sheet.text(4, 2), "Ждемс");
}

// Each command is pressed twice on card 2's row: once after card 2 was edited in its file, once
// after it was removed. actedOn reads back what the command produced, so the second press must
// leave it unchanged.
TEST_F(OutgoingWindowTest, PanelCommandsTakeTheCardAsItNowStandsInItsFile)
{
    // The card chosen, then edited or removed in its file; the commands that act on it read it
    // again when pressed.
    struct Command {
        const char* name;
        std::function<void(TIshodTabl&)> press;
        std::function<QString()> actedOn;  // the title of the card the command last acted on
    };
    const Command commands[] = {
        {"BitBtn1", [](TIshodTabl& t) { t.BitBtn1Click(); },
         [this] {
             // BitBtn1 writes the full-card report in CP1251, and its NazDok line carries the
             // title of the card it printed.
             const QString data = cp1251::decode(folder.bytes("REPORT/IsPolDat.txt"));
             return QRegularExpression(QStringLiteral("NazDok:([^\r\n]*)")).match(data).captured(1);
         }},
        {"PluswRab", [](TIshodTabl& t) { t.PluswRabClick(); },
         [] {
             // PluswRab appends, so the last working record is the one just added; an empty file
             // gives an empty string.
             const int n = UnitGlo::FRabIsh.count();
             return n ? UnitGlo::FRabIsh.at(n - 1).NazwIsh.get() : QString();
         }},
    };
    writeCards(3);
    TIshod& ishod = open();
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        // Each pass restores cards 1 to 3, since the previous pass left card 2 removed.
        UnitGlo::FKartIsh.replaceAll(recordbytes::of(card(1)) + recordbytes::of(card(2)) + recordbytes::of(card(3)));
        TIshodTabl table(ishod);
        table.show();
        // Row 2 is card 2, journal number 42, at file index 1.
        table.findChild<StringGrid*>("Tabl")->setRow(2);

        IshodRec edited = card(2);
        edited.NazwIsh.set(QStringLiteral("Ответ исправленный"));
        // The edit lands after the row was chosen, so the command sees it only by rereading the
        // file when pressed, and the panel title follows it.
        UnitGlo::FKartIsh.write(1, edited);
        command.press(table);
        EXPECT_EQ(command.actedOn(), QStringLiteral("Ответ исправленный"));
        EXPECT_EQ(table.findChild<QLineEdit*>("NazwD")->text(), QStringLiteral("Ответ исправленный"));

        // With card 2 gone, the press reports № 42 missing and produces nothing, so actedOn still
        // returns the edited title.
        UnitGlo::FKartIsh.replaceAll(recordbytes::of(card(1)) + recordbytes::of(card(3)));
        command.press(table);
        EXPECT_EQ(takeBoxes(doubles.messages),
                  QStringList{QStringLiteral("Карточка не найдена: Карточки № 42 в картотеке больше нет.")});
        EXPECT_EQ(command.actedOn(), QStringLiteral("Ответ исправленный"));
        // The working file is emptied so that each pass starts without working records.
        UnitGlo::FRabIsh.recreate();
    }
}

TEST_F(OutgoingWindowTest, TableKnigaPrintsTheWorkingFile)
{
    writeCards(3);
    TIshod& ishod = open();
    TIshodTabl table(ishod);
    table.show();
    // Rows 3 and then 1 go into the working file, so it holds card 3 before card 1 and no card 2.
    for (const int row : {3, 1}) {
        table.TablMouseDown(0, row);
        table.PluswRabClick();
    }
    // Answering No to the question about the fabula keeps Fab: lines out of the report.
    doubles.messages.answers = {MsgAnswer::No};
    table.findChild<TdxfColorButton*>("Kniga")->click();
    EXPECT_EQ(takeBoxes(doubles.messages), QStringList{QStringLiteral("Подробности при печати: Фабулу допечатать ?")});
    const QString data = cp1251::decode(folder.bytes("REPORT/KniIsDat.txt"));
    // The report follows the working-file order: card 3 before card 1.
    EXPECT_LT(data.indexOf(QStringLiteral("NazwDok:Ответ 3")), data.indexOf(QStringLiteral("NazwDok:Ответ 1")));
    EXPECT_GE(data.indexOf(QStringLiteral("NazwDok:Ответ 3")), 0);
    EXPECT_FALSE(data.contains(QStringLiteral("Ответ 2")));
    EXPECT_FALSE(data.contains(QStringLiteral("Fab:")));
    ASSERT_FALSE(doubles.launcher.starts.isEmpty());
    // With RegimPechati not set to "Molcha" here, the launch from the REPORT folder ends in /m.
    EXPECT_EQ(doubles.launcher.starts[0].arguments.join(QLatin1Char(' ')),
              QStringLiteral("KniIsDat.txt KniIsPic.rtf KniIsRep.rtf - /m"));
    EXPECT_EQ(doubles.launcher.starts[0].folder, folder.path("REPORT"));
}

TEST_F(OutgoingWindowTest, TheHighlightedRowOfThePageShownIsTheCardOfThePanelAndItsCommands)
{
    writeCards(3);
    TIshod& ishod = open();
    TIshodTabl table(ishod);
    table.show();
    auto* tabl = table.findChild<StringGrid*>("Tabl");
    const auto panel = [&table] { return table.findChild<QLineEdit*>("nUkazKart")->text(); };
    const auto press = [&table](const char* button) { table.findChild<QAbstractButton*>(button)->click(); };
    // Activation highlights row 3, the last card, which the panel shows as journal number 43.
    ASSERT_EQ(tabl->row(), 3);
    EXPECT_EQ(panel(), "43");  // the activation's row

    // Moving the highlight by key updates the panel, and the panel's commands act on the
    // highlighted card, 42.
    pressKey(tabl, Qt::Key_Up);
    EXPECT_EQ(panel(), "42");
    EXPECT_EQ(table.findChild<QLineEdit*>("NazwD")->text(), "Ответ 2");
    press("PluswRab");
    ASSERT_EQ(UnitGlo::FRabIsh.count(), 1);
    EXPECT_EQ(UnitGlo::FRabIsh.at(0).GurN, 42);
    press("BitBtn1");
    EXPECT_TRUE(cp1251::decode(folder.bytes("REPORT/IsPolDat.txt")).contains(QStringLiteral("NazDok:Ответ 2")));

    // Another page: its own highlighted row, not the card left from the main table.
    pressKey(tabl, Qt::Key_Up);
    // A second Up reaches 41, which PluswRab then appends after 42.
    EXPECT_EQ(panel(), "41");
    press("PluswRab");
    table.findChild<QTabWidget*>("Zakl")->setCurrentIndex(1);
    // The working page keeps its own highlighted row, on entry 42, and the panel switches to it.
    EXPECT_EQ(panel(), "42");
    // Removed, its row now holds the next card of the working file: the panel shows that one.
    press("DelRab");
    ASSERT_EQ(UnitGlo::FRabIsh.count(), 1);
    // After DelRab removes 42, card 41 moves up into the highlighted row and the panel follows.
    EXPECT_EQ(panel(), "41");
    press("PokazIzRab");
    EXPECT_EQ(text("NashIshNom"), card(1).NashIshNom.get());
    // PokazIzRab shows that card in the card window: card 1 at position 0.
    EXPECT_EQ(ishod.position(), 0);

    // Opened again on the working page: the panel is that page's row; back on the main page, the
    // last row the activation highlighted.
    table.show();
    EXPECT_EQ(panel(), "41");
    table.findChild<QTabWidget*>("Zakl")->setCurrentIndex(0);
    EXPECT_EQ(panel(), "43");
}
