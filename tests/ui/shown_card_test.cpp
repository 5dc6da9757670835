// The card a card window shows is the one its list marks, its counters number and its commands
// take: after a return from another window, after a cancel, and while a new card is entered.

#include "main_window_fixture.h"
#include "outgoing_window_fixture.h"

#include "core/records/spisfil_shablon_recs.h"
#include "platform/activation.h"
#include "widgets/date_picker.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QTabWidget>

#include <map>

#include "typing.h"

namespace {

// What a person does in a card window, step by step: "row N" presses list row N (the grid selects
// it, then reports the press), "down" and "up" move in the list by the keyboard, "working" brings
// the working tab to the front, "back" returns to the window from another window of the program,
// anything else clicks the button of that name.
template <class Test>
void run(Test& test, StringGrid* list, const std::vector<const char*>& steps, const std::function<void()>& back)
{
    for (const QString step : steps) {
        if (step.startsWith("row ")) {
            list->setRow(step.mid(4).toInt());
            emit list->mousePressed(0, step.mid(4).toInt());
        } else if (step == "down" || step == "up") {
            pressKey(list, step == "down" ? Qt::Key_Down : Qt::Key_Up);
        } else if (step == "working") {
            test.template find<QTabWidget>("Zakl1")->setCurrentWidget(test.find("TabSheet2"));
        } else if (step == "back") {
            back();
        } else {
            test.click(step.toLatin1().constData());
        }
    }
}

std::string described(const std::vector<const char*>& steps)
{
    std::string all;
    for (const char* s : steps)
        all += (all.empty() ? "" : ", ") + std::string(s);
    return all;
}

// The journal numbers of the card file, in file order.
template <class Test>
std::vector<int> journal(Test& test)
{
    std::vector<int> numbers;
    for (int i = 0; i < test.storedCount(); ++i)
        numbers.push_back(test.storedCard(i).GurN);
    return numbers;
}

// "DelRab" pressed: the working file holds the cards at `positions` but that of the highlighted
// `row` (all of them when no row is highlighted).
template <class Test, class Rec, class Positions>
void expectDelRabTakesRow(Test& test, TypedFile<Rec>& working, const Positions& positions, int row,
                          const std::string& what)
{
    std::vector<std::int32_t> keys;
    for (int p : positions)
        keys.push_back(test.storedCard(p).Klu4);
    test.click("DelRab");
    if (row > 0)
        keys.erase(keys.begin() + (row - 1));
    std::vector<std::int32_t> left;
    for (int i = 0; i < working.count(); ++i)
        left.push_back(working.at(i).Klu4);
    EXPECT_EQ(left, keys) << what;
}

// The working grid of a card window, its file holding the cards at `positions` of the card file
// and its tab brought up: "press N" presses row N (the grid moves there, or stays on it, and
// reports one choice), "down", "up", "ctrl+end", "ctrl+home" are keys. Then the card shown must
// be that of the highlighted row, and "DelRab" must take that row (nothing when none is highlighted).
template <class Test, class Rec>
void workingGridCase(Test& test, TypedFile<Rec>& working, const char* tabs, std::initializer_list<int> positions,
                     const std::vector<const char*>& steps, int row, const QString& shownBefore)
{
    for (int p : positions)
        working.append(test.storedCard(p));
    test.template find<QTabWidget>(tabs)->setCurrentWidget(test.find("TabSheet2"));
    auto* grid = test.template find<StringGrid>("RabTab");
    const std::string what = described(steps);
    for (const QString step : steps) {
        if (step.startsWith("press ")) {
            const int n = step.mid(6).toInt();
            if (grid->row() == n)
                emit grid->rowChosen(n);
            else
                grid->setRow(n);
        } else {
            // Ctrl+End and Ctrl+Home go to the last and the first row.
            const std::map<QString, std::pair<int, Qt::KeyboardModifiers>> keys{
                {"down", {Qt::Key_Down, Qt::NoModifier}},
                {"up", {Qt::Key_Up, Qt::NoModifier}},
                {"ctrl+end", {Qt::Key_End, Qt::ControlModifier}},
                {"ctrl+home", {Qt::Key_Home, Qt::ControlModifier}}};
            const auto [key, modifiers] = keys.at(step);
            QKeyEvent press(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(grid, &press);
        }
    }
    ASSERT_EQ(grid->row(), row) << what;
    // With no move of the person's the card being edited stays on the screen.
    EXPECT_EQ(test.text("GurN"),
              row == 0 ? shownBefore : QString::number(test.storedCard(std::data(positions)[row - 1]).GurN))
        << what;
    expectDelRabTakesRow(test, working, positions, row, what);
}

// The moves of the working-grid cases, the row they end on.
const struct {
    std::vector<const char*> steps;
    int row;
} kWorkingMoves[] = {
    {{"press 1", "down", "down"}, 3},
    {{"press 4", "up"}, 3},
    {{"press 2", "ctrl+end"}, 4},
    {{"press 3", "ctrl+home"}, 1},
    {{"press 2"}, 2},
    // The card shown (the last) is in no row: the tab highlights none, and the removal takes nothing.
    {{"press 1"}, 1},
    {{"down"}, 1},
    {{}, 0},
};

// The working grid of a card window follows every change of the card shown, its tab up or brought
// up afterwards: its file holds the cards at positions 1, 3, 2, 1 of the card file. "press N"
// chooses working row N, "row N" presses list row N, "card N" shows the card at position N as a
// search or another window does, "main" and "working" bring up a tab, anything else clicks the
// button of that name. Then the row highlighted must be `row` (0: none), and "DelRab" must take
// just that row.
const struct {
    std::vector<const char*> steps;
    int row;
} kWorkingFollows[] = {
    {{"press 2", "SpeedButPred"}, 3},
    {{"press 3", "SpeedButNext"}, 2},
    {{"press 4", "SpeedButPred", "SpeedButNext"}, 1},
    {{"press 2", "nNew"}, 0},
    {{"press 2", "nCopiy"}, 0},
    {{"press 2", "nCopiy", "row 3", "nVstavka"}, 0},
    {{"press 2", "nNew", "nOtmena"}, 2},
    {{"press 1", "row 4"}, 2},
    {{"press 1", "card 3"}, 2},
    {{"press 2", "card 5"}, 0},
    // A row the person chose stays highlighted while its card is shown.
    {{"press 4", "card 1"}, 4},
    // Changes while the tab is not up: it comes up on the card shown then.
    {{"main", "row 3", "working"}, 3},
    {{"main", "row 3", "nNew", "working"}, 0},
};

template <class Test, class Rec>
void workingFollowsCase(Test& test, CardWindow& window, TypedFile<Rec>& working, const char* tabs,
                        const std::vector<const char*>& steps, int row)
{
    const std::vector<int> positions{1, 3, 2, 1};
    for (int p : positions)
        working.append(test.storedCard(p));
    auto* tabWidget = test.template find<QTabWidget>(tabs);
    tabWidget->setCurrentWidget(test.find("TabSheet2"));
    auto* grid = test.template find<StringGrid>("RabTab");
    for (const QString step : steps) {
        if (step.startsWith("press "))
            grid->setRow(step.mid(6).toInt());
        else if (step.startsWith("row "))
            test.template find<StringGrid>("Spisok")->setRow(step.mid(4).toInt());
        else if (step.startsWith("card "))
            window.showCardAt(step.mid(5).toInt());
        else if (step == "main" || step == "working")
            tabWidget->setCurrentWidget(test.find(step == "main" ? "TabSheet1" : "TabSheet2"));
        else
            test.click(step.toLatin1().constData());
    }
    const std::string what = described(steps);
    EXPECT_EQ(grid->row(), row) << what;
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().isEmpty(), row == 0) << what;
    expectDelRabTakesRow(test, working, positions, row, what);
}

}  // namespace

class ShownIncomingCardTest : public MainWindowTest {
public:
    using MainWindowTest::click;
    using MainWindowTest::text;
    using MainWindowTest::find;
    using MainWindowTest::storedCard;
    using MainWindowTest::storedCount;

protected:
    // The window shown, as the sign-in shows it.
    TForm1& shown()
    {
        TForm1& w = open();
        w.show();
        QApplication::processEvents();
        return w;
    }
    // The person goes to another window of the program (the outgoing card window) and comes back.
    void returnFromElsewhere()
    {
        activation::focusMovedTo(window.get());  // the focus the opening brought, where the platform gives none
        QWidget elsewhere;
        elsewhere.show();
        activation::focusMovedTo(&elsewhere);
        activation::focusMovedTo(window.get());
    }
    void steps(const std::vector<const char*>& list)
    {
        run(*this, find<StringGrid>("Spisok"), list, [this] { returnFromElsewhere(); });
    }
};

TEST_F(ShownIncomingCardTest, KeysClicksAndReturnsMoveTheCardShownWithTheRowTheRemovalTakes)
{
    const struct {
        int cards;
        std::vector<const char*> steps;
        int row;  // the list row marked after the return, the card shown
        QString gurN;
    } cases[] = {
        {6, {"row 2", "back"}, 2, "102"},
        {6, {"row 3", "down", "down"}, 5, "105"},
        {6, {"row 3", "down", "back", "up"}, 3, "103"},
        {6, {"row 2", "nCopiy", "row 4", "nVstavka"}, 4, "104"},
        {6, {"SpeedButBeg", "SpeedButNext", "SpeedButNext", "back"}, 3, "103"},
        {6, {"back"}, 6, "106"},
        {6, {"row 2", "nCopiy", "back"}, 2, "102"},
        {4, {"row 2", "back"}, 2, "102"},
    };
    for (const auto& c : cases) {
        writeCards(c.cards);
        shown();
        steps(c.steps);
        const std::string what = described(c.steps);
        EXPECT_EQ(find<StringGrid>("Spisok")->row(), c.row) << what;
        EXPECT_EQ(text("NNaidena"), QString::number(c.row)) << what;
        EXPECT_EQ(text("GurN"), c.gurN) << what;

        doubles.choice.answers = {1};
        click("nDelete");
        ASSERT_EQ(doubles.choice.questions.size(), 1) << what;
        // The question names the card by its place too: an insertion repeats the journal number.
        EXPECT_EQ(doubles.choice.questions[0].caption, "Действие с Карточкой") << what;
        EXPECT_TRUE(doubles.choice.questions[0].line.startsWith(
            QStringLiteral("Карточка п/п %1, № по журналу %2: «").arg(c.row).arg(c.gurN)))
            << what << " " << doubles.choice.questions[0].line.toStdString();
        EXPECT_EQ(storedCount(), c.cards - 1) << what;
        for (int i = 0; i < storedCount(); ++i)
            EXPECT_NE(QString::number(storedCard(i).GurN), c.gurN) << what;
        doubles.choice.questions.clear();
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}

TEST_F(ShownIncomingCardTest, AKeyboardMoveInTheWorkingGridShowsItsCardAndTheRemovalTakesThatRow)
{
    for (const auto& m : kWorkingMoves) {
        writeCards(6);
        shown();
        workingGridCase(*this, UnitGlo::FRabAnket, "Zakl1", {4, 1, 3, 0}, m.steps, m.row, "106");
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}

TEST_F(ShownIncomingCardTest, TheWorkingHighlightFollowsEveryChangeOfTheCardShown)
{
    for (const auto& c : kWorkingFollows) {
        writeCards(6);
        workingFollowsCase(*this, shown(), UnitGlo::FRabAnket, "Zakl1", c.steps, c.row);
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}

TEST_F(ShownIncomingCardTest, AfterAPasteTheInsertionTakesTheCardTheUserWasOn)
{
    writeCards(6);
    shown();
    steps({"row 2", "nCopiy", "row 4", "nVstavka", "nWstavit"});
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Вставить карточку после карточки 4?");
    EXPECT_EQ(journal(*this), (std::vector<int>{101, 102, 103, 104, 104, 105, 106}));
    EXPECT_EQ(find<StringGrid>("Spisok")->row(), 5);
}

TEST_F(ShownIncomingCardTest, CancelShowsAgainTheStoredCardShownBefore)
{
    const struct {
        std::vector<const char*> steps;
        QString gurN;  // shown after the cancel, its row marked
    } cases[] = {
        {{"row 2", "nCopiy", "nOtmena"}, "102"},
        {{"row 2", "nNew", "nOtmena"}, "102"},
        {{"row 2", "nCopiy", "nNew", "nVstavka", "nOtmena"}, "102"},
        {{"row 4", "working", "nNew", "nOtmena"}, "104"},
        {{"SpeedButBeg", "SpeedButNext", "row 3", "nNew", "nOtmena"}, "103"},
        {{"row 2", "nNew", "back", "nOtmena"}, "102"},
        {{"nNew", "nSave", "nNew", "nOtmena"}, "106"},
    };
    for (const auto& c : cases) {
        writeCards(5);
        shown();
        // The working file holds two cards.
        UnitGlo::FRabAnket.append(storedCard(0));
        UnitGlo::FRabAnket.append(storedCard(1));
        steps(c.steps);
        const std::string what = described(c.steps);
        EXPECT_EQ(UnitGlo::Regim, "Korr") << what;
        EXPECT_EQ(text("GurN"), c.gurN) << what;
        const int row = find<StringGrid>("Spisok")->row();
        ASSERT_GE(row, 1) << what;
        EXPECT_EQ(QString::number(storedCard(row - 1).GurN), c.gurN) << what;
        EXPECT_EQ(text("NNaidena"), QString::number(row)) << what;
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}

TEST_F(ShownIncomingCardTest, CommandsHiddenForANewCardKeepTheirPlaces)
{
    writeCards(3);
    shown();
    const QPoint save = find("nSave")->pos();
    const QPoint cancel = find("nOtmena")->pos();
    click("nNew");
    QApplication::processEvents();
    EXPECT_TRUE(find("nNew")->isHidden());
    EXPECT_EQ(find("nSave")->pos(), save);
    EXPECT_EQ(find("nOtmena")->pos(), cancel);
}

TEST_F(ShownIncomingCardTest, ANewCardShowsTheFilesOfItsOwnKeyAndSavedTodaysPickers)
{
    writeCards(2);
    SpisFilRec file{};
    file.Klu4 = card(2).Klu4;
    folder.write("Baza/SpisFil.dat", recordbytes::of(file) + recordbytes::of(file));
    shown();
    EXPECT_EQ(text("SkolPrik"), "2");
    for (const char* command : {"nNew", "nOtmena", "nCopiy"}) {
        click(command);
        EXPECT_EQ(text("SkolPrik"), QString(command) == "nOtmena" ? "2" : "0") << command;
    }

    // Saved with empty dates, the pickers beside them show today, as a shown card does.
    click("nNew");
    click("nSave");
    ASSERT_EQ(storedCount(), 3);
    for (const char* picker : {"KogdaIspolneno", "NasheIshData", "DeloDat"})
        EXPECT_EQ(find<DatePicker>(picker)->date(), QDate(2024, 3, 5)) << picker;
    EXPECT_EQ(text("KogdaIspolnenoN"), "__.__.____");
}

class ShownOutgoingCardTest : public OutgoingWindowTest {
public:
    using OutgoingWindowTest::click;
    using OutgoingWindowTest::text;
    using OutgoingWindowTest::find;
    using OutgoingWindowTest::storedCard;
    using OutgoingWindowTest::storedCount;

protected:
    void steps(const std::vector<const char*>& list)
    {
        run(*this, find<StringGrid>("Spisok"), list, [this] { window->FormActivate(); });
    }
};

TEST_F(ShownOutgoingCardTest, KeysClicksAndReturnsMoveTheCardShownWithTheRowTheRemovalTakes)
{
    const struct {
        std::vector<const char*> steps;
        int row;  // the list row marked afterwards, the card shown
        QString gurN;
    } cases[] = {
        {{"row 2", "back"}, 2, "42"},
        {{"row 1", "down", "down"}, 3, "43"},
        {{"row 4", "up", "back"}, 3, "43"},
        {{"row 2", "nCopiy", "row 4", "nVstavka"}, 4, "44"},
        {{"back"}, 5, "45"},
        {{"row 2", "nCopiy", "back"}, 2, "42"},
        {{"row 2", "nNew", "nOtmena"}, 2, "42"},
        {{"row 2", "nNew", "back", "nOtmena"}, 2, "42"},
        {{"row 3", "nCopiy", "nOtmena"}, 3, "43"},
        {{"row 2", "nCopiy", "nNew", "nVstavka", "nOtmena"}, 2, "42"},
        {{"SpeedButBeg", "row 4", "nNew", "nOtmena"}, 4, "44"},
    };
    for (const auto& c : cases) {
        writeCards(5);
        open();
        steps(c.steps);
        const std::string what = described(c.steps);
        EXPECT_EQ(find<StringGrid>("Spisok")->row(), c.row) << what;
        EXPECT_EQ(text("NNaidena"), QString::number(c.row)) << what;
        EXPECT_EQ(text("GurN"), c.gurN) << what;

        doubles.choice.answers = {1};
        click("nDelete");
        ASSERT_EQ(doubles.choice.questions.size(), 1) << what;
        // The question names the card by its place too: an insertion repeats the journal number.
        EXPECT_EQ(doubles.choice.questions[0].caption, "Действие с Карточкой") << what;
        EXPECT_TRUE(doubles.choice.questions[0].line.startsWith(
            QStringLiteral("Карточка п/п %1, № по журналу %2: «").arg(c.row).arg(c.gurN)))
            << what << " " << doubles.choice.questions[0].line.toStdString();
        EXPECT_EQ(storedCount(), 4) << what;
        for (int i = 0; i < storedCount(); ++i)
            EXPECT_NE(QString::number(storedCard(i).GurN), c.gurN) << what;
        doubles.choice.questions.clear();
        closeCase();
    }
}

TEST_F(ShownOutgoingCardTest, AKeyboardMoveInTheWorkingGridShowsItsCardAndTheRemovalTakesThatRow)
{
    for (const auto& m : kWorkingMoves) {
        writeCards(6);
        open();
        workingGridCase(*this, UnitGlo::FRabIsh, "Zakl", {4, 1, 3, 0}, m.steps, m.row, "46");
        closeCase();
    }
}

TEST_F(ShownOutgoingCardTest, TheWorkingHighlightFollowsEveryChangeOfTheCardShown)
{
    for (const auto& c : kWorkingFollows) {
        writeCards(6);
        workingFollowsCase(*this, open(), UnitGlo::FRabIsh, "Zakl", c.steps, c.row);
        closeCase();
    }
}

TEST_F(ShownOutgoingCardTest, AfterAPasteTheInsertionTakesTheCardTheUserWasOn)
{
    writeCards(5);
    open();
    steps({"row 2", "nCopiy", "row 4", "nVstavka", "nWstavit"});
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Вставить карточку после карточки 4?");
    EXPECT_EQ(journal(*this), (std::vector<int>{41, 42, 43, 44, 44, 45}));
    EXPECT_EQ(find<StringGrid>("Spisok")->row(), 5);
}

TEST_F(ShownOutgoingCardTest, CommandsHiddenForANewCardKeepTheirPlaces)
{
    writeCards(3);
    open();
    QApplication::processEvents();
    const QPoint save = find("nSave")->pos();
    const QPoint cancel = find("nOtmena")->pos();
    click("nNew");
    QApplication::processEvents();
    EXPECT_TRUE(find("nNew")->isHidden());
    EXPECT_EQ(find("nSave")->pos(), save);
    EXPECT_EQ(find("nOtmena")->pos(), cancel);
}

TEST_F(ShownOutgoingCardTest, ANewCardShowsTheFilesOfItsOwnKeyAndSavedTodaysPickers)
{
    writeCards(2);
    SpisFilRec file{};
    file.Klu4 = card(2).Klu4;
    folder.write("Baza/SpisFil.dat", recordbytes::of(file));
    open();
    EXPECT_EQ(text("SkolPrik"), "1");
    click("nNew");
    EXPECT_EQ(text("SkolPrik"), "0");

    click("nSave");
    ASSERT_EQ(storedCount(), 3);
    for (const char* picker : {"IshDatKor", "NashaWxodDat", "DeloDat"})
        EXPECT_EQ(find<DatePicker>(picker)->date(), QDate(2024, 3, 5)) << picker;
    EXPECT_EQ(text("IshDatKorN"), "__.__.____");
}
