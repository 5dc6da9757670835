/*
 * Drives the correspondent and employee directory windows through the fixture. The tests cover
 * choosing an entry by mouse, keys, search or activation, and saving, sorting, deleting,
 * exporting, inserting into the incoming card, and placement on screen. Each test writes record
 * files and calls openAll, then checks the window's state and card texts against the bytes left in
 * the files, so every check covers both what is shown and what is written. Global UnitGlo values
 * for the caller context and the access level choose which branch the window takes.
 */
#include "directory_fixture.h"

#include "core/shared/unitglo_state.h"
#include "typing.h"
#include "../core/bytes_read.h"
#include "core/directories/directory.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {

// Names are out of alphabetical order and Сидоров is a prefix of Сидорова, so sort, search and
// matching results tell the entries apart. Codes 1 to 5 sit at record indexes 0 to 4.
const std::vector<Person> kFive = {
    {1, "Петров", "Тверь", "ООО Лес"},  {2, "Сидоров", "Омск", "АО Порт"}, {3, "Абрамов", "Пермь", "ИП Ким"},
    {4, "Сидорова", "Уфа", "ООО Сад"},  {5, "Борисов", "Тула", "АО Мост"},
};

}  // namespace

TEST_F(DirectoryTest, SaveOverwritesOnlyTheBoundEntryAfterExportAndSort)
{
    writeFirms(kFive);
    openAll();
    rekv->show();
    auto* grid = in<StringGrid>(rekv.get(), "FiKo");
    // mousePressed takes a column and then a row, and grid rows count entries from 1, so row 4 is
    // the fourth record, Сидорова with code 4.
    emit grid->mousePressed(1, 4);  // Сидорова
    EXPECT_EQ(rekv->state(), QStringLiteral("Найдена"));
    EXPECT_EQ(rekv->cardText("FIORuk"), QStringLiteral("Сидорова"));

    // The export produces exactly one text file, recorded by the spreadsheet double.
    in<QAbstractButton>(rekv.get(), "SotrPrint")->click();
    EXPECT_EQ(doubles.spreadsheet.textFiles.size(), 1);
    // The sort rewrites the file in name order and renumbers codes by position, so Сидорова
    // becomes code 5.
    in<QAbstractButton>(rekv.get(), "SortSotr")->click();
    // Абрамов Борисов Петров Сидоров Сидорова: the card follows its entry to place 5, code 5.
    EXPECT_EQ(firmColumn(1), (QStringList{"Абрамов", "Борисов", "Петров", "Сидоров", "Сидорова"}));
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("5"));
    EXPECT_EQ(grid->row(), 5);

    rekv->setCardText("DolgnRuk", QStringLiteral("Главный инженер"));
    const QByteArray before = folder.bytes("Baza/FirmKod.dat");
    in<QAbstractButton>(rekv.get(), "Sohran")->click();
    const QByteArray after = folder.bytes("Baza/FirmKod.dat");
    ASSERT_EQ(after.size(), before.size());
    // Taking a record as 400 bytes, the first four records must be byte for byte unchanged, so
    // only the bound fifth record is written.
    EXPECT_EQ(after.left(4 * 400), before.left(4 * 400));
    const FirmRec saved = recordbytes::at<FirmRec>(after, 4);
    EXPECT_EQ(saved.FIO.get(), QStringLiteral("Сидорова"));
    EXPECT_EQ(saved.Dolgn.get(), QStringLiteral("Главный инженер"));
    EXPECT_EQ(saved.Kod, 5);
    // 40004 and the unused352 byte 4 were written for the old code 4; the save keeps them while
    // Kod becomes 5.
    EXPECT_EQ(saved.DaWrSozd, 40004);
    EXPECT_EQ(saved.unused352[5], 4);
    EXPECT_EQ(grid->cells(1, 5), QStringLiteral("Сидорова"));
}

TEST_F(DirectoryTest, AKeyboardMoveChoosesTheEntryEveryCommandTakes)
{
    // Found by the search, then moved down with the keys: the highlighted entry is the one shown,
    // inserted, saved over and deleted.
    writeFirms(kFive);
    openAll();
    rekv->show();
    in<QLineEdit>(rekv.get(), "PoiskFIO")->setText(QStringLiteral("сидор"));
    auto* grid = in<StringGrid>(rekv.get(), "FiKo");
    // The search picks the first name starting with сидор, which is Сидоров in row 2, so two Down
    // presses reach row 4.
    ASSERT_EQ(grid->row(), 2);
    pressKey(grid, Qt::Key_Down);
    pressKey(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(rekv->state(), QStringLiteral("Найдена"));
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("4"));
    EXPECT_EQ(rekv->cardText("FIORuk"), QStringLiteral("Сидорова"));
    EXPECT_EQ(rekv->cardText("NazPredp"), QStringLiteral("ООО Сад"));

    // This OtkudaVyzov value makes Vstavit fill the incoming card's author and sender boxes.
    UnitGlo::OtkudaVyzov = QStringLiteral("Из Входящих");
    in<QAbstractButton>(rekv.get(), "Vstavit")->click();
    EXPECT_EQ(find<PickListCombo>("FIOAvtor")->text(), QStringLiteral("Сидорова"));
    EXPECT_EQ(find<PickListCombo>("Otpravitel")->text(), QStringLiteral("ООО Сад"));

    const QByteArray before = folder.bytes("Baza/FirmKod.dat");
    rekv->setCardText("DolgnRuk", QStringLiteral("Технолог"));
    in<QAbstractButton>(rekv.get(), "Sohran")->click();
    const QByteArray after = folder.bytes("Baza/FirmKod.dat");
    // Only record index 3, the highlighted code 4, may differ: the bytes before it and from index
    // 4 on are compared.
    EXPECT_EQ(after.left(3 * 400), before.left(3 * 400));
    EXPECT_EQ(after.mid(4 * 400), before.mid(4 * 400));
    EXPECT_EQ(recordbytes::at<FirmRec>(after, 3).Dolgn.get(), QStringLiteral("Технолог"));

    // Up then Down lands back on row 4, so the delete below must take that entry again.
    pressKey(grid, Qt::Key_Up);
    pressKey(grid, Qt::Key_Down);
    // Z is the access level that is allowed to delete; W is refused in the deletion test.
    UnitGlo::PolzDostup = QStringLiteral("Z");
    in<QAbstractButton>(rekv.get(), "DelFirm")->click();
    EXPECT_EQ(doubles.messages.boxes.last().text,
              QStringLiteral("Удалить карточку корреспондента № 4 «Сидорова» ? Операция не обратима!!!"));
    // The four other entries remain in their original file order.
    EXPECT_EQ(firmColumn(1), (QStringList{"Петров", "Сидоров", "Абрамов", "Борисов"}));
}

TEST_F(DirectoryTest, BlankFieldsOfTheOpenersCardShowTheMatchedEntrysTexts)
{
    // A new incoming card names a known correspondent and one index; its blank fields carry
    // nothing, so saving the matched entry keeps what it stored there.
    writeFirms(kFive);
    openAll();
    click("nNew");
    // The card names Сидоров of АО Порт, which matches code 2 (record index 1); no Index was
    // written for it, so the card's index is the only source of that field.
    find<PickListCombo>("FIOAvtor")->setText(QStringLiteral("Сидоров"));
    find<PickListCombo>("Otpravitel")->setText(QStringLiteral("АО Порт"));
    find<QLineEdit>("zIndex")->setText(QStringLiteral("394000"));
    DirectoryCard shown;
    QString state;
    // The action is registered before the click because click("SprKor") blocks until the modal
    // directory closes.
    whileModal([&](QDialog& d) {
        auto& directory = static_cast<DirectoryWindow&>(d);
        state = directory.state();
        for (const char* control : {"DolgnRuk", "GorodRuk", "IndexRuk"})
            shown.insert(QLatin1String(control), directory.cardText(QLatin1String(control)));
        in<QAbstractButton>(&d, "Sohran")->click();
    });
    click("SprKor");
    EXPECT_EQ(state, QStringLiteral("Найдена"));
    // The position and city come from the matched record and the index comes from the card,
    // because the card left the other fields blank.
    EXPECT_EQ(shown, (DirectoryCard{{"DolgnRuk", "Должность 2"}, {"GorodRuk", "Омск"}, {"IndexRuk", "394000"}}));
    const FirmRec saved = recordbytes::at<FirmRec>(folder.bytes("Baza/FirmKod.dat"), 1);
    EXPECT_EQ(saved.Dolgn.get(), QStringLiteral("Должность 2"));
    EXPECT_EQ(saved.Gorod.get(), QStringLiteral("Омск"));
    EXPECT_EQ(saved.Index.get(), QStringLiteral("394000"));
}

TEST_F(DirectoryTest, ANewEntryOpenedFromACardStartsBlankButForWhatTheCardFilled)
{
    // Each directory first shows an entry of its own, then is opened from a card whose name it
    // does not hold: what the card did not fill is blank, never the last entry's; the search
    // box keeps its text.
    writeFirms(kFive);
    writeStaff({{1, "Орлов", "ОК", "14"}, {2, "Зуева", "Склад", "12"}});
    openAll();
    // The three openers are DobSoisp with nothing filled, and nSprSotr and SprKor, each filled
    // with a name that is in neither file.
    const struct {
        DirectoryWindow* directory;
        const DirectoryKind& kind;
        const char* opener;
        const char* search;
        std::function<void()> fillCard;
        DirectoryCard filled;  // the opener's texts; every other field blank
    } cases[] = {
        {sotr.get(), directorykinds::employees(), "DobSoisp", "PoiskFio", [] {}, {}},
        {sotr.get(), directorykinds::employees(), "nSprSotr", "PoiskFio",
         [this] {
             find<PickListCombo>("KomuPor")->setText(QStringLiteral("Новиков Н.Н."));
             find<PickListCombo>("Otdel")->setText(QStringLiteral("Канцелярия"));
         },
         {{"FIOSotr", "Новиков Н.Н."}, {"NazPodraz", "Канцелярия"}}},
        {rekv.get(), directorykinds::correspondents(), "SprKor", "PoiskFIO",
         [this] {
             find<PickListCombo>("FIOAvtor")->setText(QStringLiteral("Новиков Н.Н."));
             find<PickListCombo>("Otpravitel")->setText(QStringLiteral("ЗАО Новое"));
         },
         {{"FIORuk", "Новиков Н.Н."}, {"NazPredp", "ЗАО Новое"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        c.directory->show();
        // Binding row 2 first means that any of its texts leaking into the new card would show in
        // shown.
        emit in<StringGrid>(c.directory, "FiKo")->mousePressed(1, 2);
        // The search text matches nothing, which lets the test check that a later opening leaves
        // the box as it is.
        in<QLineEdit>(c.directory, c.search)->setText(QStringLiteral("не найти"));
        c.directory->hide();
        click("nNew");
        c.fillCard();
        QString state;
        DirectoryCard shown;
        QString search;
        whileModal([&](QDialog& d) {
            auto& directory = static_cast<DirectoryWindow&>(d);
            state = directory.state();
            for (const DirectoryField& f : c.kind.fields)
                shown.insert(f.control, directory.cardText(f.control));
            search = in<QLineEdit>(&d, c.search)->text();
            in<QAbstractButton>(&d, "Sohran")->click();
        });
        click(c.opener);
        EXPECT_EQ(state, QStringLiteral("Новая"));
        EXPECT_EQ(search, QStringLiteral("не найти"));
        DirectoryCard expected;
        // Every field of the kind is expected, empty unless the opener filled it.
        for (const DirectoryField& f : c.kind.fields)
            expected.insert(f.control, c.filled.value(f.control));
        EXPECT_EQ(shown, expected);
        // The entry saved from there is the card's, with nobody else's texts.
        const QByteArray all = (c.directory == sotr.get() ? folder.bytes("Baza/SotrKod.dat")
                                                           : folder.bytes("Baza/FirmKod.dat"));
        // count - 1 is the last record, the one the save appended.
        EXPECT_EQ(directory::cardAt(c.kind, all, directory::count(c.kind, all) - 1), expected);
    }
}

TEST_F(DirectoryTest, SearchFindsTheFirstNameBeginningWithTheTextInAnyCase)
{
    writeFirms(kFive);
    openAll();
    rekv->show();
    auto* search = in<QLineEdit>(rekv.get(), "PoiskFIO");
    // Matching ignores case, and Сидоров (code 2) comes before Сидорова (code 4) in the file, so
    // the shorter text finds code 2.
    search->setText(QStringLiteral("сидор"));
    EXPECT_EQ(rekv->state(), QStringLiteral("Найдена"));
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("2"));
    EXPECT_EQ(rekv->cardText("NazPredp"), QStringLiteral("АО Порт"));
    search->setText(QStringLiteral("сидорова"));
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("4"));
    search->setText(QStringLiteral("Яков"));
    EXPECT_EQ(rekv->state(), QStringLiteral("Нет в списке"));
    // With no match the card shows code -1 and its other fields are cleared.
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("-1"));
    EXPECT_TRUE(rekv->cardText("NazPredp").isEmpty());

    // A card bound to no entry is saved as a new entry, never over another one.
    rekv->setCardText("FIORuk", QStringLiteral("Яковлев"));
    in<QAbstractButton>(rekv.get(), "Sohran")->click();
    // The unbound card becomes a sixth record with code 6, the largest code plus one, and the
    // first five are left in place.
    EXPECT_EQ(firmColumn(1).size(), 6);
    EXPECT_EQ(firmColumn(0).last(), QStringLiteral("6"));
    EXPECT_EQ(firmColumn(1).mid(0, 5), (QStringList{"Петров", "Сидоров", "Абрамов", "Сидорова", "Борисов"}));
}

TEST_F(DirectoryTest, ActivationMatchesTheOpenersCardOrProposesTheNextCode)
{
    // Codes are 3, 9 and 4, and the two Сидоров entries are identical, so a match must choose
    // between them and the next code must come from the largest code, not the count.
    writeFirms({{3, "Петров", "Тверь", "ООО Лес"}, {9, "Сидоров", "Омск", "АО Порт"}, {4, "Сидоров", "Омск", "АО Порт"}});
    openAll();
    // The surrounding spaces in the name still match.
    rekv->setCardText("FIORuk", QStringLiteral(" Сидоров "));
    rekv->setCardText("NazPredp", QStringLiteral("АО Порт"));
    rekv->show();
    EXPECT_EQ(rekv->state(), QStringLiteral("Найдена"));
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("4"));  // the later of two
    auto* grid = in<StringGrid>(rekv.get(), "FiKo");
    // Row 3 is the third record, the one with code 4.
    EXPECT_EQ(grid->row(), 3);
    rekv->hide();
    // Differing only in letter case, the organisation no longer matches on activation, unlike the
    // search box.
    rekv->setCardText("NazPredp", QStringLiteral("ао порт"));
    rekv->show();
    EXPECT_EQ(rekv->state(), QStringLiteral("Новая"));
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("10"));  // the largest code + 1
    // The new entry is in no row: none stands highlighted, and a move down shows the first entry.
    EXPECT_EQ(grid->row(), 0);
    EXPECT_TRUE(grid->selectionModel()->selectedIndexes().isEmpty());
    pressKey(grid, Qt::Key_Down);
    EXPECT_EQ(rekv->state(), QStringLiteral("Найдена"));
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("3"));
    rekv->hide();
    rekv->show();

    in<QAbstractButton>(rekv.get(), "Kopiy")->click();
    EXPECT_EQ(rekv->cardText("FIORuk"), QStringLiteral("????"));
    in<QAbstractButton>(rekv.get(), "Sohran")->click();
    const FirmRec added = recordbytes::at<FirmRec>(folder.bytes("Baza/FirmKod.dat"), 3);
    EXPECT_EQ(added.Kod, 10);
    // DaWrSozd must equal this fixed moment as datevalue converts it, so a new entry is stamped
    // with the time the test's clock shows.
    EXPECT_EQ(added.DaWrSozd, datevalue::fromDateTime(at("2024-03-05T10:15:30")));
    EXPECT_EQ(rekv->state(), QStringLiteral("Найдена"));
}

TEST_F(DirectoryTest, DeletingTheSecondOfFiveAndThenEveryEntry)
{
    writeFirms(kFive);
    openAll();
    rekv->show();
    auto* grid = in<StringGrid>(rekv.get(), "FiKo");
    auto* del = in<QAbstractButton>(rekv.get(), "DelFirm");

    // Nothing is bound yet, so the click only reports that this card cannot be deleted.
    del->click();  // state "Новая"
    UnitGlo::PolzDostup = QStringLiteral("W");
    emit grid->mousePressed(1, 2);
    // W is refused with its own message, and the file keeps all five records.
    del->click();
    EXPECT_EQ(doubles.messages.boxes.size(), 2);
    EXPECT_EQ(doubles.messages.boxes[0].text, QStringLiteral("Такую карточку удалить нельзя"));
    EXPECT_EQ(doubles.messages.boxes[1].text, QStringLiteral("Это может сделать только главный администратор"));
    EXPECT_EQ(firmColumn(0).size(), 5);

    UnitGlo::PolzDostup = QStringLiteral("Z");
    // The queued No answers the first confirmation, so the file stays at five; the second click
    // deletes.
    doubles.messages.answers = {MsgAnswer::No};
    del->click();
    EXPECT_EQ(firmColumn(0).size(), 5);
    del->click();
    EXPECT_EQ(doubles.messages.boxes.last().text,
              QStringLiteral("Удалить карточку корреспондента № 2 «Сидоров» ? Операция не обратима!!!"));
    // Codes after the removed entry shift down by one, so 3, 4 and 5 become 2, 3 and 4.
    EXPECT_EQ(firmColumn(0), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(firmColumn(1), (QStringList{"Петров", "Абрамов", "Сидорова", "Борисов"}));
    // The card shows the entry now in the selected row, bound to it.
    EXPECT_EQ(rekv->cardText("FIORuk"), QStringLiteral("Абрамов"));
    EXPECT_EQ(rekv->cardText("KodF"), QStringLiteral("2"));
    // WseKor shows the number of records left.
    EXPECT_EQ(in<QLineEdit>(rekv.get(), "WseKor")->text(), QStringLiteral("4"));

    // Four more clicks remove the remaining four entries and leave an empty file.
    for (int i = 0; i < 4; ++i)
        del->click();
    EXPECT_TRUE(folder.bytes("Baza/FirmKod.dat").isEmpty());
    EXPECT_EQ(rekv->state(), QStringLiteral("Новая"));
    // With no records the grid still has two rows.
    EXPECT_EQ(grid->rowCount(), 2);
    // Saving the card left over makes a new entry with code 1.
    in<QAbstractButton>(rekv.get(), "Sohran")->click();
    EXPECT_EQ(firmColumn(0), QStringList{"1"});
}

TEST_F(DirectoryTest, WriteBackIntoTheIncomingCardByCallerContext)
{
    writeFirms(kFive);
    writeStaff({{1, "Орлов", "ОК", "8 (473) 200-10-20"}, {2, "Зуева", "Склад", "12"}});
    openAll();
    sotr->show();
    emit in<StringGrid>(sotr.get(), "FiKo")->mousePressed(1, 1);
    rekv->show();
    emit in<StringGrid>(rekv.get(), "FiKo")->mousePressed(1, 2);
    auto* soisp = find<StringGrid>("SoIspTab");
    // The co-executor table gets one blank data row after its header row.
    soisp->setRowCount(2);
    soisp->setRowCells(1, {});

    const auto insert = [](QWidget* directory, const char* context) {
        UnitGlo::OtkudaVyzov = QString::fromUtf8(context);
        in<QAbstractButton>(directory, "Vstavit")->click();
    };
    insert(rekv.get(), "Из Входящих");
    EXPECT_EQ(find<PickListCombo>("FIOAvtor")->text(), QStringLiteral("Сидоров"));
    EXPECT_EQ(find<PickListCombo>("Otpravitel")->text(), QStringLiteral("АО Порт"));
    EXPECT_EQ(find<PickListCombo>("DolgnAvt")->text(), QStringLiteral("Должность 2"));
    EXPECT_EQ(find<PickListCombo>("zGorod")->text(), QStringLiteral("Омск"));
    // nKod receives the correspondent's code.
    EXPECT_EQ(find<QLineEdit>("nKod")->text(), QStringLiteral("2"));

    insert(sotr.get(), "ВходКому");
    EXPECT_EQ(find<PickListCombo>("KomuPor")->text(), QStringLiteral("Орлов"));
    EXPECT_EQ(find<PickListCombo>("Otdel")->text(), QStringLiteral("ОК"));
    // The phone box keeps only the digits and drops the leading 8 of 8 (473) 200-10-20.
    EXPECT_EQ(find<PhoneEdit>("TelIspoln")->digits(), QStringLiteral("4732001020"));

    insert(sotr.get(), "ВходОтпис");
    EXPECT_EQ(find<PickListCombo>("KemOtpis")->text(), QStringLiteral("Орлов"));

    // The first insert fills the blank row 1 and the second adds row 2, so the table has three
    // rows.
    insert(sotr.get(), "ВходСоисп");  // the blank row takes the first co-executor
    insert(sotr.get(), "ВходСоисп");
    EXPECT_EQ(soisp->rowCount(), 3);
    EXPECT_EQ(soisp->rowCells(2), (QStringList{"Орлов", "ОК"}));

    find<PickListCombo>("KemOtpis")->setText(QStringLiteral("x"));
    // An unknown context, or an employees' context in the correspondents window, changes nothing:
    // KemOtpis keeps x.
    insert(sotr.get(), "Из Настройка");
    insert(rekv.get(), "ВходОтпис");  // the employees' context in the correspondents does nothing
    EXPECT_EQ(find<PickListCombo>("KemOtpis")->text(), QStringLiteral("x"));
}

TEST_F(DirectoryTest, EverySavePushesTheNameListIntoTheCard)
{
    // The third name is a single space, which must be left out of the pushed list.
    writeStaff({{1, "Орлов", "ОК", ""}, {2, "Орлов Иван", "ОК", ""}, {3, " ", "", ""}});
    openAll();
    sotr->show();
    emit in<StringGrid>(sotr.get(), "FiKo")->mousePressed(1, 2);
    // Saving an unchanged entry still pushes the name list to both boxes of the incoming card.
    in<QAbstractButton>(sotr.get(), "Sohran")->click();
    for (const char* box : {"KomuPor", "KemOtpis"})
        EXPECT_EQ(find<PickListCombo>(box)->items(), (QStringList{"Орлов", "Орлов Иван"})) << box;
}

TEST_F(DirectoryTest, EscapeClosesEitherDirectoryWhereverTheFocusIs)
{
    writeFirms(kFive);
    openAll();
    for (DirectoryWindow* directory : std::initializer_list<DirectoryWindow*>{rekv.get(), sotr.get()}) {
        // The grid, an edit and a button each take the focus in turn, and Escape must close the
        // window from every one of them.
        for (const char* control : {"FiKo", "KodF", "Sohran"}) {
            SCOPED_TRACE(control);
            directory->show();
            // The focus widget exists only inside the active window, so the window is made active
            // before the key is sent.
            QApplication::setActiveWindow(directory);
            in(directory, control)->setFocus();
            pressKey(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(directory->isVisible());
        }
    }
}

TEST_F(DirectoryTest, ADirectoryOpenedTheFirstTimeStandsAcrossItsOpenerAtItsTopEdge)
{
    writeFirms(kFive);
    openAll();
    const QRect area = window->screen()->availableGeometry();
    window->move(area.topLeft() + QPoint(60, 10));
    window->show();
    rekv->resize(300, 200);  // as small as it goes: narrower than the test's screen
    QRect frame;
    whileModal([&](QDialog& d) { frame = d.frameGeometry(); });
    click("SprKor");  // its top edge: 295

    const QRect opener = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // The top sits 295 below the area's top unless the frame would then pass the bottom; in that
    // case its bottom lies on the area's bottom.
    EXPECT_EQ(frame.top(), std::min(area.top() + 295, area.bottom() + 1 - frame.height()));
    // The frame is centred on the opener horizontally and clamped so it stays in the area; halving
    // an odd width explains the 1-pixel tolerance.
    const int centre = std::clamp(opener.center().x(), area.left() + frame.width() / 2,
                                  area.right() - frame.width() / 2);
    EXPECT_LE(std::abs(frame.center().x() - centre), 1) << frame.x();
}

// A save reads the one record it writes over and nothing more of the directory, however large;
// the grid shows the row as saved, and every name box (sorted or not) holds, in its order, what
// the name list rebuilt from the whole file would give it, the text typed in it kept.
TEST_F(DirectoryTest, ASaveReadsOnlyItsRecordAndHandsTheNamesARebuildWouldMake)
{
    // The list includes a space-padded duplicate, an empty name and a name that extends another.
    const QStringList surnames = {"Орлов", " Орлов ", "Волков", "", "Зайцев", "Орлова"};
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i)
        names.push_back(surnames[i % surnames.size()].toStdString() + (i % 7 ? "" : " " + std::to_string(i % 50)));
    std::vector<Person> people;
    for (int i = 0; i < int(names.size()); ++i)
        people.push_back({i + 1, names[std::size_t(i)].c_str(), "Город", "ООО"});
    writeFirms(people);
    writeStaff(people);
    openAll();

    const struct {
        DirectoryWindow* window;
        const char* file;
        const DirectoryKind& kind;
        const char* name;
        std::vector<const char*> receivers;
    } directories[] = {
        {rekv.get(), "Baza/FirmKod.dat", directorykinds::correspondents(), "FIORuk", {"FIOAvtor"}},
        {sotr.get(), "Baza/SotrKod.dat", directorykinds::employees(), "FIOSotr", {"KemOtpis", "KomuPor"}},
    };
    // Rows from 1; 0 saves a new entry. The names: one whose first entry moves later, one new, one
    // that exists only later, blank ones, a save that keeps the name, and names that a sorted box
    // orders as equal to others (letter case apart), which go in the order of their first entries.
    const struct {
        int row;
        const char* name;
    } saves[] = {
        {1, "Орлова"}, {3, "Новиков"}, {0, "Орлов"},    {2, "   "},    {4, "Волков"}, {5, "Зайцев"},
        {0, ""},       {3, " Новиков"}, {6, "Иванов"}, {1, "Орлов"},  {8, "орлов"},  {0, "ВОЛКОВ"},
        {2, "волков"}, {8, "Новиков"},
    };
    for (const auto& d : directories) {
        SCOPED_TRACE(d.name);
        // inOrder keeps the list's order, and its typed text Орлов must survive every push.
        PickListCombo inOrder;  // a box that keeps the list's order
        d.window->addNameListReceiver(&inOrder);
        inOrder.setText(QStringLiteral("Орлов"));
        d.window->show();
        QCoreApplication::processEvents();
        auto* grid = in<StringGrid>(d.window, "FiKo");
        // The file size is taken before the saves; each save may read less than a twentieth of it.
        const qint64 size = QFileInfo(folder.path(d.file)).size();
        for (const auto& s : saves) {
            SCOPED_TRACE(s.name);
            if (s.row > 0)
                emit grid->mousePressed(1, s.row);
            else
                in<QAbstractButton>(d.window, "Dob")->click();
            d.window->setCardText(QLatin1String(d.name), QString::fromUtf8(s.name));
            const double before = bytesRead();
            in<QAbstractButton>(d.window, "Sohran")->click();
            EXPECT_LT(bytesRead() - before, double(size) / 20);

            const QByteArray all = folder.bytes(d.file);
            // A save from Dob appends, so its row is the new record count.
            const int row = s.row > 0 ? s.row : directory::count(d.kind, all);
            EXPECT_EQ(grid->cells(1, row), QString::fromUtf8(s.name));
            EXPECT_EQ(grid->row(), row);
            EXPECT_EQ(d.window->cardText(QStringLiteral("KodF")), grid->cells(0, row));
            // The expected lists are rebuilt from the whole file after the save; a sorted box must
            // match the same list sorted by a sorted box's own rules.
            const QStringList rebuilt = directory::pushedNames(directory::names(d.kind, all));
            PickListCombo sorted;
            sorted.setSorted(true);
            sorted.setItems(rebuilt);
            std::vector<PickListCombo*> boxes = {in<PickListCombo>(d.window, d.name), &inOrder};
            for (const char* receiver : d.receivers)
                boxes.push_back(find<PickListCombo>(receiver));
            for (PickListCombo* box : boxes)
                EXPECT_EQ(box->items(), box->isSorted() ? sorted.items() : rebuilt) << box->objectName().toStdString();
            EXPECT_EQ(inOrder.text(), QStringLiteral("Орлов"));
        }
        d.window->hide();
    }
}
