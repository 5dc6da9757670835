/*
 * Checks how the main window follows other windows. The list command shows the print selection
 * window, and after it closes the working count and tab reflect the working file. A mark written
 * to the card file elsewhere reaches the shown card and is saved with it.
 */
#include "main_window_fixture.h"

#include "reports/print_selection_window.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QTimer>

TEST_F(MainWindowTest, ListCommandShowsThePrintSelectionAndTheWorkingTabFollows)
{
    writeCards(2);
    TForm1& form1 = open();
    EXPECT_FALSE(find<QAction>("N17")->isEnabled());
    TPrintWibor printWibor(form1, &form1);
    form1.setPrintSelectionWindow(&printWibor);
    ASSERT_TRUE(find<QAction>("N17")->isEnabled());

    // What the window or its filter did to the working file while it was open.
    QTimer::singleShot(0, &printWibor, [&] {
        UnitGlo::FRabAnket.append(storedCard(1));
        printWibor.done(0);
    });
    find<QAction>("N17")->trigger();
    EXPECT_EQ(text("vRab"), "1");
    // One header row plus the single card appended while the window was open.
    EXPECT_EQ(find<StringGrid>("RabTab")->rowCount(), 2);
}

TEST_F(MainWindowTest, MarksChangedElsewhereReachTheCardShown)
{
    writeCards(2);
    TForm1& form1 = open();
    form1.showCardAt(1);
    AnketaRec marked = storedCard(1);
    marked.Otmetka.set(QStringLiteral("уд"));
    UnitGlo::FAnketi.write(1, marked);

    form1.cardMarksChanged();
    EXPECT_EQ(text("Otmetka"), QStringLiteral("уд"));
    click("nSave");
    EXPECT_EQ(storedCard(1).Otmetka.get(), QStringLiteral("уд"));
}
