/*
 * Drives the main window's print menu against test doubles for the report launcher, the message
 * boxes and the window printer. The fixture opens the window on stored cards. Each test triggers a
 * menu action by its object name, then inspects the report data file written under REPORT, the
 * launcher starts and the boxes shown. Card forms print the stored record of the card shown, never
 * the shared buffer or unsaved edits, while the envelope takes the controls' current text. Looping
 * cases reset the window and close the data files before the next open.
 */
#include "main_window_fixture.h"

#include "core/text/cp1251.h"
#include "core/settings/settings_nokor.h"
#include "core/shared/unitglo_state.h"
#include "reports/envelope_window.h"
#include "widgets/pick_list_combo.h"

#include <QAction>
#include <QDir>
#include <QMap>
#include <QMenu>
#include <QTimer>

namespace {

// Encodes a line the way the report data files hold it: cp1251 bytes ended by CRLF.
QByteArray line(const QString& text) { return cp1251::encode(text) + "\r\n"; }

// The print of the window sees the window's colour at the moment it prints.
class ColourAtPrint : public WindowPrinterDouble {
public:
    // Records the window's colour at the moment printing is asked for, then leaves the rest to the
    // base double, which logs the window.
    bool print(QWidget* window) override
    {
        seen = static_cast<TForm1*>(window)->formColour();
        return WindowPrinterDouble::print(window);
    }
    // Default-constructed, so it stays an invalid colour until print runs.
    QColor seen;
};

}  // namespace

class MainWindowPrintTest : public MainWindowTest {
protected:
    // Three cards, the second one shown.
    TForm1& openOnSecondCard()
    {
        writeCards(3);
        TForm1& w = open();
        click("SpeedButBeg");
        click("SpeedButNext");
        // The jump to the first card and one step on must land on journal number 102, which the
        // print checks look for.
        EXPECT_EQ(text("GurN"), "102");
        return w;
    }
    void trigger(const char* item) { find<QAction>(item)->trigger(); }
    // The checks for nothing printed treat a missing data file as empty bytes.
    QByteArray dataFile(const QString& kind) const { return folder.bytes("REPORT/" + kind + "Dat.txt"); }
};

TEST_F(MainWindowPrintTest, PrintMenuHoldsItsItemsInOrder)
{
    TForm1& w = open();
    QStringList captions;
    for (QAction* item : w.printMenu()->actions())
        captions.append(item->objectName() + ' ' + item->text());
    // Object names and captions in menu order; the N47 caption holds two spaces and must match
    // exactly.
    EXPECT_EQ(captions, QStringList({"N16 Карточка учета жалоб и заявлений", "N47 Контрольная карточка  Новая",
                                     "N45 Полная карточка", "N2 Конверт почтовый",
                                     "N15 Контрольная карточка входящего", "N8 Копия экрана"}));
}

TEST_F(MainWindowPrintTest, PrintMenuAndItsBarEntryFollowTheRightsAndTheMode)
{
    // Rights as the sign-in sets them before it shows the window.
    const struct { int cards; const char* rights; bool enabled; } cases[] = {
        {0, "Z", false},  // an empty card file starts with a new card
        {2, "Z", true},
        {2, "W", false},
        {2, "X", false},
    };
    // Each pass opens a fresh window on its own card file and rights, and the menu and its bar
    // entry must agree.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << ' ' << c.rights);
        writeCards(c.cards);
        UnitGlo::PolzDostup = QString::fromLatin1(c.rights);
        TForm1& w = open();
        w.show();
        EXPECT_EQ(w.printMenu()->isEnabled(), c.enabled);
        EXPECT_EQ(w.printMenu()->menuAction()->isEnabled(), c.enabled);
        w.hide();
    }

    // A new card closes printing until the card is saved or given up.
    writeCards(2);
    UnitGlo::PolzDostup = QStringLiteral("Z");
    TForm1& w = open();
    w.show();
    // A new card disables both, and cancelling it restores the state the stored card had.
    click("nNew");
    EXPECT_FALSE(w.printMenu()->menuAction()->isEnabled());
    EXPECT_FALSE(w.printMenu()->isEnabled());
    click("nOtmena");
    EXPECT_TRUE(w.printMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(w.printMenu()->isEnabled());
}

TEST_F(MainWindowPrintTest, CardFormsPrintTheStoredCardShownWhateverAScanLeftInTheBuffer)
{
    openOnSecondCard();
    // A scan of another window moved the shared buffer; an edit is not saved.
    UnitGlo::FAnketi.read(2, UnitGlo::TekAnketa);
    find<PickListCombo>("FIOAvtor")->setText("Петров П.П.");

    // Maps each menu item to its report kind, which names both the data file and the launcher's
    // first argument.
    const QMap<QString, QString> kinds{{"N16", "KUGiZ"}, {"N47", "KKUkr"}, {"N45", "Poln"}, {"N15", "Kontr"}};
    for (auto it = kinds.begin(); it != kinds.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Cleared for each item so the count of two starts belongs to this print alone.
        doubles.launcher.starts.clear();
        trigger(it.key().toLatin1());
        const QByteArray data = dataFile(it.value());
        EXPECT_TRUE(data.contains(line("|0:GuN:102"))) << data.left(80).toStdString();
        // The author as stored, trailing space included, not the text typed into the combo.
        EXPECT_TRUE(data.contains(line("|0:FIOAvtor:Морозов ")));
        EXPECT_FALSE(data.contains("Петров"));
        ASSERT_EQ(doubles.launcher.starts.size(), 2);
        EXPECT_EQ(doubles.launcher.starts[0].arguments.first(), it.value() + "Dat.txt");
        // The first start gets the data file name as its first argument and /m as its last.
        EXPECT_EQ(doubles.launcher.starts[0].arguments.last(), "/m");
    }
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
    EXPECT_EQ(UnitGlo::TekAnketa.GurN, 103);  // the buffer is not the window's to change
}

TEST_F(MainWindowPrintTest, ShownCardIsFoundByItsKeyOrNothingIsPrinted)
{
    struct Case {
        const char* name;
        std::vector<AnketaRec> fileAfterShow;
        bool printed;
    };
    // After the card at position 1 is shown, the first three records are rewritten. In the first
    // case its record is still in the file; in the second, another card replaces it and it is
    // gone.
    const Case cases[] = {
        {"moved by a rebuild", {card(2), card(1), card(3)}, true},
        {"gone", {card(1), card(7), card(3)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOnSecondCard();
        for (int i = 0; i < int(c.fileAfterShow.size()); ++i)
            UnitGlo::FAnketi.write(i, c.fileAfterShow[size_t(i)]);
        // Removed so that a data file left by the previous case cannot count as a print in this
        // one.
        QFile::remove(folder.path("REPORT/PolnDat.txt"));
        doubles.launcher.starts.clear();
        doubles.messages.boxes.clear();

        trigger("N45");
        if (c.printed) {
            EXPECT_TRUE(dataFile("Poln").contains(line("|0:GuN:102")));
            EXPECT_EQ(doubles.launcher.starts.size(), 2);
            EXPECT_TRUE(doubles.messages.boxes.isEmpty());
        } else {
            EXPECT_TRUE(dataFile("Poln").isEmpty());
            EXPECT_TRUE(doubles.launcher.starts.isEmpty());
            // One box, no data file and no launch: the failed lookup stops the print before
            // anything is written.
            ASSERT_EQ(doubles.messages.boxes.size(), 1);
            EXPECT_EQ(doubles.messages.boxes[0].caption, "Карточка не найдена");
        }
        // The next case opens a new window on a rewritten file, so the old window and the open
        // files go first.
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}

TEST_F(MainWindowPrintTest, ACardNotYetStoredIsNotPrinted)
{
    openOnSecondCard();
    click("nCopiy");  // a new card with the copied texts, the print menu still open
    // Copying switches to New mode, where the card has no stored record to print yet.
    ASSERT_EQ(UnitGlo::Regim, "New");
    trigger("N15");
    EXPECT_TRUE(dataFile("Kontr").isEmpty());
    EXPECT_TRUE(doubles.launcher.starts.isEmpty());
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Карточка не записана");
}

TEST_F(MainWindowPrintTest, FailuresOfThePrintEndInNoCrash)
{
    struct Case {
        const char* name;
        bool launches;
        bool reportFolder;
        int starts;
        int boxes;
    };
    // A failed launch still counts one start but shows no box. A missing REPORT folder stops the
    // print before any launch and shows one box.
    const Case cases[] = {
        {"the report printer does not start", false, true, 1, 0},  // the launcher itself tells why
        {"the data file cannot be written", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& w = openOnSecondCard();
        doubles.launcher.succeed = c.launches;
        if (!c.reportFolder)
            QDir(folder.path("REPORT")).removeRecursively();
        doubles.launcher.starts.clear();
        doubles.messages.boxes.clear();

        trigger("N47");
        EXPECT_EQ(doubles.launcher.starts.size(), c.starts);
        EXPECT_EQ(doubles.messages.boxes.size(), c.boxes);
        // Either way the window stays usable on the same card.
        EXPECT_TRUE(w.isUsable());
        EXPECT_EQ(text("GurN"), "102");
        window.reset();
        UnitGlo::CloseDataFiles();
        // Restores the folder that the next case and the fixture expect.
        QDir().mkpath(folder.path("REPORT"));
    }
}

TEST_F(MainWindowPrintTest, EnvelopeIsFilledFromTheControlsAndShownModally)
{
    TForm1& w = openOnSecondCard();
    EXPECT_FALSE(find<QAction>("N2")->isEnabled());  // no envelope window given yet
    TKonverti konverti;
    w.setEnvelopeWindow(&konverti);
    ASSERT_TRUE(find<QAction>("N2")->isEnabled());

    find<PickListCombo>("FIOAvtor")->setText("Петров П.П.");  // not saved
    find<QLineEdit>("zIndex")->setText("170000");
    QMap<QString, QString> shown;
    bool modal = false;
    // Runs while the dialog is shown, reads every line edit, then rejects the dialog so the
    // trigger returns.
    QTimer::singleShot(0, &konverti, [&] {
        modal = konverti.isVisible() && konverti.isModal();
        for (QLineEdit* edit : konverti.findChildren<QLineEdit*>())
            shown[edit->objectName()] = edit->text();
        konverti.reject();
    });
    trigger("N2");

    EXPECT_TRUE(modal);
    // Fields left untouched come from this card's values; the two edited ones must show the typed
    // text.
    const AnketaRec c = card(2);
    EXPECT_EQ(shown["FIOKomu"], "Петров П.П.");
    EXPECT_EQ(shown["DolgnKomu"], c.DolgnAvt.get());
    EXPECT_EQ(shown["NazvOrgan"], c.Otpravitel.get());
    EXPECT_EQ(shown["GorodKomu"], c.zGorod.get());
    EXPECT_EQ(shown["OblKomu"], c.zKrai.get());
    EXPECT_EQ(shown["RaionKomu"], c.zRaion.get());
    EXPECT_EQ(shown["UlKvKomu"], c.zUlDomKv.get());
    EXPECT_EQ(shown["IndexKomu"], "170000");
    // The sender fields come from the shared owner name and postal index.
    EXPECT_EQ(shown["Firma"], UnitGlo::Wladelec);
    EXPECT_EQ(shown["PochtInd"], UnitGlo::WladIndex);
    EXPECT_TRUE(doubles.launcher.starts.isEmpty());  // the envelope prints from its own buttons
}

TEST_F(MainWindowPrintTest, WindowPrintsOnWhiteAndGetsItsColourBack)
{
    // Both a finished and a cancelled print must leave the colour restored.
    for (const bool printed : {true, false}) {
        SCOPED_TRACE(printed ? "printed" : "cancelled");
        ColourAtPrint printer;
        printer.printed = printed;
        // Installed before open so the window prints through this double.
        services().windowPrinter = &printer;
        TForm1& w = open();
        const QColor own(0xC0, 0xC0, 0xC0);
        w.setFormColour(own);

        trigger("N8");
        ASSERT_EQ(printer.windows.size(), 1);
        EXPECT_EQ(printer.windows[0], &w);
        // White while printing, and the window's own colour again afterwards.
        EXPECT_EQ(printer.seen, QColor(Qt::white));
        EXPECT_EQ(w.formColour(), own);
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}
