// Every grid of the program, in its window: Tab and Shift+Tab go on to the next control and leave
// the current row where it was, and the focus arriving in a grid that shows no row chooses none.
#include "directory_fixture.h"
#include "outgoing_window_fixture.h"
#include "print_selection_fixture.h"

#include "foundation/user_table_window.h"
#include "outgoing/outgoing_table_window.h"
#include "reports/attachments_window.h"
#include "reports/templates_window.h"
#include "widgets/record_grid_model.h"

#include "typing.h"

#include <QStackedWidget>
#include <QTabWidget>

#include <utility>
#include <vector>

namespace {

// Brings the pages holding the control to the front, so that it can take the focus.
void reveal(QWidget* control)
{
    for (QWidget* w = control; w->parentWidget() != nullptr; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (stack == nullptr)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

// The grid `name` of `window`, shown with the focus able to reach it. A grid of its own cells
// gets rows to move through when the window gave it fewer than two; a grid over a file has the
// rows of the file the test wrote.
StringGrid* shownGrid(QWidget& window, const char* name)
{
    auto* grid = namedControl<StringGrid>(window, name);
    if (grid == nullptr)
        return nullptr;
    window.show();
    reveal(grid);
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    if (grid->rowCount() < 3 && qobject_cast<RecordGridModel*>(grid->model()) == nullptr) {
        std::vector<QStringList> rows;
        for (int r = 1; r <= 3; ++r) {
            QStringList cells;
            for (int c = 0; c < grid->colCount(); ++c)
                cells << QStringLiteral("%1.%2").arg(r).arg(c);
            rows.push_back(cells);
        }
        grid->setRows(std::move(rows));
    }
    return grid;
}

// Tab and Shift+Tab, pressed as often as the grid has columns, take the focus out of the grid at
// the first press and never change its row; the focus coming back by any way but a press shows
// no row in a grid the window cleared, nor does a change of its rows; then a key move chooses.
void expectKeysKeepTheRow(QWidget& window, const char* name)
{
    SCOPED_TRACE(name);
    StringGrid* grid = shownGrid(window, name);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    ASSERT_GE(grid->rowCount(), 2);
    ASSERT_GT(grid->colCount(), 0);
    const int row = grid->rowCount() > 2 ? 2 : 1;
    std::vector<int> reported;
    const auto selected = QObject::connect(grid, &StringGrid::rowSelected, [&](int r) { reported.push_back(r); });
    const auto chosen = QObject::connect(grid, &StringGrid::rowChosen, [&](int r) { reported.push_back(-r); });

    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
        grid->markRow(row);
        grid->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(grid->hasFocus());
        for (int i = 0; i < grid->colCount() && grid->hasFocus(); ++i)
            sendKey(grid, key, modifiers);
        EXPECT_FALSE(grid->hasFocus()) << "key " << key;
        EXPECT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(grid->row(), row) << "key " << key;
    }

    for (Qt::FocusReason reason :
         {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        grid->clearRow();
        grid->clearFocus();
        grid->setFocus(reason);
        ASSERT_TRUE(grid->hasFocus());
        EXPECT_EQ(grid->row(), 0) << "focus reason " << reason;
        EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty()) << "focus reason " << reason;
    }
    if (qobject_cast<RecordGridModel*>(grid->model()) == nullptr) {
        std::vector<QStringList> rows;
        for (int r = 1; r < grid->rowCount(); ++r)
            rows.push_back(grid->rowCells(r));
        grid->setRows(std::move(rows));
        EXPECT_EQ(grid->row(), 0) << "after a change of the rows";
    }
    EXPECT_EQ(reported, std::vector<int>{});

    sendKey(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(reported, (std::vector<int>{1, -1}));
    QObject::disconnect(selected);
    QObject::disconnect(chosen);
}

}  // namespace

TEST_F(MainWindowTest, TabLeavesEveryGridOfTheMainWindowAndTheFocusChoosesNoRow)
{
    writeCards(3);
    folder.write("Baza/RabAnket.dat", recordbytes::of(card(1)) + recordbytes::of(card(2)));
    TForm1& w = open();
    for (const char* grid : {"Spisok", "RabTab", "SoIspTab", "Istoriya"})
        expectKeysKeepTheRow(w, grid);

    TDokKart attachments;
    expectKeysKeepTheRow(attachments, "SpPrDok");
    TShabloniDok templates;
    expectKeysKeepTheRow(templates, "SpPrDok");
}

TEST_F(OutgoingWindowTest, TabLeavesEveryGridOfTheOutgoingWindowsAndTheFocusChoosesNoRow)
{
    writeCards(3);
    folder.write("Baza/RabIsh.dat", recordbytes::of(card(1)) + recordbytes::of(card(2)));
    folder.write("Baza/ArhIsh.dat", recordbytes::of(card(5)) + recordbytes::of(card(6)));
    TIshod& ishod = open();
    for (const char* grid : {"Spisok", "RabTab"})
        expectKeysKeepTheRow(ishod, grid);

    TIshodTabl table(ishod);
    for (const char* grid : {"Tabl", "RabTab", "ArhTab"})
        expectKeysKeepTheRow(table, grid);
}

TEST_F(DirectoryTest, TabLeavesTheGridOfEitherDirectoryAndTheFocusChoosesNoRow)
{
    writeFirms({{1, "Петров", "Тверь", "ООО Лес"}, {2, "Сидоров", "Омск", "АО Порт"}});
    writeStaff({{1, "Орлов", "ОК", "12"}, {2, "Зуева", "Склад", "14"}});
    openAll();
    expectKeysKeepTheRow(*rekv, "FiKo");
    expectKeysKeepTheRow(*sotr, "FiKo");
}

TEST_F(PrintSelectionTest, TabLeavesEveryGridOfThePrintSelectionAndTheFocusChoosesNoRow)
{
    fill(UnitGlo::FAnketi, {1, 2, 3});
    fill(UnitGlo::FRabAnket, {4, 5});
    fill(UnitGlo::FArhAnket, {6, 7});
    for (const char* grid : {"Tabl", "RabTab", "ArhTab"})
        expectKeysKeepTheRow(window, grid);
}

TEST(UserTableKeys, TabLeavesTheUserTableAndTheFocusChoosesNoRow)
{
    TempProgramFolder folder;
    ServiceDoubles doubles;
    UnitGlo::FDostup.openOrCreate();
    {
        TForm5 form;
        expectKeysKeepTheRow(form, "TabDost");
    }
    UnitGlo::FDostup.close();
}

// The steps of a directory opened for a new correspondent: the entry pressed before stays out of
// the card however the focus reaches the grid, and "Вставить" takes what the person typed.
TEST_F(DirectoryTest, ADirectoryOpenedForANewEntryKeepsItWhenTheFocusReachesTheGrid)
{
    writeFirms({{1, "Петров", "Тверь", "ООО Лес"}, {2, "Сидоров", "Омск", "АО Порт"}});
    openAll();
    rekv->show();
    auto* grid = in<StringGrid>(rekv.get(), "FiKo");
    emit grid->mousePressed(1, 2);
    rekv->hide();

    rekv->setCardText("FIORuk", QStringLiteral("Новиков Н.Н."));
    rekv->setCardText("NazPredp", QStringLiteral("ЗАО Новое"));
    rekv->show();
    QApplication::setActiveWindow(rekv.get());
    ASSERT_EQ(rekv->state(), QStringLiteral("Новая"));
    ASSERT_EQ(grid->row(), 0);
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason}) {
        grid->clearFocus();
        grid->setFocus(reason);
        EXPECT_EQ(rekv->state(), QStringLiteral("Новая")) << reason;
        EXPECT_EQ(rekv->cardText("FIORuk"), QStringLiteral("Новиков Н.Н.")) << reason;
        EXPECT_EQ(rekv->cardText("NazPredp"), QStringLiteral("ЗАО Новое")) << reason;
        EXPECT_EQ(grid->row(), 0) << reason;
    }

    UnitGlo::OtkudaVyzov = QStringLiteral("Из Входящих");
    in<QAbstractButton>(rekv.get(), "Vstavit")->click();
    EXPECT_EQ(find<PickListCombo>("FIOAvtor")->text(), QStringLiteral("Новиков Н.Н."));
    EXPECT_EQ(find<PickListCombo>("Otpravitel")->text(), QStringLiteral("ЗАО Новое"));
}
