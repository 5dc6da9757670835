// The program's windows as they come up at a first start: the main incoming window over an
// empty program folder, with the reminder shown over it, and the windows it opens.

#include "main_window_fixture.h"

#include "../core/bytes_read.h"

#include "foundation/choice_dialog.h"
#include "foundation/correspondent_directory.h"
#include "foundation/date_dialog.h"
#include "foundation/employee_directory.h"
#include "foundation/pick_list_editor.h"
#include "foundation/settings_window.h"
#include "foundation/sign_in_window.h"
#include "foundation/user_table_window.h"
#include "incoming/reminder_window.h"
#include "incoming/search_window.h"
#include "outgoing/outgoing_search_window.h"
#include "outgoing/outgoing_table_window.h"
#include "outgoing/outgoing_visibility_window.h"
#include "outgoing/outgoing_window.h"
#include "platform/desktop_look.h"
#include "incoming/field_visibility_window.h"
#include "reports/attachments_window.h"
#include "reports/envelope_window.h"
#include "reports/print_selection_window.h"
#include "reports/selection_filter_window.h"
#include "reports/templates_window.h"
#include "widgets/line_list.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <functional>

namespace {

// Runs `open`, which is to show `dialog` modally; while it is up, `look` runs and the dialog is
// closed. False when the dialog never came up.
bool whileModal(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& look = {})
{
    bool cameUp = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!dialog.isVisible())
            return;
        cameUp = dialog.isModal();
        if (look)
            look();
        dialog.done(QDialog::Rejected);
    });
    poll.start();
    QTimer::singleShot(5000, &dialog, [&] { dialog.done(QDialog::Rejected); });
    open();
    return cameUp;
}

}  // namespace

TEST_F(MainWindowTest, FirstStartShowsTheReminderOverTheMainWindow)
{
    TForm1& w = open();
    TPervay pervay(w, &w);
    w.setReminderWindow(&pervay);

    QStringList prosr, segodnya, zavtra;
    QString kd1;
    bool overMain = false;
    const bool cameUp = whileModal(
        pervay, [&] { w.show(); QCoreApplication::processEvents(); },
        [&] {
            overMain = w.isVisible() && pervay.parentWidget() == &w;
            const auto lines = [&](const char* name) {
                const auto* list = pervay.findChild<LineList*>(name);
                QStringList all;
                for (int row = 0; row < list->count(); ++row)
                    all.append(list->line(row));
                return all;
            };
            prosr = lines("Prosr");
            segodnya = lines("Segodnya");
            zavtra = lines("Zavtra");
            kd1 = pervay.findChild<QLineEdit*>("KD1")->text();
        });
    ASSERT_TRUE(cameUp);
    EXPECT_TRUE(overMain);
    // The four sample cards: overdue since yesterday, due today, tomorrow, the day after.
    ASSERT_EQ(prosr.size(), 1);
    EXPECT_TRUE(prosr[0].startsWith("1. 04.03.24 ")) << prosr[0].toStdString();
    ASSERT_EQ(segodnya.size(), 1);
    EXPECT_TRUE(segodnya[0].startsWith("2. "));
    ASSERT_EQ(zavtra.size(), 1);
    EXPECT_TRUE(zavtra[0].startsWith("3. "));
    EXPECT_EQ(kd1, "1");

    // The overdue card went to the working file, and the window counts it.
    EXPECT_EQ(text("Prosro4"), "1");
    EXPECT_EQ(text("vRab"), "1");
    auto* rabTab = find<StringGrid>("RabTab");
    EXPECT_EQ(rabTab->rowCount(), 2);
    EXPECT_EQ(rabTab->cells(2, 1), "1");
}

TEST_F(MainWindowTest, TheSearchUserTableSettingsAndReminderOpenModally)
{
    TForm1& w = open();
    TForm5 form5;
    TFormNastr formNastr;
    TPoisk poisk(w, &w);
    TPervay pervay(w, &w);
    w.setUserTableWindow(&form5);
    w.setSettingsWindow(&formNastr);
    w.setSearchWindow(&poisk);
    w.setReminderWindow(&pervay);

    const auto trigger = [&](const char* name) { find<QAction>(name)->trigger(); };
    EXPECT_TRUE(whileModal(form5, [&] { trigger("N5"); }));
    EXPECT_TRUE(whileModal(formNastr, [&] { trigger("N6"); }));
    EXPECT_TRUE(whileModal(pervay, [&] { trigger("N43"); }));
    // The search leaves cards in the working file; the main window counts them afterwards.
    EXPECT_TRUE(whileModal(poisk, [&] { click("nPoisk"); }, [&] { poisk.WsehSrazuClick(); }));
    EXPECT_EQ(text("vRab"), "4");
    EXPECT_EQ(find<StringGrid>("RabTab")->rowCount(), 5);

    // The search button comes and goes with the other card commands.
    click("nNew");
    EXPECT_TRUE(find("nPoisk")->isHidden());
}
// The user table holds every password and rights letter: only the chief administrator opens it.
TEST_F(MainWindowTest, OnlyTheChiefAdministratorOpensThePasswords)
{
    TForm1& w = open();
    TForm5 form5;
    w.setUserTableWindow(&form5);
    UnitGlo::PolzDostup = QStringLiteral("W");
    EXPECT_FALSE(whileModal(form5, [&] { find<QAction>("N5")->trigger(); }));
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Это может сделать только главный администратор");
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Операция не выполнена");
}

TEST_F(MainWindowTest, EveryTopLevelWindowFitsTheWorkAreaOfA1366x768Screen)
{
    // The window's frame takes a title bar and a thin border of the work area.
    const QSize inside = WorkArea - QSize(2 * 4, 32 + 4);
    TZapusk zapusk;
    TForm1& w = open();
    TForm5 form5;
    TFormNastr formNastr;
    TPrintWibor printWibor(w, &w);
    TPoisk poisk(w, &w);
    TPervay pervay(w, &w);
    TKonverti konverti;
    TWibor wibor;
    TFiltr filtr(printWibor, w, &printWibor);
    TDokKart dokKart(&w);
    TRekvForm rekvForm;
    TSotrForm sotrForm;
    TRedak redak;
    TShabloniDok shabloniDok(&w);
    TWhodPogas whodPogas(w, &w);
    TDataDialog dataDialog;
    TIshod ishod(&w);
    TIshPoisk ishPoisk(ishod, &ishod);
    TIshodTabl ishodTabl(ishod, &ishod);
    TIshodPogas ishodPogas(ishod, &ishod);
    for (QWidget* window : std::initializer_list<QWidget*>{&zapusk, &w, &form5, &formNastr, &printWibor, &poisk,
                                                           &pervay, &konverti, &wibor, &filtr, &dokKart, &rekvForm,
                                                           &sotrForm, &redak, &shabloniDok, &whodPogas, &dataDialog,
                                                           &ishod, &ishPoisk, &ishodTabl, &ishodPogas}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        QCoreApplication::processEvents();
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(least.width(), inside.width());
        EXPECT_LE(least.height(), inside.height());
        EXPECT_LE(window->width(), inside.width());
        EXPECT_LE(window->height(), inside.height());
        window->hide();
    }
}

// The reminder's one pass over the card file gives its lists, the overdue cards of the working
// file and the keys a new card is checked against: the start reads the file once.
TEST_F(MainWindowTest, TheStartReadsTheCardFileOnce)
{
    std::vector<AnketaRec> cards;
    for (int i = 1; i <= 20000; ++i) {
        AnketaRec c = card(i);
        c.KontrolDate = day(2024, 3, 5) - 1 - i % 40 + 0.5;  // three in four overdue within the month
        cards.push_back(c);
    }
    writeCards(cards);
    const double size = double(QFileInfo(folder.path("Baza/Anketi.dat")).size());
    TForm1& w = open();
    TPervay pervay(w, &w);
    w.setReminderWindow(&pervay);
    const double before = bytesRead();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(whileModal(pervay, [&] { w.show(); QCoreApplication::processEvents(); }, [&] { pervay.grab(); }));
    const double read = bytesRead() - before;
    EXPECT_GT(read, size);
    EXPECT_LT(read, 1.2 * size) << read / size << " times the card file";
    EXPECT_EQ(UnitGlo::FRabAnket.count(), 15000);

    // The keys were taken from that pass: the first new card saved reads no more of the file.
    const double beforeSave = bytesRead();
    click("nNew");
    click("nSave");
    EXPECT_LT(bytesRead() - beforeSave, size / 10);
    EXPECT_EQ(UnitGlo::FAnketi.count(), 20001);
}
