/*
 * Tests the selection filter window filtr, opened over the main window of the print-selection
 * fixture. Its buttons select cards from the main card file (GlWib), from the archive (ArWib) or
 * by a quick rule (dxfColorButton1) into the working file FRabAnket, and the main window's working
 * page and summary then follow that file. With udRG at index 0, a main-file selection also marks
 * the cards "уд" after a question, and that write goes through atomicfile. Tests compare the card
 * files' bytes in the temporary folder before and after, and read boxes from the service doubles.
 */
#include "print_selection_fixture.h"

#include "core/storage/atomic_file.h"
#include "core/text/cp1251.h"
#include "platform/activation.h"
#include "widgets/date_picker.h"
#include "widgets/pick_list_combo.h"
#include "widgets/radio_group.h"

#include <QSpinBox>

#include "typing.h"
#include "unfinished_cut_off.h"

namespace {

class SelectionFilterTest : public PrintSelectionTest {
protected:
    // A test that sets an atomicfile fault hook would otherwise leave it in place for every later
    // test, so the destructor clears it.
    ~SelectionFilterTest() override { atomicfile::setFaultHook({}); }

    void openFilter()
    {
        // The main window is shown first; showing the filter then activates it.
        window.show();
        filtr.show();  // the opening is the activation
    }
    void clickFilter(const char* name) { control<QAbstractButton>(filtr, name)->click(); }
    // Three cards due within the default range, executors "Петров", "Сидоров", "петрова".
    void threeCards()
    {
        for (const char* executor : {"Петров", "Сидоров", "петрова"}) {
            // Card numbers follow the file's count, giving cards 1, 2 and 3, due at T + 2 and
            // registered at T - 2, inside the default range from T - 31 to the end of T + 31.
            AnketaRec card = incomingCard(UnitGlo::FAnketi.count() + 1, T + 2, T - 2);
            card.KomuPor.set(QString::fromUtf8(executor));
            UnitGlo::FAnketi.append(card);
        }
    }
};

}  // namespace

TEST_F(SelectionFilterTest, OpeningResetsOnceAndEmptiesTheWorkingFile)
{
    fill(UnitGlo::FAnketi, {1, 2});
    fill(UnitGlo::FArhAnket, {1, 2, 3, 4, 5});
    fill(UnitGlo::FRabAnket, {9});
    main.combos[QStringLiteral("Period")] = QStringList{QStringLiteral("Ежемесячно")};
    openFilter();
    // Opening empties the working file that held card 9, and the working table keeps a single row.
    EXPECT_EQ(UnitGlo::FRabAnket.count(), 0);
    EXPECT_EQ(grid("RabTab")->rowCount(), 1);  // the working table follows
    // KoSE takes 5 from the archive, which has more cards than the main file's 2.
    EXPECT_EQ(control<QSpinBox>(filtr, "KoSE")->value(), 5);  // the archive's cards too
    EXPECT_DOUBLE_EQ(control<DatePicker>(filtr, "NaDat")->value(), T - 31);
    EXPECT_DOUBLE_EQ(control<DatePicker>(filtr, "KoDat")->value(), T + 31 + 86399.0 / 86400.0);
    EXPECT_EQ(control<PickListCombo>(filtr, "Period")->items(), main.combos[QStringLiteral("Period")]);
    // Marking is off by default: udRG sits at index 1.
    EXPECT_EQ(control<RadioGroup>(filtr, "udRG")->itemIndex(), 1);

    clickFilter("ArWib");
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), (std::vector<int>{1, 2, 3, 4, 5}));
    // ArWib switches Zakl to the working page, index 1, and KRab shows the 5 cards.
    EXPECT_EQ(control<QTabWidget>("Zakl")->currentIndex(), 1);
    EXPECT_EQ(text("KRab"), "5");

    // Coming back to the filter from another window of the program keeps the selection.
    activation::focusMovedTo(&filtr);
    activation::focusMovedTo(&window);
    activation::focusMovedTo(&filtr);
    // The reset runs once per opening, so focus moving away and back does not empty the selection.
    EXPECT_EQ(UnitGlo::FRabAnket.count(), 5);
}

TEST_F(SelectionFilterTest, RemovalMarksAskWithTheNumberOfCards)
{
    threeCards();
    openFilter();
    // "ПЕТРОВ" selects "Петров" and "петрова" (cards 1 and 3) but not "Сидоров".
    control<PickListCombo>(filtr, "KomuPor")->setText(QStringLiteral("ПЕТРОВ"));
    control<RadioGroup>(filtr, "udRG")->setItemIndex(0);
    const QByteArray before = folder.bytes("Baza/Anketi.dat");

    // The first question is answered No.
    doubles.messages.answers = {MsgAnswer::No};
    clickFilter("GlWib");
    EXPECT_EQ(takeBoxes(), QStringList{"Пометка для удаления: Пометить для удаления (\"уд\") выбранные карточки "
                                       "главной картотеки: 2 шт.?"});
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), before);
    // With No the file is unchanged, yet the two cards are still selected into the working file.
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), (std::vector<int>{1, 3}));

    clickFilter("GlWib");  // answered Yes
    takeBoxes();
    const QByteArray after = folder.bytes("Baza/Anketi.dat");
    ASSERT_EQ(after.size(), before.size());
    // Every byte must stay the same except the three bytes from the Otmetka offset in cards 0 and
    // 2; i / 1176 and i % 1176 split a file position into a card index and an offset within it.
    const qsizetype mark = qsizetype(offsetof(AnketaRec, Otmetka));
    for (qsizetype i = 0; i < after.size(); ++i) {
        const qsizetype card = i / 1176, at = i % 1176;
        if (card == 1 || at < mark || at >= mark + 3) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // FAnketi.at(2) is the third card, "петрова", which sits at index 1 in the working file.
    EXPECT_EQ(UnitGlo::FAnketi.at(2).Otmetka.get(), QStringLiteral("уд"));
    EXPECT_EQ(UnitGlo::FRabAnket.at(1).Otmetka.get(), QStringLiteral("уд"));
    // The main window is told of the mark change once for the whole batch.
    EXPECT_EQ(main.markChanges, 1);
}

TEST_F(SelectionFilterTest, AFailedMarkingChangesNoCard)
{
    threeCards();
    openFilter();
    control<RadioGroup>(filtr, "udRG")->setItemIndex(0);
    const QByteArray before = folder.bytes("Baza/Anketi.dat");
    // The hook fails only the commit step of the main card file.
    atomicfile::setFaultHook([](atomicfile::Step step, const QString& path) {
        return step == atomicfile::Step::Commit && path.endsWith(QStringLiteral("Anketi.dat"));
    });
    clickFilter("GlWib");
    EXPECT_EQ(takeBoxes().size(), 2);  // the question, then the error
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), before);
    // No card changed, so main is not told of any change.
    EXPECT_EQ(main.markChanges, 0);
}

TEST_F(SelectionFilterTest, ArchiveSelectionWritesNoCardFile)
{
    threeCards();
    fill(UnitGlo::FArhAnket, {7});
    openFilter();
    control<RadioGroup>(filtr, "udRG")->setItemIndex(0);
    const QByteArray archive = folder.bytes("Baza/ArhAnket.dat");
    const QByteArray cards = folder.bytes("Baza/Anketi.dat");
    clickFilter("ArWib");
    // An archive selection asks nothing even with marking on, and it writes neither card file.
    EXPECT_TRUE(takeBoxes().isEmpty());
    EXPECT_EQ(folder.bytes("Baza/ArhAnket.dat"), archive);
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), cards);
    // The working file's bytes equal the archive's, so card 7 is copied unchanged.
    EXPECT_EQ(folder.bytes("Temp/RabAnket.dat"), archive);
}

TEST_F(SelectionFilterTest, QuickSelectionAndEmptySelections)
{
    threeCards();
    AnketaRec done = incomingCard(4, T + 2, T);
    done.Rezultat.set(QStringLiteral("Исполнено"));
    UnitGlo::FAnketi.append(done);
    openFilter();
    // The quick rule leaves out card 4, whose result is "Исполнено".
    clickFilter("dxfColorButton1");
    EXPECT_EQ(gurNsOf(UnitGlo::FRabAnket), (std::vector<int>{1, 2, 3}));

    // With the upper bound on 6 March, the cards due on 7 March fall outside.
    control<DatePicker>(filtr, "KoDat")->setDate(QDate(2024, 3, 6));
    clickFilter("dxfColorButton1");
    EXPECT_EQ(takeBoxes(), QStringList{"Нет таких карточек: Ура!!! Нет таких карточек"});
    EXPECT_EQ(UnitGlo::FRabAnket.count(), 0);
    EXPECT_EQ(grid("RabTab")->rowCount(), 1);

    control<QLineEdit>(filtr, "Gorod")->setText(QStringLiteral("Нигде"));
    clickFilter("GlWib");
    // The main-file selection uses its own wording when nothing matches.
    EXPECT_EQ(takeBoxes(), QStringList{"Нет таких карточек: Нет таких карточек. Измените условия выбора"});
}

TEST_F(SelectionFilterTest, AfterASelectionTheSummaryShowsTheHighlightedCardOfTheWorkingPage)
{
    fill(UnitGlo::FAnketi, {1, 2});
    fill(UnitGlo::FArhAnket, {7, 8});
    openFilter();
    // Pressing row 1 of the main table puts card 1 into the summary.
    press("Tabl", 0, 1);
    EXPECT_EQ(text("nUkazKart"), "1");
    clickFilter("ArWib");
    ASSERT_EQ(control<QTabWidget>("Zakl")->currentIndex(), 1);
    // After ArWib the working page is shown and its first card, 7, is summarised; Down moves the
    // summary to 8.
    EXPECT_EQ(text("nUkazKart"), "7");
    pressKey(grid("RabTab"), Qt::Key_Down);
    EXPECT_EQ(text("nUkazKart"), "8");
    click("BitBtn1");
    // BitBtn1 prints the summarised card, so the report read as cp1251 names document 8.
    EXPECT_TRUE(cp1251::decode(folder.bytes(QStringLiteral("REPORT/PolnDat.txt"))).contains(QStringLiteral("Документ 8")));

    // A new selection with the working page shown: the summary is its highlighted card.
    clickFilter("dxfColorButton1");
    ASSERT_EQ(gurNsOf(UnitGlo::FRabAnket), (std::vector<int>{1, 2}));
    // The summary equals column 4 of the working table's current row.
    EXPECT_EQ(text("nUkazKart"), grid("RabTab")->cells(4, grid("RabTab")->row()));

    // Nothing selected: no card highlighted, none in the summary, none for the commands.
    control<DatePicker>(filtr, "KoDat")->setDate(QDate(2024, 3, 5));
    clickFilter("dxfColorButton1");
    takeBoxes();
    EXPECT_EQ(text("nUkazKart"), "");
    EXPECT_EQ(text("NazwD"), "");
    click("BitBtn1");
    EXPECT_EQ(takeBoxes(), QStringList{"Карточка не выбрана: Выберите карточку в таблице"});
}

// While an unfinished command owns the card files, the filter's removal marks (before their
// question) and the print selection's removal from the archive are refused and write nothing;
// selecting into the working file, and removing from it, go on.
TEST_F(SelectionFilterTest, WhileAnUnfinishedCommandOwnsTheCardFilesTheMarksAndTheArchiveRemovalAreRefused)
{
    threeCards();
    fill(UnitGlo::FArhAnket, {7, 8});
    openFilter();
    // The value returned by unfinishedCutOff is kept in a local for the rest of the test.
    const auto standing = unfinishedCutOff();
    const QByteArray cards = folder.bytes("Baza/Anketi.dat");
    const QByteArray archive = folder.bytes("Baza/ArhAnket.dat");
    // A refusal is exactly one box that starts with the caption and the cut-off text and names the
    // file with native separators, while both card files keep their bytes.
    const auto expectRefusal = [&](const char* file) {
        const QStringList boxes = takeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Tamrex: ") + refusedByCutOff())) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(folder.path(QString::fromLatin1(file)))));
        EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), cards);
        EXPECT_EQ(folder.bytes("Baza/ArhAnket.dat"), archive);
    };
    control<RadioGroup>(filtr, "udRG")->setItemIndex(0);
    clickFilter("GlWib");
    expectRefusal("Baza/Anketi.dat");
    EXPECT_EQ(main.markChanges, 0);

    showPage(2);
    press("ArhTab", 0, 2);
    click("DelArh");
    expectRefusal("Baza/ArhAnket.dat");
    EXPECT_EQ(UnitGlo::FArhAnket.count(), 2);

    // With marking off, GlWib still selects the three cards.
    control<RadioGroup>(filtr, "udRG")->setItemIndex(1);
    clickFilter("GlWib");
    ASSERT_EQ(UnitGlo::FRabAnket.count(), 3);
    showPage(1);
    press("RabTab", 0, 2);
    click("DelRab");
    EXPECT_EQ(UnitGlo::FRabAnket.count(), 2);
    EXPECT_TRUE(takeBoxes().isEmpty());
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), cards);
}
