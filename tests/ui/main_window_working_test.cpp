#include "main_window_fixture.h"

#include "core/text/cp1251.h"
#include "incoming/search_window.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTabWidget>

namespace {

std::vector<int> keysOf(const QByteArray& records)
{
    std::vector<int> keys;
    for (int i = 0; i < recordbytes::count<AnketaRec>(records); ++i)
        keys.push_back(recordbytes::at<AnketaRec>(records, i).Klu4);
    return keys;
}

}  // namespace

class WorkingTest : public MainWindowTest {
protected:
    StringGrid* rabTab() const { return find<StringGrid>("RabTab"); }
    std::vector<int> workingKeys() const { return keysOf(folder.bytes("Temp/RabAnket.dat")); }
    // The keys in column 10 of the working grid's data rows.
    std::vector<int> gridKeys() const
    {
        std::vector<int> keys;
        for (int row = 1; row < rabTab()->rowCount(); ++row)
            keys.push_back(rabTab()->cells(10, row).toInt());
        return keys;
    }
    // Puts these cards of the card file into the working file and shows the working tab.
    void working(std::initializer_list<int> positions)
    {
        for (int p : positions)
            UnitGlo::FRabAnket.append(storedCard(p));
        find<QTabWidget>("Zakl1")->setCurrentWidget(find("TabSheet2"));
    }
    void setText(const char* name, const QString& text) const { find<QLineEdit>(name)->setText(text); }
};

TEST_F(WorkingTest, FindsFillTheWorkingFileFromTheEndAndShowTheLastHit)
{
    std::vector<AnketaRec> cards;
    const char* numbers[] = {"5", "7", "15", "5-а", "7", "7", "7", "7", "7", "5", "7", "7"};
    for (int i = 0; i < 12; ++i) {
        cards.push_back(card(i));
        cards.back().NashWxodNom.set(QString::fromUtf8(numbers[i]));
    }
    cards[3].GurN = 12;
    cards[9].GurN = 12;
    writeCards(cards);

    const struct {
        const char* button;
        const char* edit;
        QString typed;
        std::vector<int> positions;
    } finds[] = {
        {"NonGur", "GurN", "12", {9, 3}},
        {"PoVhodNom", "NashWxodNom", " 5 ", {9, 3, 2, 0}},
    };
    for (const auto& f : finds) {
        TForm1& w = open();
        UnitGlo::FRabAnket.append(storedCard(5));  // emptied first
        find<QTabWidget>("Zakl1")->setCurrentWidget(find("TabSheet2"));
        setText(f.edit, f.typed);
        click(f.button);

        std::vector<int> expected;
        for (int p : f.positions)
            expected.push_back(500000 + p);
        EXPECT_EQ(workingKeys(), expected) << f.button;
        EXPECT_EQ(gridKeys(), expected) << f.button;
        EXPECT_EQ(text("vRab"), QString::number(expected.size())) << f.button;
        EXPECT_EQ(w.position(), 9) << f.button;
        EXPECT_EQ(text("Klu4Form1"), "500009") << f.button;
        EXPECT_EQ(find<QTabWidget>("Zakl1")->currentWidget(), find("TabSheet1")) << f.button;
        // The found card is the window's own: the navigation goes on from it.
        click("SpeedButPred");
        EXPECT_EQ(w.position(), 8) << f.button;
        EXPECT_TRUE(doubles.messages.boxes.isEmpty()) << f.button;
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}

TEST_F(WorkingTest, AFindWithoutHitsOrANumberThatIsNoNumber)
{
    writeCards(4);
    TForm1& w = open();
    const struct {
        const char* button;
        const char* edit;
        QString typed;
        MsgIcon icon;
        std::vector<int> workingAfter;  // the working file held the card at position 1
    } cases[] = {
        {"NonGur", "GurN", "999", MsgIcon::Information, {}},
        {"PoVhodNom", "NashWxodNom", "  ", MsgIcon::Information, {}},
        {"NonGur", "GurN", "12а", MsgIcon::Error, {500002}},
    };
    for (const auto& c : cases) {
        UnitGlo::FRabAnket.recreate();
        UnitGlo::FRabAnket.append(storedCard(1));
        doubles.messages.boxes.clear();
        setText(c.edit, c.typed);
        click(c.button);
        ASSERT_EQ(doubles.messages.boxes.size(), 1) << c.typed.toStdString();
        EXPECT_EQ(doubles.messages.boxes[0].icon, c.icon);
        if (c.icon == MsgIcon::Information) {
            EXPECT_EQ(doubles.messages.boxes[0].text, "Такого номера по журналу нет!");
        }
        EXPECT_EQ(workingKeys(), c.workingAfter) << c.typed.toStdString();
        EXPECT_EQ(w.position(), 3);
        EXPECT_EQ(text("Klu4Form1"), "500004");
    }
    EXPECT_EQ(text("vRab"), "0");
}

TEST_F(WorkingTest, CopyingTakesTheShownCardAsStoredWhateverTheSearchLeft)
{
    writeCards(5);
    TForm1& w = open();
    click("SpeedButBeg");
    TPoisk poisk(w, &w);
    poisk.findChild<QLineEdit*>("KlSlovo")->setText("такого слова нет");
    poisk.sNextClick();  // finds nothing, shows nothing
    UnitGlo::TekAnketa = card(4);  // what a scan may leave behind
    ASSERT_EQ(w.position(), 0);

    click("nGlRab");
    click("nGlRab");
    EXPECT_EQ(folder.bytes("Temp/RabAnket.dat"), cardBytes(0) + cardBytes(0));
    EXPECT_EQ(gridKeys(), (std::vector<int>{500001, 500001}));
    EXPECT_EQ(text("vRab"), "2");

    // A new card is not stored yet: nothing to copy.
    doubles.messages.boxes.clear();
    click("nNew");
    click("nGlRab");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Карточка не записана");
    EXPECT_EQ(workingKeys().size(), 2u);

    click("RabZero");
    EXPECT_TRUE(folder.bytes("Temp/RabAnket.dat").isEmpty());
    EXPECT_EQ(text("vRab"), "");
    EXPECT_EQ(rabTab()->rowCount(), 2);
    EXPECT_EQ(rabTab()->cells(10, 1), "");
}

TEST_F(WorkingTest, CopyingFromAnEmptyCardFileIsRefusedWithAMessage)
{
    folder.write("Baza/Anketi.dat", {});
    open();
    click("nGlRab");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Картотека пуста");
    EXPECT_TRUE(folder.bytes("Temp/RabAnket.dat").isEmpty());
}

TEST_F(WorkingTest, TheWorkingTabListsTheWorkingCardsWithTheirKeys)
{
    writeCards(4);
    open();
    window->showCardAt(2);
    working({2, 0, 2});
    EXPECT_EQ(rabTab()->rowCount(), 4);
    EXPECT_EQ(rabTab()->row(), 1);  // the first row of the card shown
    EXPECT_EQ(rabTab()->cells(10, 0), "Уник.№");
    EXPECT_EQ(rabTab()->rowCells(2), QStringList({"В работе", "2", "101", "1-вх", "21.02.24", "Поставить",
                                                  "10.03.24", "77-ис", "28.02.24", "", "500001"}));
}

TEST_F(WorkingTest, RemovingARowShortensTheWorkingFileAndTheGridFollows)
{
    writeCards(4);
    const struct {
        std::vector<int> positions;
        int row;
        std::vector<int> after;
    } cases[] = {
        {{0}, 1, {}},
        {{0, 1, 2}, 2, {500001, 500003}},
    };
    for (const auto& c : cases) {
        open();
        for (int p : c.positions)
            UnitGlo::FRabAnket.append(storedCard(p));
        find<QTabWidget>("Zakl1")->setCurrentWidget(find("TabSheet2"));
        rabTab()->setRow(c.row);
        click("DelRab");
        EXPECT_EQ(workingKeys(), c.after);
        EXPECT_EQ(text("vRab"), QString::number(c.after.size()));
        if (c.after.empty()) {
            EXPECT_EQ(rabTab()->rowCount(), 2);
            EXPECT_TRUE(rabTab()->cells(10, 1).isEmpty());
        } else {
            EXPECT_EQ(gridKeys(), c.after);
            EXPECT_EQ(rabTab()->cells(1, 2), "2");  // numbered again
        }
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}

TEST_F(WorkingTest, TheHighlightedRowIsTheCardShownAndTheRemovalKeepsTheCard)
{
    writeCards(5);
    TForm1& w = open();
    auto* tabs = find<QTabWidget>("Zakl1");
    const auto bringUp = [&] {
        tabs->setCurrentWidget(find("TabSheet1"));
        tabs->setCurrentWidget(find("TabSheet2"));
    };
    // The tab comes up on the first row of the card shown, on none for a card not in the list
    // or a new card; the removal then takes nothing.
    w.showCardAt(2);
    working({0, 2, 3, 2});
    EXPECT_EQ(rabTab()->row(), 2);
    w.showCardAt(4);
    bringUp();
    EXPECT_EQ(rabTab()->row(), 0);
    EXPECT_TRUE(rabTab()->selectionModel()->selectedIndexes().isEmpty());
    click("DelRab");
    click("nNew");
    bringUp();
    EXPECT_EQ(rabTab()->row(), 0);
    click("DelRab");
    EXPECT_EQ(workingKeys(), (std::vector<int>{500001, 500003, 500004, 500003}));

    // After a removal the card stays with what is typed into it, no row stands highlighted (not
    // when the file grows either), and a second removal takes nothing.
    rabTab()->setRow(3);
    ASSERT_EQ(text("Klu4Form1"), "500004");
    find<PickListCombo>("NazwDok")->setText(QStringLiteral("правка"));
    click("DelRab");
    EXPECT_EQ(workingKeys(), (std::vector<int>{500001, 500003, 500003}));
    EXPECT_EQ(rabTab()->row(), 0);
    EXPECT_TRUE(rabTab()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(text("Klu4Form1"), "500004");
    EXPECT_EQ(find<PickListCombo>("NazwDok")->text(), QStringLiteral("правка"));
    UnitGlo::FRabAnket.append(storedCard(1));
    EXPECT_EQ(rabTab()->row(), 0);
    // Nor when the focus arrives by Tab: the view would make its first row current and show it.
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(rabTab(), &tab);
    EXPECT_EQ(rabTab()->row(), 0);
    EXPECT_EQ(text("Klu4Form1"), "500004");
    click("DelRab");
    EXPECT_EQ(workingKeys(), (std::vector<int>{500001, 500003, 500003, 500002}));
}

TEST_F(WorkingTest, ARowLeadsToItsCardOrSaysTheCardIsGone)
{
    writeCards(4);
    TForm1& w = open();
    UnitGlo::FRabAnket.append(storedCard(1));
    UnitGlo::FRabAnket.append(card(9));  // not in the card file
    find<QTabWidget>("Zakl1")->setCurrentWidget(find("TabSheet2"));

    emit rabTab()->rowChosen(1);  // a press on the row the tab marked
    EXPECT_EQ(w.position(), 1);
    EXPECT_EQ(text("Klu4Form1"), "500002");
    EXPECT_EQ(text("NaidRab"), "1");
    EXPECT_EQ(find<StringGrid>("Spisok")->row(), 2);  // the main list marks the card shown

    rabTab()->setRow(2);
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Карточка не найдена");
    EXPECT_EQ(w.position(), 1);
    EXPECT_EQ(text("Klu4Form1"), "500002");
}

TEST_F(WorkingTest, ExportPutsTheGridIntoAWorkbook)
{
    writeCards(4);
    open();
    working({3, 1, 0});
    click("RabExc");
    ASSERT_EQ(doubles.spreadsheet.workbooks.size(), 1);
    const auto& book = doubles.spreadsheet.workbooks[0];
    EXPECT_EQ(book.cells.size(), 4 * 11);
    EXPECT_EQ(book.text(1, 1), "Исполнение");
    EXPECT_EQ(book.text(1, 11), "Уник.№");
    EXPECT_EQ(book.text(2, 3), "104");
    EXPECT_EQ(book.text(4, 2), "3");
    EXPECT_EQ(book.text(2, 11), "500004");
    EXPECT_EQ(book.text(4, 11), "500001");
}

TEST_F(WorkingTest, ReportButtonsPrintTheWorkingFile)
{
    writeCards(2);
    open();
    working({1});
    const struct {
        const char* button;
        const char* data;
        QString holds;
    } reports[] = {{"SpisPrint", "REPORT/SidSkDat.txt", "Из рабочей Картотеки"},
                   {"PaketPRN", "REPORT/PakKKDat.txt", "Документ 2"},
                   {"PRNKniga", "REPORT/KnigaDat.txt", "Документ 2"}};
    for (const auto& r : reports) {
        doubles.launcher.starts.clear();
        click(r.button);
        EXPECT_TRUE(cp1251::decode(folder.bytes(r.data)).contains(r.holds)) << r.button;
        EXPECT_EQ(doubles.launcher.starts.size(), 2) << r.button;
    }
}

TEST_F(WorkingTest, AfterAnInsertionTheTabShowsTheWorkingFileAndRemovalTakesTheRowsCard)
{
    writeCards(5);
    TForm1& w = open();
    working({4});
    w.showCardAt(1);
    click("nWstavit");
    // The insertion's scratch copy of every card is the working file now, and the tab shows it.
    ASSERT_EQ(workingKeys().size(), 6u);
    EXPECT_EQ(gridKeys(), workingKeys());
    EXPECT_EQ(text("vRab"), "6");

    const int key = storedCard(5).Klu4;  // the last card, one place further on after the insertion
    const auto keys = gridKeys();
    const int row = int(std::find(keys.begin(), keys.end(), key) - keys.begin()) + 1;
    rabTab()->setRow(row);
    click("DelRab");
    auto expected = keys;
    expected.erase(expected.begin() + (row - 1));
    EXPECT_EQ(workingKeys(), expected);
    EXPECT_EQ(gridKeys(), expected);
}

TEST_F(WorkingTest, RemovalRefusesWhenTheRowNoLongerShowsTheCardAtItsPlace)
{
    writeCards(3);
    open();
    working({0, 1});
    ASSERT_EQ(gridKeys(), (std::vector<int>{500001, 500002}));
    // Changed underneath by someone else: the same size, the cards the other way round.
    const QByteArray swapped = recordbytes::of(storedCard(1)) + recordbytes::of(storedCard(0));
    folder.write(QStringLiteral("Temp/RabAnket.dat"), swapped);
    rabTab()->setRow(1);
    click("DelRab");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Карточка не найдена");
    EXPECT_EQ(folder.bytes("Temp/RabAnket.dat"), swapped);
    // The grid shows the file as it is now, and the removal goes ahead with the row of the card
    // the press showed.
    EXPECT_EQ(gridKeys(), (std::vector<int>{500002, 500001}));
    ASSERT_EQ(text("Klu4Form1"), "500001");
    click("DelRab");
    EXPECT_EQ(workingKeys(), (std::vector<int>{500002}));
}
