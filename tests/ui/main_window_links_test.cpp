/*
 * Tests how typing in the author and addressee boxes looks up the correspondent and staff
 * directories, and how the requisites button, the directory window and additions from the cards
 * keep the look-up, the name lists and the shown code in step. Each test writes firm, staff and
 * card files through the DirectoryTest fixture, opens the windows with openAll, then drives
 * widgets found by object name and reads other boxes. The look-up reads the directory grid as it
 * was last filled, not the file, so tests refill it by showing the directory again with N63.
 * whileModal gives what to do in the next modal dialog, which the following trigger or click
 * opens. Message boxes go to doubles, where their captions and texts are checked.
 */
#include "directory_fixture.h"

#include "core/shared/unitglo_state.h"
#include "typing.h"
#include "widgets/phone_edit.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>

#include <random>

namespace {

// Three correspondents with codes 1 to 3. "Сидоров" and "Сидорова" share the beginning "Си", so
// typing "Си" must take the first row (code 1, Омск) and not code 3.
const std::vector<Person> kFirms = {
    {1, "Сидоров", "Омск", "АО Порт"}, {2, "Петров", "Тверь", "ООО Лес"}, {3, "Сидорова", "Уфа", "ООО Сад"}};

}  // namespace

TEST_F(DirectoryTest, LookUpWhileTypingFillsFromTheFirstRowBeginningWithTheText)
{
    writeFirms(kFirms);
    // One staff entry. Its department and phone are what the addressee look-up at the end must
    // fill, with the phone kept as the digits 4732001020.
    writeStaff({{1, "Орлов", "ОК", "8-473-200-10-20"}});
    writeCards(2);
    openAll();
    auto* fio = find<PickListCombo>("FIOAvtor");
    auto* otpravitel = find<PickListCombo>("Otpravitel");
    auto* nKod = find<QLineEdit>("nKod");
    // No look-up has run yet, so no code is shown.
    EXPECT_TRUE(nKod->text().isEmpty());

    // Showing a card fills the box without a look-up.
    click("SpeedButBeg");
    // This organisation is in no kFirms entry, so it can only have come from the card itself.
    EXPECT_EQ(otpravitel->text(), QStringLiteral("АО \"Речной порт\""));

    // Each case clears the author box and puts the city back to Омск before typing. A city left by
    // an earlier case then cannot hide whether this look-up changed it. For example, "Сидорова"
    // gives ООО Сад, Уфа, code 3. The following "си" matches no entry, because the match is
    // case-sensitive. It then clears the organisation but leaves Омск and the code 3 from the last
    // find.
    const struct {
        const char* typed;
        const char* organisation;
        const char* city;
        const char* code;
    } cases[] = {
        // A text no entry begins with keeps the code of the correspondent found last.
        {"Си", "АО Порт", "Омск", "1"},   {"Сидорова", "ООО Сад", "Уфа", "3"}, {"си", "", "Омск", "3"},
        {"Яков", "", "Омск", "3"},        {"", "", "Омск", "3"},
    };
    for (const auto& c : cases) {
        fio->lineEdit()->clear();
        find<PickListCombo>("zGorod")->setText(QStringLiteral("Омск"));
        typeText(fio->lineEdit(), QString::fromUtf8(c.typed));
        // Typing an empty text sends no keystrokes, so the edited signal is raised by hand to run
        // the look-up on an empty text.
        if (QString::fromUtf8(c.typed).isEmpty())
            emit fio->edited(QString());
        EXPECT_EQ(otpravitel->text(), QString::fromUtf8(c.organisation)) << c.typed;
        EXPECT_EQ(find<PickListCombo>("zGorod")->text(), QString::fromUtf8(c.city)) << c.typed;
        EXPECT_EQ(nKod->text(), QString::fromUtf8(c.code)) << c.typed;
    }

    // The addressee box looks up the staff directory. "Ор" begins Орлов, whose department and
    // phone are filled.
    find<PickListCombo>("KomuPor")->lineEdit()->clear();
    typeText(find<PickListCombo>("KomuPor")->lineEdit(), QStringLiteral("Ор"));
    EXPECT_EQ(find<PickListCombo>("Otdel")->text(), QStringLiteral("ОК"));
    EXPECT_EQ(find<PhoneEdit>("TelIspoln")->digits(), QStringLiteral("4732001020"));
}

// The look-up finds what reading the grid row by row finds, through a directory of look-alike
// names grown from the cards (not yet in the grid), shown again, and edited and added to in its
// window.
TEST_F(DirectoryTest, LookUpAgreesWithReadingTheGridRowByRow)
{
    // A fixed seed makes every random text, and so any failing probe, the same on each run.
    std::mt19937 random(11);
    // The parts mix upper and lower case and a space. The names therefore share beginnings, differ
    // only in case, and may have leading or trailing spaces that byRows trims.
    const QStringList parts = {"А", "Б", "аб", " ", "Ба", "а"};
    const auto someText = [&] {
        QString text;
        // k starts at 0 to 3 and counts down to 0 inclusive, so each text has 1 to 4 parts.
        for (int k = int(random() % 4); k >= 0; --k)
            text += parts[int(random() % parts.size())];
        return text;
    };
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back(someText().toStdString());
    std::vector<Person> firms;
    for (int i = 0; i < 40; ++i)
        firms.push_back({i + 1, names[std::size_t(i)].c_str(), "", ""});
    writeFirms(firms);
    std::vector<AnketaRec> cards;
    for (int i = 0; i < 30; ++i) {
        AnketaRec c = card(i + 1);
        // Card authors are further random texts, so N61 has new correspondents to add from the
        // cards.
        c.FIOAvtor.set(someText());
        cards.push_back(c);
    }
    writeCards(cards);
    openAll();

    // The names of the grid's rows: the entries there were when it was made.
    QStringList gridNames = firmColumn(1);
    auto* grid = in<StringGrid>(rekv.get(), "FiKo");
    // Entry i sits in grid row i + 1, column 1.
    const auto gridName = [&](int entry) { return grid->cells(1, entry + 1); };
    ASSERT_EQ(rekv->gridEntries(), gridNames.size());
    // The model of the look-up: the index of the first grid name whose trimmed text begins with
    // the trimmed typed text, or -1. A text of spaces only trims to empty and finds nothing. For
    // example, " " gives -1 even when every name begins with a space.
    const auto byRows = [&](const QString& typed) {
        const QString t = typed.trimmed();
        for (qsizetype i = 0; i < gridNames.size() && !t.isEmpty(); ++i)
            if (gridNames[i].trimmed().startsWith(t))
                return int(i);
        return -1;
    };
    // Each check makes 80 random probes. Where something is found, it also confirms that the
    // entry's row carries the same name the model saw.
    const auto agrees = [&](const char* moment) {
        for (int probe = 0; probe < 80; ++probe) {
            const QString typed = someText();
            const int found = rekv->lookUp(typed);
            ASSERT_EQ(found, byRows(typed)) << moment << " '" << typed.toStdString() << "'";
            if (found >= 0) {
                ASSERT_EQ(rekv->entryRow(found).value(1), gridNames[found]) << moment;
            }
        }
    };
    // Runs an action in the directory opened from the menu, then rereads every grid name, since
    // showing the directory refills its grid.
    const auto inDirectory = [&](std::function<void(QDialog&)> action) {
        whileModal(std::move(action));
        window->findChild<QAction*>(QStringLiteral("N63"))->trigger();
        gridNames.clear();
        for (int entry = 0; entry < rekv->gridEntries(); ++entry)
            gridNames.append(gridName(entry));
    };

    agrees("at start");
    window->findChild<QAction*>(QStringLiteral("N61"))->trigger();
    // N61 wrote new correspondents into the file, but the grid still holds only the older ones,
    // and the look-up must go on agreeing with the grid.
    ASSERT_GT(firmColumn(0).size(), gridNames.size());
    agrees("after adding from the cards");
    inDirectory([](QDialog&) {});
    // Once shown, the directory's grid holds every entry in the file.
    ASSERT_EQ(firmColumn(0).size(), gridNames.size());
    agrees("after the directory was shown");
    for (int edit = 0; edit < 6; ++edit) {
        const QString name = someText();
        // row is a 1-based grid row from 1 to gridEntries, so it names entry row - 1.
        const int row = 1 + int(random() % rekv->gridEntries());
        inDirectory([&](QDialog& d) {
            // Odd passes add a new entry with Dob, and even passes select an existing row and
            // rename it. The new name is then saved with Sohran.
            if (edit % 2)
                in<QAbstractButton>(&d, "Dob")->click();
            else
                emit in<StringGrid>(&d, "FiKo")->mousePressed(1, row);
            in<PickListCombo>(&d, "FIORuk")->setText(name);
            in<QAbstractButton>(&d, "Sohran")->click();
        });
        // An added entry lands last in the grid, and an edited one stays in its row.
        ASSERT_EQ(gridName(edit % 2 ? rekv->gridEntries() - 1 : row - 1), name);
        agrees(edit % 2 ? "after an entry was added" : "after an entry was edited");
    }
}

TEST_F(DirectoryTest, RequisitesByCodeOnlyAfterALookUpAndFoundAgainByNameAfterASort)
{
    writeFirms(kFirms);
    writeCards(1);
    openAll();
    auto* fio = find<PickListCombo>("FIOAvtor");
    // Before any look-up there is no code, so the button leaves the card's author as it is.
    click("nPtica");  // no code yet: the card stays
    EXPECT_EQ(fio->text(), QStringLiteral("Морозов В.П."));

    fio->lineEdit()->clear();
    typeText(fio->lineEdit(), QStringLiteral("Петр"));
    // "Петр" first matches Петров, which has code 2 before the sort.
    ASSERT_EQ(find<QLineEdit>("nKod")->text(), QStringLiteral("2"));
    // The directory is sorted meanwhile: Петров is now code 1.
    in<QAbstractButton>(rekv.get(), "SortSotr")->click();
    click("nPtica");
    EXPECT_EQ(fio->text(), QStringLiteral("Петров"));
    EXPECT_EQ(find<PickListCombo>("Otpravitel")->text(), QStringLiteral("ООО Лес"));
    EXPECT_EQ(find<PickListCombo>("DolgnAvt")->text(), QStringLiteral("Должность 2"));
    EXPECT_EQ(find<PickListCombo>("zGorod")->text(), QStringLiteral("Тверь"));
    EXPECT_EQ(find<QLineEdit>("nKod")->text(), QStringLiteral("1"));
}

TEST_F(DirectoryTest, RequisitesFollowTheCorrespondentFoundNotTheNameTyped)
{
    writeFirms({{1, "Петров", "Тверь", "ООО Лес"}, {2, "Петренко", "Тула", "ООО Сад"}});
    writeCards(1);
    openAll();
    auto* fio = find<PickListCombo>("FIOAvtor");
    auto* otpravitel = find<PickListCombo>("Otpravitel");
    fio->lineEdit()->clear();
    typeText(fio->lineEdit(), QStringLiteral("Петр"));
    // Before the sort, Петров (code 1) is the first row beginning with "Петр".
    ASSERT_EQ(otpravitel->text(), QStringLiteral("ООО Лес"));

    // Sorted: Петренко takes code 1, and the card still names only "Петр".
    in<QAbstractButton>(rekv.get(), "SortSotr")->click();
    click("nPtica");
    EXPECT_EQ(fio->text(), QStringLiteral("Петров"));
    EXPECT_EQ(otpravitel->text(), QStringLiteral("ООО Лес"));
    EXPECT_EQ(find<QLineEdit>("nKod")->text(), QStringLiteral("2"));
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());

    // Inserted from the directory, Петренко is the one the button fills from then on.
    whileModal([&](QDialog& d) {
        // Row 1 is Петренко after the sort. Inserting him makes him the found correspondent.
        emit in<StringGrid>(&d, "FiKo")->mousePressed(1, 1);
        in<QAbstractButton>(&d, "Vstavit")->click();
    });
    click("SprKor");
    // setText changes the box without typing, so no look-up runs, and the inserted Петренко stays
    // the one to fill from.
    fio->setText(QStringLiteral("Петр"));
    click("nPtica");
    EXPECT_EQ(fio->text(), QStringLiteral("Петренко"));

    // Gone from the directory: the button says so and fills nothing.
    writeFirms({{1, "Петров", "Тверь", "ООО Лес"}});
    fio->setText(QStringLiteral("Петр"));
    otpravitel->setText(QStringLiteral("своё"));
    click("nPtica");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, QStringLiteral("Реквизиты не вставлены"));
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QStringLiteral("Петренко"))) << doubles.messages.boxes[0].text.toStdString();
    EXPECT_EQ(fio->text(), QStringLiteral("Петр"));
    EXPECT_EQ(otpravitel->text(), QStringLiteral("своё"));
}

TEST_F(DirectoryTest, TheCardOpensTheCorrespondentsWithItsTextsAndTakesTheChoiceBack)
{
    writeFirms(kFirms);
    writeCards(1);
    openAll();
    find<PickListCombo>("FIOAvtor")->setText(QStringLiteral("Петров"));
    find<PickListCombo>("Otpravitel")->setText(QStringLiteral("ООО Лес"));
    // These card texts are handed to the directory window. cardText("TelefonRuk") must see the
    // same phone digits.
    find<PhoneEdit>("Telefon")->setDigits(QStringLiteral("4951112233"));
    QString state, phone;
    whileModal([&](QDialog& d) {
        auto& directory = static_cast<DirectoryWindow&>(d);
        state = directory.state();
        phone = directory.cardText("TelefonRuk");
        // Row 3 is Сидорова, the entry that is inserted back into the card.
        emit in<StringGrid>(&d, "FiKo")->mousePressed(1, 3);
        in<QAbstractButton>(&d, "Vstavit")->click();
    });
    // The key reaches the box that has the focus, not its edit.
    pressKey(find<PickListCombo>("FIOAvtor"), Qt::Key_Return);
    // The directory records which window called it.
    EXPECT_EQ(UnitGlo::OtkudaVyzov, QStringLiteral("Из Входящих"));
    EXPECT_EQ(state, QStringLiteral("Найдена"));
    EXPECT_EQ(phone, QStringLiteral("4951112233"));
    EXPECT_EQ(find<PickListCombo>("FIOAvtor")->text(), QStringLiteral("Сидорова"));
    EXPECT_EQ(find<PickListCombo>("Otpravitel")->text(), QStringLiteral("ООО Сад"));
    EXPECT_EQ(find<QLineEdit>("nKod")->text(), QStringLiteral("3"));

    // Opened for editing from the menu, the directory has no insert button, and gets it back.
    bool shownInMenu = true;
    // Opened from the menu, the directory hides its insert button. After that session the button
    // is no longer hidden.
    whileModal([&](QDialog& d) { shownInMenu = in<QWidget>(&d, "Vstavit")->isVisible(); });
    window->findChild<QAction*>(QStringLiteral("N63"))->trigger();
    EXPECT_FALSE(shownInMenu);
    EXPECT_FALSE(in<QWidget>(rekv.get(), "Vstavit")->isHidden());
}

TEST_F(DirectoryTest, AddingCorrespondentsFromTheCards)
{
    // Code 5 already holds the author and organisation of card 1, so only card 2's organisation is
    // new.
    writeFirms({{5, "Морозов В.П.", "", "АО \"Речной порт\""}});
    AnketaRec other = card(2);
    other.Otpravitel.set("ООО Другое");
    writeCards({card(1), other, card(3)});
    openAll();
    const auto shownKey = find<QLineEdit>("Klu4Form1")->text();
    window->findChild<QAction*>(QStringLiteral("N61"))->trigger();
    // The one new correspondent takes code 6, the next after 5. Cards that match the existing
    // entry add nothing.
    EXPECT_EQ(firmColumn(0), (QStringList{"5", "6"}));
    // Record index 1 of the firm file is the new entry.
    EXPECT_EQ(recordbytes::at<FirmRec>(folder.bytes("Baza/FirmKod.dat"), 1).Predpr.get(), QStringLiteral("ООО Другое"));
    // Adding from the cards does not move the main window to another card.
    EXPECT_EQ(find<QLineEdit>("Klu4Form1")->text(), shownKey);
}

TEST_F(DirectoryTest, NameListsAndTheLookUpTakeTheDirectoryWhenTheirWindowsFillThem)
{
    writeFirms({{5, "Морозов В.П.", "Омск", "АО \"Речной порт\""}});
    AnketaRec other = card(2);
    other.FIOAvtor.set("Яковлев");
    other.Otpravitel.set("ООО Другое");
    writeCards({card(1), other});
    openAll();
    auto* fio = find<PickListCombo>("FIOAvtor");
    // Retypes the author box from empty and returns the organisation the look-up filled.
    const auto lookedUp = [&](const char* typed) {
        fio->lineEdit()->clear();
        typeText(fio->lineEdit(), QString::fromUtf8(typed));
        return find<PickListCombo>("Otpravitel")->text();
    };
    const QStringList atStart = {"Морозов В.П."};
    const struct {
        const char* moment;
        std::function<void()> act;
        QStringList items;     // of FIOAvtor
        const char* yakovlev;  // the organisation typing "Як" fills
    } moments[] = {
        {"at start", [] {}, atStart, ""},
        // The directory grows from the cards: neither the list nor the look-up sees it yet.
        {"after adding from the cards", [&] { window->findChild<QAction*>(QStringLiteral("N61"))->trigger(); },
         atStart, ""},
        // Shown again, the directory fills its grid: the look-up finds the new entry; the list
        // changes only with a save.
        {"after the directory was shown",
         [&] {
             whileModal([](QDialog&) {});
             window->findChild<QAction*>(QStringLiteral("N63"))->trigger();
         },
         atStart, "ООО Другое"},
        {"after a save in the directory",
         [&] {
             whileModal([](QDialog& d) {
                 emit in<StringGrid>(&d, "FiKo")->mousePressed(1, 1);
                 in<QAbstractButton>(&d, "Sohran")->click();
             });
             window->findChild<QAction*>(QStringLiteral("N63"))->trigger();
         },
         {"Морозов В.П.", "Яковлев"}, "ООО Другое"},
    };
    // The moments run in order and each builds on the ones before it, so "after a save" sees the
    // additions from the cards and the earlier showing.
    for (const auto& m : moments) {
        m.act();
        EXPECT_EQ(fio->items(), m.items) << m.moment;
        EXPECT_EQ(lookedUp("Як"), QString::fromUtf8(m.yakovlev)) << m.moment;
        EXPECT_EQ(lookedUp("Мор"), QStringLiteral("АО \"Речной порт\"")) << m.moment;
    }
}
