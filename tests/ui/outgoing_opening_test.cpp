#include "main_window_fixture.h"

#include "outgoing/outgoing_opening.h"
#include "outgoing/outgoing_window.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

// The outgoing window created after the main window, as at start; its files closed afterwards.
struct OutgoingBeside {
    explicit OutgoingBeside(QWidget* parent = nullptr) : ishod(parent) {}
    ~OutgoingBeside()
    {
        for (RecordFile* f : {static_cast<RecordFile*>(&UnitGlo::FArhIsh), static_cast<RecordFile*>(&UnitGlo::FKartIsh)})
            f->close();
    }
    TIshod ishod;
};

}  // namespace

TEST_F(MainWindowTest, N60ShowsTheOutgoingWindowWithoutWaitingAndTheReminderComesToIt)
{
    writeCards(2);
    TForm1& w = open();
    auto* n60 = find<QAction>("N60");
    EXPECT_FALSE(n60->isEnabled());
    OutgoingBeside outgoing;
    w.setOutgoingWindow(&outgoing.ishod);
    ASSERT_TRUE(n60->isEnabled());

    // A reminder opened with the outgoing window closed shows it modally.
    QDialog reminder;
    reminder.show();
    bool shownModally = false;
    QTimer::singleShot(0, [&] {
        shownModally = outgoing.ishod.isVisible() && outgoing.ishod.isModal();
        outgoing.ishod.close();
    });
    outgoingopening::fromReminder(reminder, outgoing.ishod);
    EXPECT_TRUE(shownModally);
    EXPECT_TRUE(reminder.isVisible());

    // From the main window it opens without waiting: this handler returns with it open.
    n60->trigger();
    EXPECT_TRUE(outgoing.ishod.isVisible());
    EXPECT_FALSE(outgoing.ishod.isModal());
    EXPECT_TRUE(w.isEnabled());

    // The reminder then closes and leaves the outgoing window open in front, not blocked.
    outgoingopening::fromReminder(reminder, outgoing.ishod);
    EXPECT_FALSE(reminder.isVisible());
    EXPECT_TRUE(outgoing.ishod.isVisible());
    EXPECT_FALSE(outgoing.ishod.isModal());
}

TEST_F(MainWindowTest, AMinimisedOutgoingWindowComesBackInFrontFromTheMenuAndTheReminder)
{
    TForm1& w = open();
    OutgoingBeside outgoing;
    w.setOutgoingWindow(&outgoing.ishod);
    TIshod& ishod = outgoing.ishod;
    find<QAction>("N60")->trigger();
    for (const bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "N60" : "reminder");
        ishod.showMinimized();
        ASSERT_TRUE(ishod.isMinimized());
        QDialog reminder;
        reminder.show();
        if (fromMenu)
            find<QAction>("N60")->trigger();
        else
            outgoingopening::fromReminder(reminder, ishod);
        EXPECT_FALSE(ishod.isMinimized());
        EXPECT_TRUE(ishod.isVisible());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &ishod);
    }
}

// Not a dialog over the main window: a window of its own that the desktop lets stand beside it,
// behind it or minimised alone; the main window stays its parent, so that its modal run does not
// block it.
TEST_F(MainWindowTest, TheOutgoingWindowIsAWindowOfItsOwn)
{
    TForm1& w = open();
    OutgoingBeside outgoing(&w);
    EXPECT_EQ(outgoing.ishod.windowType(), Qt::Window);
    EXPECT_TRUE(outgoing.ishod.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(outgoing.ishod.parentWidget(), &w);
}
