/*
 * Drives the print-selection window through its named controls, then checks the card files, the
 * grids, the message boxes and the service doubles. A typical test fills a file, shows the window,
 * picks a page, presses a grid cell so the window takes that card, then clicks a button or
 * triggers an action. Grid columns are read from row 1, while the model that gives row backgrounds
 * has no title row, so grid row N is model row N-1. Read and write failures are injected through
 * file hooks, which the test clears again.
 */
#include "print_selection_fixture.h"

#include "core/shared/unitglo_state.h"
#include "core/storage/atomic_file.h"
#include "core/text/cp1251.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <functional>

#include "typing.h"
#include "../core/reads_stop.h"

namespace {

// Expected column cells are built from Latin-1 literals; here they are only journal numbers or
// empty cells.
const std::vector<QString> G(std::initializer_list<const char*> texts)
{
    std::vector<QString> v;
    for (const char* t : texts)
        v.push_back(QString::fromLatin1(t));
    return v;
}

}  // namespace

TEST_F(PrintSelectionTest, RemovalTakesTheChosenCardBeforeAndAfterASort)
{
    // The file order is 30, 10, 20, so row 1 holds card 30 and the removal must leave 10, 20.
    fill(UnitGlo::FRabAnket, {30, 10, 20});
    window.show();
    showPage(1);
    EXPECT_EQ(UnitGlo::AktivTabl, 1);
    EXPECT_EQ(text("KRab"), "3");

    press("RabTab", 0, 1);
    click("DelRab");
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), (std::vector<int>{10, 20}));

    // The file now reads 10, 20, 40, 5, and the new cards appear in the table.
    fill(UnitGlo::FRabAnket, {40, 5});
    press("RabTab", 4, 1);  // the column of the next sort
    click("Sortir");
    EXPECT_EQ(column("RabTab", 4), G({"5", "10", "20", "40"}));
    // After the sort, row 2 shows card 10, which is record 0 of the file: the removal has to map
    // the sorted row back to its record rather than delete record 1.
    press("RabTab", 4, 2);  // "10", the first record of the file
    click("DelRab");
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), (std::vector<int>{20, 40, 5}));
    EXPECT_EQ(column("RabTab", 4), G({"5", "20", "40"}));  // still sorted
    EXPECT_EQ(text("KRab"), "3");
    EXPECT_TRUE(control<QGroupBox>("PrintTemp")->isEnabled());

    // The last card: the table keeps its titles only.
    for (int i = 0; i < 3; ++i) {
        // Three more removals of the top row empty the file; the grid then keeps only its title
        // row and the print group is disabled.
        press("RabTab", 0, 1);
        click("DelRab");
    }
    EXPECT_EQ(UnitGlo::FRabAnket.count(), 0);
    EXPECT_EQ(grid("RabTab")->rowCount(), 1);
    EXPECT_FALSE(control<QGroupBox>("PrintTemp")->isEnabled());
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(PrintSelectionTest, ArchiveRemovalNeedsTheRightsLetterZ)
{
    fill(UnitGlo::FArhAnket, {7, 8});
    window.show();
    showPage(2);
    // Row 2 of the archive table is card 8.
    press("ArhTab", 0, 2);
    // W is not Z, so the removal is refused with a single box and both archive cards remain.
    UnitGlo::PolzDostup = QStringLiteral("W");
    click("DelArh");
    EXPECT_EQ(takeBoxes(), QStringList{"Операция не выполнена: Это может сделать только главный администратор"});
    EXPECT_EQ(UnitGlo::FArhAnket.count(), 2);

    UnitGlo::PolzDostup = QStringLiteral("Z");
    // With Z restored, the same pressed row goes and only card 7 remains.
    click("DelArh");
    EXPECT_EQ(gurNsOf(UnitGlo::FArhAnket), (std::vector<int>{7}));
    EXPECT_EQ(text("KArh"), "1");
    // On another page the archive command does nothing.
    showPage(0);
    // With the main page shown, the archive removal leaves the one remaining archive card in
    // place.
    click("DelArh");
    EXPECT_EQ(UnitGlo::FArhAnket.count(), 1);
}

TEST_F(PrintSelectionTest, SortAndExportActOnThePageShown)
{
    fill(UnitGlo::FAnketi, {2, 1});
    fill(UnitGlo::FArhAnket, {9, 7, 8});
    window.show();
    showPage(2);
    EXPECT_EQ(UnitGlo::AktivTabl, 2);
    // Sorts the archive by column 4, the journal number; the main table keeps its file order 2, 1.
    press("ArhTab", 4, 1);
    click("Sortir");
    EXPECT_EQ(column("ArhTab", 4), G({"7", "8", "9"}));
    EXPECT_EQ(column("Tabl", 4), G({"2", "1"}));

    auto* list = control<QListWidget>("StolbExcel");
    // Only columns 4 and 9 are exported. The sheet has a title row plus one row per archive card,
    // so 2 columns × (1 + 3) rows = 8 cells, counted from 1.
    for (int c = 0; c < list->count(); ++c)
        list->item(c)->setCheckState(c == 4 || c == 9 ? Qt::Checked : Qt::Unchecked);
    click("ExcelT");
    ASSERT_EQ(doubles.spreadsheet.workbooks.size(), 1);
    const auto& sheet = doubles.spreadsheet.workbooks[0];
    EXPECT_EQ(sheet.cells.size(), 8);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("№ в журнале"));
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("Название документа"));
    // Row 2 holds the first card of the sorted archive, 7, and row 4 holds the last card, 9.
    EXPECT_EQ(sheet.text(2, 1), "7");
    EXPECT_EQ(sheet.text(4, 2), QStringLiteral("Документ 9"));

    showPage(0);
    EXPECT_EQ(UnitGlo::AktivTabl, 0);
}

TEST_F(PrintSelectionTest, ClickShowsTheCardAndItsReserve)
{
    // The deadline falls a whole day after the fixed clock's time, so the reserve shows one day
    // and no hours.
    AnketaRec card = incomingCard(12, T + 1 + 10.0 / 24, T - 1);  // due tomorrow 10:00
    card.Rezultat.set(QStringLiteral("Нет"));
    card.NazwDok.set(QStringLiteral("Жалоба"));
    UnitGlo::FAnketi.append(card);  // a file of a single card answers clicks
    AnketaRec noDate = incomingCard(13, NulDate, T);
    UnitGlo::FRabAnket.append(noDate);
    window.show();

    // Pressing column 3 also puts that column's title on the sort button, and sets TekGurN to the
    // pressed card's number.
    press("Tabl", 3, 1);
    EXPECT_EQ(text("nUkazKart"), "12");
    EXPECT_EQ(text("GNGlav"), "12");
    EXPECT_EQ(text("nIspNet"), QStringLiteral("Нет"));
    EXPECT_EQ(text("NazwD"), QStringLiteral("Жалоба"));
    EXPECT_EQ(text("Zapas"), QStringLiteral("1с0ч"));
    EXPECT_EQ(control<QGroupBox>("ZapOkno")->title(), QStringLiteral("Запас"));
    EXPECT_EQ(control<QPushButton>("Sortir")->text(), QStringLiteral("Исполнитель"));
    EXPECT_EQ(UnitGlo::TekGurN, 12);

    // No reserve for a card without a control date, in the working table as in the main one.
    showPage(1);
    // Card 13 has no control date, so the reserve field is left empty.
    press("RabTab", 0, 1);
    EXPECT_EQ(text("nUkazKart"), "13");
    EXPECT_EQ(text("Zapas"), QString());
}

TEST_F(PrintSelectionTest, ShowInTheMainWindowFindsTheCardByItsKey)
{
    fill(UnitGlo::FAnketi, {1, 2});
    fill(UnitGlo::FRabAnket, {2, 3});  // 3 is not in the main file
    window.show();
    showPage(1);
    // Row 2 is card 3, which the main file lacks: one box names its key, the main double shows
    // nothing, and the window stays open.
    press("RabTab", 0, 2);
    click("PokazIzRab");
    EXPECT_EQ(takeBoxes(), QStringList{
                               "Карточка не найдена: Карточки с уникальным номером 500003 в главной картотеке больше нет."});
    EXPECT_TRUE(main.shown.empty());
    EXPECT_TRUE(window.isVisible());

    // The double gets card 2's file index (1) as shown and its grid row (2) as selected, one more
    // than the index because of the title row. The window then hides.
    press("RabTab", 0, 1);
    click("PokazIzRab");
    EXPECT_EQ(main.shown, std::vector<int>{1});
    EXPECT_EQ(main.selectedRows, std::vector<int>{2});
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PrintSelectionTest, CopyAndRememberTakeTheRowsOwnCard)
{
    fill(UnitGlo::FAnketi, {1, 2});
    fill(UnitGlo::FArhAnket, {7, 8});
    window.show();
    // Card 1 is pressed on the main page; visiting the archive page and returning must not change
    // which card the commands take.
    press("Tabl", 0, 1);
    showPage(2);  // the archive is read after the click
    showPage(0);
    // Copying the same card twice appends it twice, and each copy keeps the main card's Klu4.
    click("PluswRab");
    click("PluswRab");
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), (std::vector<int>{1, 1}));
    EXPECT_EQ(UnitGlo::FRabAnket.at(0).Klu4, UnitGlo::FAnketi.at(0).Klu4);
    EXPECT_EQ(text("KRab"), "2");

    showPage(2);
    press("ArhTab", 0, 1);
    // Stores archive card 7 in BufAnketa, shows its name, and asks the main double for one fill.
    click("ZapPosled");
    EXPECT_EQ(UnitGlo::BufAnketa.GurN, 7);
    EXPECT_EQ(text("NameZap"), QStringLiteral("Документ 7"));
    EXPECT_EQ(main.pasteFills, 1);
}

TEST_F(PrintSelectionTest, OverdueSelection)
{
    // This card's deadline has passed, but its result marks it as done, so the overdue selection
    // skips it.
    AnketaRec done = incomingCard(1, T - 3, T - 9);
    done.Rezultat.set(QStringLiteral("Исполнено"));
    UnitGlo::FAnketi.append(done);
    fill(UnitGlo::FAnketi, {2});  // due tomorrow
    fill(UnitGlo::FRabAnket, {5});
    window.show();
    // N3 empties the working file even when it finds nothing, so card 5 is gone and the grid keeps
    // only its titles.
    control<QAction>("N3")->trigger();
    EXPECT_EQ(takeBoxes(), QStringList{"Нет таких карточек: Ура!!! Нет таких карточек"});
    EXPECT_EQ(UnitGlo::FRabAnket.count(), 0);
    EXPECT_EQ(grid("RabTab")->rowCount(), 1);

    UnitGlo::FAnketi.append(incomingCard(3, NulDate, T));  // no control date: overdue
    // Now card 3 alone fills the working file, and the window turns to page 1 and sets AktivTabl
    // to 1.
    control<QAction>("N3")->trigger();
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), (std::vector<int>{3}));
    EXPECT_EQ(control<QTabWidget>("Zakl")->currentIndex(), 1);
    EXPECT_EQ(UnitGlo::AktivTabl, 1);
    EXPECT_EQ(text("KRab"), "1");
}

TEST_F(PrintSelectionTest, NumberSearchInTheTableShown)
{
    for (const char* number : {"21", "12", "1"}) {
        AnketaRec card = incomingCard(4, T, T);
        card.NashWxodNom.set(QString::fromLatin1(number));
        UnitGlo::FAnketi.append(card);
    }
    window.show();
    // The rows hold 21, 12, 1. "1" lands on row 2, the first number that starts with 1, since 21
    // does not; "1 " lands on row 3, whose number is exactly 1; "9" matches nothing and the row
    // stays where it was.
    control<QLineEdit>("WhNom")->setText(QStringLiteral("1"));
    EXPECT_EQ(grid("Tabl")->row(), 2);
    control<QLineEdit>("WhNom")->setText(QStringLiteral("1 "));
    EXPECT_EQ(grid("Tabl")->row(), 3);
    control<QLineEdit>("WhNom")->setText(QStringLiteral("9"));
    EXPECT_EQ(grid("Tabl")->row(), 3);
}

// A bad sector under the last card of the main table: the sort and the number search fail with
// the read error (the table keeps its order and its row), the card's row says the error, its
// deadline mark is drawn without failing, and once the card reads the sort is made.
TEST_F(PrintSelectionTest, ABadSectorUnderACardFailsTheSortAndTheNumberSearch)
{
    // In file order 2, 3, 1, the card at record index 2 lies under the failing read.
    fill(UnitGlo::FAnketi, {2, 3, 1});
    window.show();
    StringGrid* tabl = grid("Tabl");
    // Deadline marks are switched on before reads fail, so painting has to cope with the
    // unreadable card.
    click("CwetDolgov");
    // Reads fail from the start of the third record: index 2 times the record size.
    stopReadsAt(UnitGlo::FAnketi.path(), 2 * qint64(sizeof(AnketaRec)), true);
    const auto saysTheReadError = [this](const char* what) {
        const QStringList boxes = takeBoxes();
        ASSERT_EQ(boxes.size(), 1) << what;
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("Ошибка ввода-вывода: чтение"))) << boxes[0].toStdString();
    };
    press("Tabl", 4, 1);
    click("Sortir");
    saysTheReadError("sort");
    // The unsorted table keeps its order, the unreadable card's number cell is empty, and column 0
    // of its row holds the error text.
    EXPECT_EQ(column("Tabl", 4), G({"2", "3", ""}));
    EXPECT_TRUE(tabl->cells(0, 3).startsWith(QStringLiteral("Ошибка ввода-вывода: чтение")));
    EXPECT_FALSE(tabl->model()->data(tabl->model()->index(2, 0), Qt::BackgroundRole).isValid());
    // "9" matches no card, so the search reads every card, meets the error, and leaves the row at
    // 1.
    control<QLineEdit>("WhNom")->setText(QStringLiteral("9"));
    saysTheReadError("number search");
    EXPECT_EQ(tabl->row(), 1);

    // An empty hook lets reads through again, and the same sort then completes.
    fileio::setReadFaultHook({});
    click("Sortir");
    EXPECT_TRUE(takeBoxes().isEmpty());
    EXPECT_EQ(column("Tabl", 4), G({"1", "2", "3"}));
}

TEST_F(PrintSelectionTest, TemplatesCommandWaitsForItsWindow)
{
    // N10 stays disabled until a templates window is set, and is enabled as soon as one is.
    EXPECT_FALSE(control<QAction>("N10")->isEnabled());
    QDialog templates;
    window.setTemplatesWindow(&templates);
    EXPECT_TRUE(control<QAction>("N10")->isEnabled());
}

TEST_F(PrintSelectionTest, CardPrintsTakeTheChosenRowAndTheColourIsStored)
{
    fill(UnitGlo::FAnketi, {1, 2});
    fill(UnitGlo::FArhAnket, {7});
    window.show();
    press("Tabl", 0, 1);
    showPage(2);  // the archive is read after the click
    showPage(0);
    // N9 writes the full-data report for card 1, the card pressed on the main page, and not for
    // archive card 7.
    control<QAction>("N9")->trigger();
    const QString data = cp1251::decode(folder.bytes(QStringLiteral("REPORT/PolnDat.txt")));
    EXPECT_TRUE(data.contains(QStringLiteral("Документ 1"))) << data.toStdString();
    EXPECT_FALSE(data.contains(QStringLiteral("Документ 7")));

    // The colour file exists but is empty. N12 takes its colour from the dialog double, writes a
    // file beginning with "Print", and applies the colour to the window at once.
    folder.write(QStringLiteral("CwetFona.ozt"), QByteArray());
    doubles.fileDialogs.colours = {QColor(0, 0, 255)};
    control<QAction>("N12")->trigger();
    EXPECT_EQ(folder.bytes(QStringLiteral("CwetFona.ozt")).left(5), "Print");
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 0, 255));
}

TEST_F(PrintSelectionTest, WindowsFitTheScreen)
{
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&filtr)}) {
        // The bound covers both windows' minimum size hints, as well as the window's height and
        // the filter's preferred height.
        EXPECT_LE(w->minimumSizeHint().width(), 1366) << w->objectName().toStdString();
        EXPECT_LE(w->minimumSizeHint().height(), 728) << w->objectName().toStdString();
    }
    EXPECT_LE(window.height(), 728);
    EXPECT_LE(filtr.sizeHint().height(), 728);
}

TEST_F(PrintSelectionTest, DeadlineMarksColourTheMainTableUntilItIsFilledAgain)
{
    UnitGlo::FAnketi.append(incomingCard(1, T - 1, T - 5));  // overdue
    // T+0.9 still falls within T's day, so the marks go by day: black for a past deadline, red for
    // today, green for the next day.
    UnitGlo::FAnketi.append(incomingCard(2, T + 0.9, T - 5));  // due today
    UnitGlo::FAnketi.append(incomingCard(3, T + 1, T - 5));
    UnitGlo::FAnketi.append(incomingCard(4, NulDate, T - 5));  // no deadline: no mark
    window.show();
    StringGrid* tabl = grid("Tabl");
    // The model has no title row, so grid row N is read at model row N-1.
    const auto background = [tabl](int row) {
        return tabl->model()->data(tabl->model()->index(row - 1, 0), Qt::BackgroundRole);
    };
    EXPECT_FALSE(background(1).isValid());
    click("CwetDolgov");
    EXPECT_EQ(background(1).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(background(2).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(background(3).value<QColor>(), QColor(Qt::green));
    EXPECT_FALSE(background(4).isValid());
    // Hiding and showing refills the table and drops the marks until CwetDolgov is clicked again.
    window.hide();
    window.show();
    EXPECT_FALSE(background(1).isValid());
}

TEST_F(PrintSelectionTest, AFailedRemovalLeavesTheFileAndTheTable)
{
    fill(UnitGlo::FRabAnket, {1, 2, 3});
    window.show();
    showPage(1);
    const QByteArray before = folder.bytes(QStringLiteral("Temp/RabAnket.dat"));
    // Only the commit step of the atomic write fails, so the file bytes and the table order stay
    // as they were, and one box reports the error.
    atomicfile::setFaultHook([](atomicfile::Step step, const QString&) { return step == atomicfile::Step::Commit; });
    press("RabTab", 0, 2);
    click("DelRab");
    atomicfile::setFaultHook({});
    EXPECT_EQ(takeBoxes().size(), 1);  // the error box
    EXPECT_EQ(folder.bytes(QStringLiteral("Temp/RabAnket.dat")), before);
    EXPECT_EQ(column("RabTab", 4), G({"1", "2", "3"}));
}

TEST_F(PrintSelectionTest, CardCommandsTakeTheHighlightedCardOfThePageShown)
{
    // A card pressed on the main page, then the working page shown and its row moved with the
    // keys: the summary and every command that acts on a card take the working page's card.
    struct Command {
        const char* name;
        std::function<void()> press;
        std::function<bool()> tookTheHighlightedCard;
    };
    const auto printed = [this] {
        return cp1251::decode(folder.bytes(QStringLiteral("REPORT/PolnDat.txt"))).contains(QStringLiteral("Документ 3"));
    };
    const Command commands[] = {
        {"N9", [this] { control<QAction>("N9")->trigger(); }, printed},
        {"BitBtn1", [this] { click("BitBtn1"); }, printed},
        {"ZapPosled", [this] { click("ZapPosled"); }, [] { return UnitGlo::BufAnketa.GurN == 3; }},
        {"PokazIzRab", [this] { click("PokazIzRab"); }, [this] { return main.shown == std::vector<int>{2}; }},
    };
    fill(UnitGlo::FAnketi, {1, 2, 3});
    fill(UnitGlo::FRabAnket, {2, 3});
    // Each command starts afresh: card 1 is pressed on the main page, then the working page is
    // shown and its highlight is moved by keys to card 3.
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        window.show();
        showPage(0);
        press("Tabl", 0, 1);
        EXPECT_EQ(text("nUkazKart"), "1");
        showPage(1);
        // Showing the page alone switches the summary to the card in the working table's current
        // row.
        EXPECT_EQ(text("nUkazKart"), grid("RabTab")->cells(4, grid("RabTab")->row()));
        pressKey(grid("RabTab"), Qt::Key_Up);
        EXPECT_EQ(text("nUkazKart"), "2");
        pressKey(grid("RabTab"), Qt::Key_Down);
        EXPECT_EQ(text("nUkazKart"), "3");
        EXPECT_EQ(text("NazwD"), QStringLiteral("Документ 3"));
        // Every command has to act on card 3 without any box; for PokazIzRab that means main file
        // index 2.
        command.press();
        EXPECT_TRUE(command.tookTheHighlightedCard());
        EXPECT_TRUE(takeBoxes().isEmpty());
        window.hide();
    }
}

TEST_F(PrintSelectionTest, CardCommandsTakeTheSummarysCardAsItNowStands)
{
    fill(UnitGlo::FAnketi, {1, 2, 3});
    window.show();
    press("Tabl", 0, 2);
    // Card 2 is edited in the file after its row was pressed; the print and the summary both show
    // the new name, so the card is read again rather than kept from the press.
    AnketaRec edited = UnitGlo::FAnketi.at(1);
    edited.NazwDok.set(QStringLiteral("Документ исправленный"));
    UnitGlo::FAnketi.write(1, edited);
    control<QAction>("N9")->trigger();
    EXPECT_TRUE(cp1251::decode(folder.bytes(QStringLiteral("REPORT/PolnDat.txt")))
                    .contains(QStringLiteral("Документ исправленный")));
    EXPECT_EQ(text("NazwD"), QStringLiteral("Документ исправленный"));

    // Moved by a removal before it: found by its key.
    UnitGlo::FAnketi.replaceAll(recordbytes::of(UnitGlo::FAnketi.at(1)) + recordbytes::of(UnitGlo::FAnketi.at(2)));
    click("PluswRab");
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), std::vector<int>{2});

    // Gone: said so, nothing done.
    UnitGlo::FAnketi.replaceAll(recordbytes::of(UnitGlo::FAnketi.at(1)));
    // Only card 3 is left, so each command shows the not-found box for card 2 and the working file
    // is unchanged.
    click("PluswRab");
    click("BitBtn1");
    EXPECT_EQ(takeBoxes(), QStringList(2, QStringLiteral("Карточка не найдена: Карточки № 2 в главной картотеке больше нет.")));
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), std::vector<int>{2});
}

TEST_F(PrintSelectionTest, SortOrdersByTheKeyOfEachColumn)
{
    // Two cards alike but for the field a column shows; the one whose key is greater stands
    // first in the file. Texts by their bytes (capitals first), the state by its name, the
    // journal number as a number, dates by the day (not by the text "dd.mm.yy").
    const double jan15 = datevalue::fromDate(QDate(2024, 1, 15)), feb1 = datevalue::fromDate(QDate(2024, 2, 1));
    using Set = std::function<void(AnketaRec&, bool greater)>;
    const auto text = [](auto field) -> Set {
        // The greater key gets the lowercase letter and the lesser the capital, since capitals
        // come first by bytes.
        return [field](AnketaRec& r, bool greater) { (r.*field).set(greater ? QStringLiteral("а") : QStringLiteral("Я")); };
    };
    const auto date = [&](double AnketaRec::*field) -> Set {
        return [=](AnketaRec& r, bool greater) { r.*field = greater ? feb1 : jan15; };
    };
    struct Case {
        int column;
        Set set;
        std::vector<QString> order;  // the column's cells after the sort
    };
    const std::vector<QString> letters{QStringLiteral("Я"), QStringLiteral("а")};
    const std::vector<QString> days{QStringLiteral("15.01.24"), QStringLiteral("01.02.24")};
    // The greater card is always appended first, so a sort that leaves the file order unchanged
    // fails every case.
    const Case cases[] = {
        {0, text(&AnketaRec::Rezultat), letters},
        {1, [](AnketaRec& r, bool greater) { r.Kontrol = greater ? 0 : 2; },
         {QStringLiteral("К сведению"), QStringLiteral("Снять")}},
        {2, date(&AnketaRec::KontrolDate), days},
        {3, text(&AnketaRec::KomuPor), letters},
        {4, [](AnketaRec& r, bool greater) { r.GurN = greater ? 10 : 2; }, {QStringLiteral("2"), QStringLiteral("10")}},
        {5, text(&AnketaRec::NashWxodNom), letters},
        {6, date(&AnketaRec::NashaWxodDat), days},
        {7, text(&AnketaRec::NashIshNom), letters},
        {8, date(&AnketaRec::NasheIshData), days},
        {9, text(&AnketaRec::NazwDok), letters},
        {10, text(&AnketaRec::FIOAvtor), letters},
        {11, text(&AnketaRec::SoIsp), letters},
        {12, text(&AnketaRec::NeNashIshNom), letters},
        {13, date(&AnketaRec::NeNashaIshDat), days},
        {14, text(&AnketaRec::Telefon), letters},
        {15, text(&AnketaRec::EMail), letters},
        {16, text(&AnketaRec::DeloNom), letters},
        {17, date(&AnketaRec::DeloDat), days},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The main file is emptied between cases, and the window is shown and hidden each time so
        // the table is refilled from the file.
        UnitGlo::FAnketi.recreate();
        for (const bool greater : {true, false}) {
            AnketaRec card = incomingCard(7, T, T);
            c.set(card, greater);
            UnitGlo::FAnketi.append(card);
        }
        window.show();
        press("Tabl", c.column, 1);
        click("Sortir");
        EXPECT_EQ(column("Tabl", c.column), c.order);
        window.hide();
    }
}

TEST_F(PrintSelectionTest, ShowOnTheMainPageFindsTheClickedCardInTheMainFile)
{
    fill(UnitGlo::FAnketi, {1, 2, 3});
    window.show();
    press("Tabl", 0, 2);
    // Moved by a rebuild of the main file: found by its key at its new place.
    UnitGlo::FAnketi.replaceAll(recordbytes::of(UnitGlo::FAnketi.at(1)) + recordbytes::of(UnitGlo::FAnketi.at(2)));
    click("GurnNom");
    EXPECT_TRUE(takeBoxes().isEmpty());
    // After the rebuild, card 2 sits at file index 0 and grid row 1, and no box is shown.
    EXPECT_EQ(main.shown, std::vector<int>{0});
    EXPECT_EQ(main.selectedRows, std::vector<int>{1});
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PrintSelectionTest, ClearingTheWorkingFileEmptiesItsTableAndCounter)
{
    fill(UnitGlo::FRabAnket, {4, 5});
    window.show();
    showPage(1);
    ASSERT_EQ(text("KRab"), "2");
    EXPECT_TRUE(control<QGroupBox>("PrintTemp")->isEnabled());
    // RabZero truncates the working file to zero bytes on disk, resets the counter, leaves only
    // the titles and disables the print group.
    click("RabZero");
    EXPECT_EQ(UnitGlo::FRabAnket.count(), 0);
    EXPECT_EQ(folder.bytes(QStringLiteral("Temp/RabAnket.dat")).size(), 0);
    EXPECT_EQ(text("KRab"), "0");
    EXPECT_EQ(grid("RabTab")->rowCount(), 1);
    EXPECT_FALSE(control<QGroupBox>("PrintTemp")->isEnabled());
    EXPECT_TRUE(takeBoxes().isEmpty());
}

TEST_F(PrintSelectionTest, TheReminderMayRefillTheWorkingFile)
{
    // The reminder window, opened from here, selects two cards into the working file.
    struct Reminder : QDialog {
        // Stands in for the reminder: exec replaces the working file with cards 8 and 9. N8 then
        // has to refill the counter and the table from the file after exec returns.
        int exec() override
        {
            ++opened;
            UnitGlo::FRabAnket.recreate();
            fill(UnitGlo::FRabAnket, {8, 9});
            return QDialog::Accepted;
        }
        // Counts how often N8 opened the reminder.
        int opened = 0;
    } reminder;
    fill(UnitGlo::FRabAnket, {1});
    window.setReminderWindow(&reminder);
    window.show();
    ASSERT_EQ(text("KRab"), "1");
    control<QAction>("N8")->trigger();
    EXPECT_EQ(reminder.opened, 1);
    EXPECT_EQ(text("KRab"), "2");
    EXPECT_EQ(column("RabTab", 4), G({"8", "9"}));
}
