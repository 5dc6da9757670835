#include "widgets/string_grid.h"

#include "widgets/record_grid_model.h"

#include "../core/keyed_records.h"
#include "../core/reads_stop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

QStringList row(int n) { return {QStringLiteral("r%1").arg(n), QString::number(n), QStringLiteral("x")}; }

struct GridFixture : ::testing::Test {
    GridFixture()
    {
        grid.setColCount(3);
        grid.setRowCells(0, {QStringLiteral("Исполнение"), QStringLiteral("п/п"), QStringLiteral("Ко.Дата")});
        grid.setRowCount(4);
        for (int r = 1; r < 4; ++r)
            grid.setRowCells(r, row(r));
        QObject::connect(&grid, &StringGrid::rowSelected, [this](int r) { selected.push_back(r); });
    }
    StringGrid grid;
    std::vector<int> selected;
};

void press(QWidget* target, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A grid of the keys of a file of keyed records, sorted by key (equal keys in file order); `sorts`
// counts the sorts made.
RecordGridModel* showSortedByKey(StringGrid& grid, TypedFile<SoispRec>& file, int* sorts = nullptr)
{
    grid.setColCount(1);
    RecordGridModel* model = grid.showRecords(file, [](const char* bytes, int) {
        return QStringList{QString::number(recordbytes::from<SoispRec>(bytes).Klu4)};
    });
    const auto key = [](const char* bytes) { return recordbytes::from<SoispRec>(bytes).Klu4; };
    model->setOrder(
        [=](RecordView& view) {
            if (sorts)
                ++*sorts;
            std::vector<std::pair<int, int>> keyed;
            view.failOnReadError(view.scan([&](int i, const char* bytes) {
                keyed.emplace_back(key(bytes), i);
                return true;
            }));
            std::sort(keyed.begin(), keyed.end());
            std::vector<int> positions;
            for (const auto& k : keyed)
                positions.push_back(k.second);
            return positions;
        },
        [=](const char* a, int pa, const char* b, int pb) { return std::pair(key(a), pa) < std::pair(key(b), pb); });
    return model;
}

QStringList shownColumn(const StringGrid& grid)
{
    QStringList cells;
    for (int row = 1; row < grid.rowCount(); ++row)
        cells << grid.cells(0, row);
    return cells;
}

}  // namespace

TEST_F(GridFixture, HeadingIsRowZeroAndCellsAreNumberedFromOne)
{
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.cells(1, 0), QStringLiteral("п/п"));
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Ко.Дата"));
    EXPECT_EQ(grid.cells(0, 2), QStringLiteral("r2"));

    grid.setCells(2, 3, QStringLiteral("уд"));
    EXPECT_EQ(grid.rowCells(3), (QStringList{QStringLiteral("r3"), QStringLiteral("3"), QStringLiteral("уд")}));
    grid.setCells(0, 9, QStringLiteral("outside"));
    EXPECT_EQ(grid.cells(0, 9), QString());

    // Shrinking drops rows for good; growing adds empty ones.
    grid.setRowCount(2);
    grid.setRowCount(3);
    EXPECT_EQ(grid.cells(0, 1), QStringLiteral("r1"));
    EXPECT_EQ(grid.cells(0, 2), QString());
    // Only the heading is left: no current data row.
    grid.setRowCount(0);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.cells(0, 0), QStringLiteral("Исполнение"));
}

TEST_F(GridFixture, CurrentRowIsKeptQuietlyAndReportedWhenSet)
{
    EXPECT_EQ(grid.row(), 1);  // a grid with data rows always has a current row
    grid.setRow(3);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(selected, std::vector<int>{3});
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));

    grid.setRow(0);
    grid.setRow(4);
    grid.setRowCount(3);  // the current row went away: the last one takes its place
    EXPECT_EQ(grid.row(), 2);
    grid.setRows({row(7), row(8), row(9), row(10)});
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.cells(0, 4), QStringLiteral("r10"));
    EXPECT_EQ(selected, std::vector<int>{3});
    // A row marked by the window is not reported.
    grid.markRow(4);
    EXPECT_EQ(grid.row(), 4);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(3, {}));
    EXPECT_EQ(selected, std::vector<int>{3});
    // Marked after a clear, the row stays through a rebuild of the rows.
    grid.clearRow();
    grid.markRow(2);
    grid.setRows({row(1), row(2), row(3)});
    EXPECT_EQ(grid.row(), 2);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1, {}));
}

TEST_F(GridFixture, MousePressesReportCellHeadingOrNothing)
{
    grid.resize(400, 300);
    grid.show();
    QApplication::processEvents();
    std::vector<std::pair<int, int>> presses;
    QObject::connect(&grid, &StringGrid::mousePressed, [&](int c, int r) { presses.emplace_back(c, r); });

    press(grid.viewport(), grid.visualRect(grid.model()->index(1, 2)).center());
    press(grid.horizontalHeader()->viewport(), {grid.columnViewportPosition(1) + 3, 3});
    press(grid.viewport(), {5, grid.viewport()->height() - 3});
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{2, 2}, {1, 0}, {-1, -1}}));
    EXPECT_EQ(grid.row(), 2);  // the press beside the cells kept the selection
    EXPECT_EQ(selected, std::vector<int>{2});
}

TEST_F(GridFixture, APressAndAKeyboardMoveChooseARowOnceAndTheWindowsOwnChangesNever)
{
    grid.resize(400, 300);
    grid.show();
    QApplication::processEvents();
    std::vector<int> chosen;
    QObject::connect(&grid, &StringGrid::rowChosen, [&](int r) { chosen.push_back(r); });
    auto cellOf = [this](int r) { return grid.visualRect(grid.model()->index(r - 1, 1)).center(); };

    press(grid.viewport(), cellOf(2));  // moves the row: reported once, not once per signal
    press(grid.viewport(), cellOf(2));  // the current row again: still a choice
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&grid, &down);
    grid.setRow(1);
    grid.markRow(2);
    grid.setRows({row(7), row(8)});
    press(grid.viewport(), {5, grid.viewport()->height() - 3});  // beside the cells
    EXPECT_EQ(chosen, (std::vector<int>{2, 2, 3, 1}));
}

// The keys that move the row keep doing so now that Tab leaves the grid.
TEST_F(GridFixture, ArrowsHomeEndAndPagesMoveTheRow)
{
    grid.setRows({row(1), row(2), row(3), row(4), row(5), row(6)});
    grid.resize(400, 300);
    grid.show();
    grid.setRow(1);
    selected.clear();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    } moves[] = {
        {Qt::Key_Down, Qt::NoModifier, 2},      {Qt::Key_End, Qt::ControlModifier, 6},
        {Qt::Key_Up, Qt::NoModifier, 5},        {Qt::Key_Home, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::NoModifier, 6},  {Qt::Key_PageUp, Qt::NoModifier, 1},
    };
    std::vector<int> expected;
    for (const auto& move : moves) {
        QKeyEvent key(QEvent::KeyPress, move.key, move.modifiers);
        QApplication::sendEvent(&grid, &key);
        EXPECT_EQ(grid.row(), move.row) << move.key;
        expected.push_back(move.row);
    }
    EXPECT_EQ(selected, expected);
}

// Tab in a cell being typed into keeps the text, ends the edit and goes on to the next control;
// Shift+Tab the same backwards. The cell stays current.
TEST(StringGridEdit, TabEndsTheEditKeepingItsTextAndLeavesTheGrid)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    StringGrid* grid = new StringGrid(&window);
    auto* after = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    grid->setColCount(3);
    grid->setRowCount(4);
    grid->setEditable(true);
    window.resize(400, 400);
    window.show();
    QApplication::setActiveWindow(&window);

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QLineEdit* next;
    } cases[] = {{Qt::Key_Tab, Qt::NoModifier, after}, {Qt::Key_Backtab, Qt::ShiftModifier, before}};
    for (const auto& c : cases) {
        const QModelIndex cell = grid->model()->index(1, 1);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("типовой %1").arg(c.key));
        QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(editor, &key);
        QApplication::processEvents();
        EXPECT_EQ(grid->cells(1, 2), QStringLiteral("типовой %1").arg(c.key));
        for (const QLineEdit* open : grid->findChildren<QLineEdit*>())
            EXPECT_FALSE(open->isVisible()) << "the edit is over";
        EXPECT_EQ(QApplication::focusWidget(), c.next) << c.key;
        EXPECT_EQ(grid->currentIndex(), cell);
    }
}

// The focus is seen: a focused grid is framed, a grid left is not, with no row highlighted.
TEST(StringGridFocus, TheGridWithTheFocusIsFramed)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* grid = new StringGrid(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(grid);
    grid->setColCount(3);
    grid->setRows({row(1), row(2)});
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->clearRow();
    other->setFocus();
    QApplication::processEvents();
    const QImage unfocused = grid->grab().toImage();

    grid->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage focused = grid->grab().toImage();
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    const int middle = grid->height() / 2;
    EXPECT_EQ(QColor(focused.pixel(0, middle)), highlight);
    EXPECT_EQ(QColor(focused.pixel(grid->width() - 1, middle)), highlight);
    EXPECT_NE(QColor(unfocused.pixel(0, middle)), highlight);

    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(grid->grab().toImage(), unfocused);
}

TEST_F(GridFixture, PaintHookColoursCellEvenInTheSelectedRow)
{
    grid.resize(400, 300);
    grid.setCellPaint([this](int col, int r) -> std::optional<CellColours> {
        if (col == 2 && grid.cells(0, r) != QStringLiteral("r3"))
            return CellColours{Qt::red, Qt::white};
        return std::nullopt;
    });
    grid.setRow(1);
    grid.show();
    QApplication::processEvents();
    const QImage image = grid.viewport()->grab().toImage();
    auto pixel = [&](int col, int r) {
        const QRect cell = grid.visualRect(grid.model()->index(r - 1, col));
        return QColor(image.pixel(cell.right() - 3, cell.top() + 3));
    };
    EXPECT_EQ(pixel(2, 1), QColor(Qt::red));  // selected row
    EXPECT_EQ(pixel(2, 2), QColor(Qt::red));
    EXPECT_NE(pixel(2, 3), QColor(Qt::red));
    EXPECT_NE(pixel(1, 2), QColor(Qt::red));
}

TEST(StringGrid, HundredThousandRowsFillAndScrollAtOnce)
{
    StringGrid grid;
    grid.setColCount(10);
    grid.resize(600, 400);
    grid.show();
    QElapsedTimer timer;
    timer.start();
    std::vector<QStringList> rows;
    rows.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        rows.push_back({QStringLiteral("Исполнено"), QString::number(i + 1), QString::number(i + 1),
                        QStringLiteral("12-34"), QStringLiteral("05.03.24"), QStringLiteral("Поставить"),
                        QStringLiteral("06.03.24"), QString(), QStringLiteral("__.__.__"), QString()});
    grid.setRows(std::move(rows));
    grid.setRow(grid.rowCount() - 1);
    QApplication::processEvents();
    const qint64 elapsed = timer.elapsed();
    ::testing::Test::RecordProperty("fill_and_scroll_ms", static_cast<int>(elapsed));
    std::printf("100000 rows filled and scrolled to the end in %lld ms\n", static_cast<long long>(elapsed));

    EXPECT_EQ(grid.rowCount(), 100001);
    EXPECT_EQ(grid.row(), 100000);
    EXPECT_EQ(grid.cells(1, 100000), QStringLiteral("100000"));
    EXPECT_TRUE(grid.viewport()->rect().intersects(grid.visualRect(grid.model()->index(99999, 0))));
}

TEST(RecordGrid, ShowsTheFileAndFollowsEveryChangeTheProgramMakes)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    file.appendAll(keyedRecords(1, 3));

    StringGrid grid;
    grid.setColCount(2);
    grid.setRowCells(0, {QStringLiteral("п/п"), QStringLiteral("ФИО")});
    grid.setColWidth(1, 140);
    grid.setCellPaint([](int col, int) -> std::optional<CellColours> {
        return col == 0 ? std::optional(CellColours{Qt::red, Qt::white}) : std::nullopt;
    });
    std::vector<int> selected;
    QObject::connect(&grid, &StringGrid::rowSelected, [&](int r) { selected.push_back(r); });
    grid.showRecords(file, [](const char* bytes, int position) {
        return QStringList{QString::number(position + 1), recordbytes::from<SoispRec>(bytes).FIO.get()};
    });
    // Heading, widths and colours stay; the rows are the file's.
    EXPECT_EQ(grid.cells(1, 0), "ФИО");
    EXPECT_EQ(grid.colWidth(1), 140);
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.rowCells(3), (QStringList{"3", "Сотрудник 3"}));
    EXPECT_THROW(grid.setCells(1, 1, QStringLiteral("x")), std::logic_error);

    grid.setRow(2);
    file.append(keyedRecord(4));
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cells(1, 4), "Сотрудник 4");
    EXPECT_EQ(grid.row(), 2);
    file.write(1, keyedRecord(20));
    EXPECT_EQ(grid.cells(1, 2), "Сотрудник 20");

    file.replaceAll(recordbytes::of(keyedRecord(7)));  // a rebuild
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cells(1, 1), "Сотрудник 7");
    EXPECT_EQ(grid.row(), 1);
    file.recreate();
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(selected, (std::vector<int>{2}));  // only the person's choice is reported

    // A grid the window cleared shows no row whatever the file does, until a row is set.
    file.appendAll(keyedRecords(1, 2));
    grid.clearRow();
    file.append(keyedRecord(3));
    file.replaceAll(keyedRecords(4, 2));
    EXPECT_EQ(grid.row(), 0);
    grid.markRow(2);
    file.append(keyedRecord(9));
    EXPECT_EQ(grid.row(), 2);
    // A highlight set after a clear is kept through a rebuild too.
    file.replaceAll(keyedRecords(5, 3));
    EXPECT_EQ(grid.row(), 2);
    file.recreate();

    // Written by someone else: taken again when the window asks.
    keyed.folder.write(QStringLiteral("Baza/SpSoisp.dat"), keyedRecords({8, 9}));
    grid.refreshRecords();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cells(1, 2), "Сотрудник 9");
}

TEST(RecordGrid, AnEmptyFileCanShowOneBlankRow)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    StringGrid grid;
    grid.setColCount(1);
    grid.showRecords(file, [](const char* bytes, int) {
        return QStringList{recordbytes::from<SoispRec>(bytes).FIO.get()};
    })->setBlankWhenEmpty(true);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cells(0, 1), "");
    file.append(keyedRecord(1));
    file.append(keyedRecord(2));
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cells(0, 2), "Сотрудник 2");
    file.recreate();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cells(0, 1), "");
}

// A bad sector under the records a change leads a sorted list to read: the change does not fail
// (the file was written), the rows drawn again say the read error, and the list's next refresh
// fails with it until the records read.
TEST(RecordGrid, AListThatCannotFollowAChangeFailsAtItsNextRefreshNotTheChange)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    file.appendAll(keyedRecords({5, 1, 9}));
    StringGrid grid;
    RecordGridModel* model = showSortedByKey(grid, file);
    ASSERT_EQ(shownColumn(grid), (QStringList{"1", "5", "9"}));
    stopReadsAt(file.path(), qint64(sizeof(SoispRec)), true);  // the second record and after
    EXPECT_NO_THROW(file.write(0, keyedRecord(10)));
    const QStringList shown = shownColumn(grid);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Ошибка ввода-вывода: чтение"))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "10");
    EXPECT_THROW(model->refresh(), IoError);
    EXPECT_THROW(model->refresh(), IoError);
    fileio::setReadFaultHook({});
    model->refresh();
    EXPECT_EQ(shownColumn(grid), (QStringList{"1", "9", "10"}));
}

// Rows gone from under the list (another handle cut the file) make it take the file again after
// the drawing; a bad sector met there, outside any command, leaves the list to its next refresh
// instead of leaving the event loop.
TEST(RecordGrid, ARefreshOfItsOwnThatMeetsABadSectorWaitsForTheNextRefresh)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    file.appendAll(keyedRecords({5, 1, 9}));
    StringGrid grid;
    RecordGridModel* model = showSortedByKey(grid, file);
    ASSERT_TRUE(QFile::resize(file.path(), qint64(sizeof(SoispRec))));
    ASSERT_EQ(shownColumn(grid), (QStringList{"", "5", ""}));  // the gone rows queue a refresh
    stopReadsAt(file.path(), 0, true);
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    EXPECT_THROW(model->refresh(), IoError);
    fileio::setReadFaultHook({});
    model->refresh();
    EXPECT_EQ(shownColumn(grid), (QStringList{"5"}));
}

TEST(RecordGrid, ASortedListPutsAWrittenOrAppendedRecordInItsPlace)
{
    KeyedFile keyed;
    TypedFile<SoispRec>& file = keyed.file;
    file.appendAll(keyedRecords({5, 1, 9}));
    StringGrid grid;
    int sorts = 0;
    RecordGridModel* model = showSortedByKey(grid, file, &sorts);
    const auto shown = [&grid] { return shownColumn(grid); };
    ASSERT_EQ(shown(), (QStringList{"1", "5", "9"}));
    grid.setRow(3);

    // Each change: the rows it leads to, and the row of the record 9 (current since above).
    struct Step {
        std::function<void()> change;
        QStringList rows;
        int current;
    };
    const Step steps[] = {
        {[&] { file.append(keyedRecord(3)); }, {"1", "3", "5", "9"}, 4},
        {[&] { file.write(0, keyedRecord(10)); }, {"1", "3", "9", "10"}, 3},   // 5 moves down past 9
        {[&] { file.write(2, keyedRecord(0)); }, {"0", "1", "3", "10"}, 1},    // 9 itself moves up
        {[&] { file.write(1, keyedRecord(2)); }, {"0", "2", "3", "10"}, 1},    // 1 stays in its row
        {[&] { file.appendAll(keyedRecords({7, 7})); }, {"0", "2", "3", "7", "7", "10"}, 1},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(shown(), step.rows);
        EXPECT_EQ(grid.row(), step.current);
    }
    EXPECT_EQ(sorts, 1);  // never sorted again
    EXPECT_EQ(model->position(4), 4);  // equal keys in file order

    file.replaceAll(keyedRecords({4, 2}));
    EXPECT_EQ(shown(), (QStringList{"2", "4"}));
    EXPECT_EQ(sorts, 2);
    model->setOrder({});
    EXPECT_EQ(shown(), (QStringList{"4", "2"}));
}
