// The employee directory as the incoming card opens it: for the executor, for who assigned the
// card, for a co-executor and for editing, and the employees added from the cards.

#include "directory_fixture.h"

#include "core/shared/unitglo_state.h"
#include "typing.h"

#include <QAction>
#include <QLineEdit>

namespace {

// Each entry is code, name, department and phone. In the directory grid, row 1 is Орлов and row 2
// is Зуева, so every mousePressed(1, 2) below picks Зуева.
const std::vector<Person> kStaff = {{1, "Орлов", "ОК", "8-473-200-10-20"}, {2, "Зуева", "Склад", "12"}};

}  // namespace

TEST_F(DirectoryTest, TheExecutorOpensTheEmployeesOnTheMatchedEntryAndTakesTheChoiceBack)
{
    writeStaff(kStaff);
    writeCards(1);
    openAll();
    // Opened for editing, the directory last showed Зуева when it was closed.
    bool insertShown = true;
    // The handler is registered before the action fires because the modal directory blocks
    // trigger() until it closes, and the handler is what closes it.
    whileModal([&](QDialog& d) {
        // Recorded while the directory is open for editing, where the insert button must be
        // hidden.
        insertShown = in<QWidget>(&d, "Vstavit")->isVisible();
        // Picking Зуева here is what the directory remembers, and the executor opening below must
        // not show it.
        emit in<StringGrid>(&d, "FiKo")->mousePressed(1, 2);
    });
    window->findChild<QAction*>(QStringLiteral("N64"))->trigger();
    EXPECT_FALSE(insertShown);
    EXPECT_EQ(UnitGlo::OtkudaVyzov, QStringLiteral("Из Настройка"));
    // Read on the directory window kept by the fixture after it closed: the editing opening does
    // not leave the insert button hidden, and the next opening depends on that when it clicks it.
    EXPECT_FALSE(in<QWidget>(sotr.get(), "Vstavit")->isHidden());

    // The card's executor, department and phone are what the directory is expected to match and
    // show.
    find<PickListCombo>("KomuPor")->setText(QStringLiteral("Орлов"));
    find<PickListCombo>("Otdel")->setText(QStringLiteral("ОК"));
    find<PhoneEdit>("TelIspoln")->setDigits(QStringLiteral("4951112233"));
    DirectoryCard shown;
    QString state;
    // The directory's state and five card controls are read first, then the card is saved, and
    // only after that is Зуева picked and inserted.
    whileModal([&](QDialog& d) {
        auto& directory = static_cast<DirectoryWindow&>(d);
        state = directory.state();
        for (const char* control : {"FIOSotr", "NazPodraz", "TelefonSotr", "DolgnSotr", "GorodSotr"})
            shown.insert(QLatin1String(control), directory.cardText(QLatin1String(control)));
        // Saving here writes to the matched entry 1, and the employee checks below show that entry
        // 1 keeps its own position and city while entry 2 is untouched.
        in<QAbstractButton>(&d, "Sohran")->click();
        emit in<StringGrid>(&d, "FiKo")->mousePressed(1, 2);
        in<QAbstractButton>(&d, "Vstavit")->click();
    });
    click("nSprSotr");
    EXPECT_EQ(UnitGlo::OtkudaVyzov, QStringLiteral("ВходКому"));
    // "Найдена" means the name and department taken from the card matched a staff entry.
    EXPECT_EQ(state, QStringLiteral("Найдена"));
    // What the card gave stays; the rest is the matched entry's, not Зуева's left over.
    EXPECT_EQ(shown, (DirectoryCard{{"FIOSotr", "Орлов"},
                                    {"NazPodraz", "ОК"},
                                    {"TelefonSotr", "4951112233"},
                                    {"DolgnSotr", "Должность 1"},
                                    {"GorodSotr", "Город 1"}}));
    EXPECT_EQ(employee(0).Dolgn.get(), QStringLiteral("Должность 1"));
    EXPECT_EQ(employee(0).Gorod.get(), QStringLiteral("Город 1"));
    EXPECT_EQ(employee(1).Dolgn.get(), QStringLiteral("Должность 2"));
    // Inserting Зуева replaces all three executor fields on the card, including the typed phone,
    // with her entry's values.
    EXPECT_EQ(find<PickListCombo>("KomuPor")->text(), QStringLiteral("Зуева"));
    EXPECT_EQ(find<PickListCombo>("Otdel")->text(), QStringLiteral("Склад"));
    EXPECT_EQ(find<PhoneEdit>("TelIspoln")->digits(), QStringLiteral("12"));
}

TEST_F(DirectoryTest, EnterInWhoAssignedOpensTheEmployeesForThatField)
{
    writeStaff(kStaff);
    writeCards(1);
    openAll();
    whileModal([&](QDialog& d) {
        emit in<StringGrid>(&d, "FiKo")->mousePressed(1, 2);
        in<QAbstractButton>(&d, "Vstavit")->click();
    });
    // Return in the who-assigned field opens the directory for that field only.
    pressKey(find<PickListCombo>("KemOtpis"), Qt::Key_Return);
    EXPECT_EQ(UnitGlo::OtkudaVyzov, QStringLiteral("ВходОтпис"));
    EXPECT_EQ(find<PickListCombo>("KemOtpis")->text(), QStringLiteral("Зуева"));
    // The executor field keeps card(1)'s value, so the choice went only to the field that opened
    // the directory.
    EXPECT_EQ(find<PickListCombo>("KomuPor")->text(), QStringLiteral("Сидорова Е.В."));
}

TEST_F(DirectoryTest, CoExecutorsPreFillTheDirectoryOnlyFromADataRow)
{
    writeStaff(kStaff);
    writeCards(1);
    openAll();
    click("nNew");  // a new card: the co-executor grid has its headings only
    auto* grid = find<StringGrid>("SoIspTab");
    // A single row means the grid holds only its headings.
    ASSERT_EQ(grid->rowCount(), 1);

    struct Opening {
        QString name, department, state;
    };
    std::vector<Opening> openings;
    // The row is captured by value so each opening picks its own row, and the handler is
    // registered before DobSoisp opens the modal directory.
    const auto openAndInsertRow = [&](int row) {
        whileModal([&, row](QDialog& d) {
            auto& directory = static_cast<DirectoryWindow&>(d);
            openings.push_back({directory.cardText("FIOSotr"), directory.cardText("NazPodraz"), directory.state()});
            emit in<StringGrid>(&d, "FiKo")->mousePressed(1, row);
            in<QAbstractButton>(&d, "Vstavit")->click();
        });
        click("DobSoisp");
    };
    // With only the heading row, nothing is highlighted, so the directory opens empty in the
    // "Новая" state, as openings[0] checks.
    openAndInsertRow(1);
    EXPECT_EQ(UnitGlo::OtkudaVyzov, QStringLiteral("ВходСоисп"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->rowCells(1), (QStringList{"Орлов", "ОК"}));

    // With a co-executor chosen, the directory opens on that employee.
    grid->setRow(1);
    openAndInsertRow(2);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->rowCells(2), (QStringList{"Зуева", "Склад"}));

    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[0].name, QString());
    EXPECT_EQ(openings[0].department, QString());
    EXPECT_EQ(openings[0].state, QStringLiteral("Новая"));
    EXPECT_EQ(openings[1].name, QStringLiteral("Орлов"));
    EXPECT_EQ(openings[1].department, QStringLiteral("ОК"));
    EXPECT_EQ(openings[1].state, QStringLiteral("Найдена"));
}

TEST_F(DirectoryTest, AddingEmployeesFromTheCardsComparesTheCutTexts)
{
    // Both the name and the department are longer than 20 characters, so the comparison works only
    // if it uses the cut texts.
    writeStaff({{1, "Константинопольский Андрей", "Производственный отдел", ""}});
    AnketaRec known = card(1);
    known.KomuPor.set(QStringLiteral("Константинопольский Андрей"));  // cut to 20 like the department
    known.Otdel.set(QStringLiteral("Производственный отдел"));
    // Cards 2 and 3 both carry card()'s executor, Сидорова Е.В. of Канцелярия, which is not in the
    // staff file.
    writeCards({known, card(2), card(3)});
    openAll();
    const auto shownKey = find<QLineEdit>("Klu4Form1")->text();
    window->findChild<QAction*>(QStringLiteral("N65"))->trigger();
    const QByteArray staff = folder.bytes("Baza/SotrKod.dat");
    // There is one existing entry plus one added: the known card matched after cutting, and the
    // duplicate executor of cards 2 and 3 is added once.
    ASSERT_EQ(recordbytes::count<SotrRec>(staff), 2);
    const SotrRec added = employee(1);
    // The new code follows the highest existing one, 1.
    EXPECT_EQ(added.Kod, 2);
    EXPECT_EQ(added.FIO.get(), QStringLiteral("Сидорова Е.В."));
    EXPECT_EQ(added.Podrazd.get(), QStringLiteral("Канцелярия"));
    EXPECT_EQ(added.Telefon.get(), QStringLiteral("4730000013"));
    // Adding employees leaves the shown card's key field unchanged.
    EXPECT_EQ(find<QLineEdit>("Klu4Form1")->text(), shownKey);
}
