#include "directory_fixture.h"

#include "core/shared/unitglo_state.h"
#include "foundation/directory_window.h"

#include "typing.h"

#include <QLineEdit>
#include <QTabWidget>

TEST_F(DirectoryTest, CoExecutorCommandsTakeTheHighlightedRowWhetherClickedOrReachedByKeys)
{
    writeCards(1);
    for (const char* name : {"A", "B", "C", "D"}) {
        SoispRec r{};
        r.Klu4 = card(1).Klu4;
        r.FIO.set(QString::fromUtf8(name));
        UnitGlo::FSpSoisp.openOrCreate();
        UnitGlo::FSpSoisp.append(r);
        UnitGlo::FSpSoisp.close();
    }
    openAll();
    auto* grid = find<StringGrid>("SoIspTab");
    ASSERT_EQ(grid->rowCount(), 5);
    // Click row 1, then two rows down by the keyboard: "+" and "−" both take row 3.
    grid->setRow(1);
    emit grid->mousePressed(0, 1);
    pressKey(grid, Qt::Key_Down);
    pressKey(grid, Qt::Key_Down);
    ASSERT_EQ(grid->row(), 3);
    QString preFilled;
    whileModal([&](QDialog& d) { preFilled = static_cast<DirectoryWindow&>(d).cardText("FIOSotr"); });
    click("DobSoisp");
    EXPECT_EQ(preFilled, QStringLiteral("C"));
    const auto names = [grid] {
        QStringList all;
        for (int row = 1; row < grid->rowCount(); ++row)
            all.append(grid->cells(0, row));
        return all;
    };
    click("UdalSoisp");
    EXPECT_EQ(names(), QStringList({"A", "B", "D"}));
    EXPECT_EQ(grid->row(), 3);  // the next one takes the place, highlighted
    click("UdalSoisp");
    EXPECT_EQ(names(), QStringList({"A", "B"}));
    EXPECT_EQ(grid->row(), 2);  // past the last row: the one before
    pressKey(grid, Qt::Key_Up);
    click("UdalSoisp");
    EXPECT_EQ(names(), QStringList({"B"}));

    click("nSave");
    const QByteArray stored = folder.bytes("Baza/SpSoisp.dat");
    ASSERT_EQ(stored.size(), 4 * 88);
    EXPECT_EQ(recordbytes::at<SoispRec>(stored, 0).Klu4, card(1).Klu4);
    EXPECT_EQ(recordbytes::at<SoispRec>(stored, 0).FIO.get(), QStringLiteral("B"));
    for (const int released : {1, 2, 3})
        EXPECT_EQ(recordbytes::at<SoispRec>(stored, released).Klu4, -1) << released;
}

TEST_F(DirectoryTest, SnapshotsAreAddedShownAndDeletedWithTheirIndices)
{
    writeCards(2);
    // Seven snapshots of another card come first in the history file.
    QByteArray history;
    for (int i = 0; i < 7; ++i)
        history += recordbytes::of(card(2));
    folder.write("Baza/Istor.dat", history);
    openAll();
    click("SpeedButBeg");
    auto* grid = find<StringGrid>("Istoriya");
    auto* rezolucia = find<PickListCombo>("Rezolucia");
    for (const char* text : {"r1", "r2", "r3", "r4"}) {
        rezolucia->setText(QString::fromUtf8(text));
        click("Istor1");
    }
    EXPECT_EQ(text("IstorKol"), QStringLiteral("4"));
    EXPECT_EQ(grid->cells(5, 1), QStringLiteral("7"));
    EXPECT_EQ(grid->cells(5, 4), QStringLiteral("10"));
    const AnketaRec first = recordbytes::at<AnketaRec>(folder.bytes("Baza/Istor.dat"), 7);
    EXPECT_EQ(first.DaWrSozd, card(1).DaWrSozd);
    EXPECT_EQ(first.Rezolucia.get(), QStringLiteral("r1"));

    find<QAbstractButton>("nGlRab")->click();
    ASSERT_EQ(text("vRab"), QStringLiteral("1"));
    grid->setRow(2);
    click("UdalKartIstor");
    EXPECT_EQ(text("IstorKol"), QStringLiteral("3"));
    EXPECT_EQ(grid->rowCount(), 4);
    for (int row = 1; row <= 3; ++row) {
        grid->setRow(row);
        EXPECT_EQ(rezolucia->text(), QStringList({"r1", "r3", "r4"})[row - 1]) << row;
        EXPECT_EQ(grid->cells(5, row), QString::number(6 + row)) << row;
    }
    // The history file was rebuilt through the working file, which is left empty.
    EXPECT_EQ(text("vRab"), QStringLiteral("0"));
    EXPECT_EQ(folder.bytes("Baza/Istor.dat").size(), 10 * 1176);

    UnitGlo::PolzDostup = QStringLiteral("W");
    click("UdalKartIstor");
    EXPECT_EQ(doubles.messages.boxes.last().text, QStringLiteral("Это может сделать только главный администратор"));
    EXPECT_EQ(text("IstorKol"), QStringLiteral("3"));

    // A new card takes no snapshot.
    click("nNew");
    find<QAbstractButton>("Istor1")->click();
    EXPECT_EQ(folder.bytes("Baza/Istor.dat").size(), 10 * 1176);
}

TEST_F(DirectoryTest, AKeyboardMoveInTheHistoryShowsItsSnapshotAndTheDeletionTakesThatOne)
{
    writeCards(2);
    openAll();
    click("SpeedButBeg");
    auto* grid = find<StringGrid>("Istoriya");
    auto* rezolucia = find<PickListCombo>("Rezolucia");
    for (const char* text : {"r0", "r1", "r2", "r3"}) {
        rezolucia->setText(QString::fromUtf8(text));
        click("Istor1");
    }
    const auto snapshots = [grid] {
        QStringList all;
        for (int row = 1; row < grid->rowCount(); ++row)
            if (!grid->cells(5, row).isEmpty())
                all.append(UnitGlo::FIstor.at(grid->cells(5, row).toInt()).Rezolucia.get());
        return all;
    };
    ASSERT_EQ(snapshots(), QStringList({"r0", "r1", "r2", "r3"}));

    // No snapshot on the screen: the deletion of the highlighted one leaves the card as typed.
    rezolucia->setText(QStringLiteral("typed"));
    ASSERT_EQ(grid->row(), 1);
    click("UdalKartIstor");
    EXPECT_EQ(snapshots(), QStringList({"r1", "r2", "r3"}));
    EXPECT_EQ(rezolucia->text(), QStringLiteral("typed"));

    // Each step: keys pressed in the grid, the snapshot then shown, the snapshots left after its
    // deletion. The snapshot highlighted in a deleted one's place is shown in its place.
    const struct {
        std::vector<int> keys;
        QString shown;
        QStringList left;
    } steps[] = {
        {{Qt::Key_Down}, "r2", {"r1", "r3"}},
        {{}, "r3", {"r1"}},
        {{Qt::Key_Up}, "r1", {}},
    };
    for (const auto& step : steps) {
        for (int key : step.keys)
            pressKey(grid, key);
        EXPECT_EQ(rezolucia->text(), step.shown);
        click("UdalKartIstor");
        EXPECT_EQ(snapshots(), step.left) << step.shown.toStdString();
    }
}

// The history tab lists the snapshots of the card shown at every change of it, none for a new
// card, and its removal takes only one of those; showing a snapshot is no change of card.
TEST_F(MainWindowTest, TheHistoryTabFollowsTheCardShownAndDeletesOnlyItsSnapshots)
{
    // Snapshots 0 and 2 are of card 2, snapshot 1 of card 1; card 3 has none.
    const QByteArray history = recordbytes::of(card(2)) + recordbytes::of(card(1)) + recordbytes::of(card(2));
    const struct {
        std::vector<const char*> steps;  // "row N" presses list row N, "snapshot N" history row N
        QStringList listed;              // the snapshots the tab lists, by their place in the file
        std::vector<int> left;           // the keys of the snapshots left after «Удалить»
    } cases[] = {
        {{"row 2", "nNew"}, {}, {500002, 500001, 500002}},
        {{"row 2", "nCopiy"}, {}, {500002, 500001, 500002}},
        {{"row 1", "nCopiy", "row 2", "nVstavka"}, {}, {500002, 500001, 500002}},
        {{"row 3"}, {}, {500002, 500001, 500002}},
        {{"row 2", "nNew", "nOtmena"}, {"0", "2"}, {500001, 500002}},
        {{"row 2", "SpeedButPred"}, {"1"}, {500002, 500002}},
        {{"row 1", "SpeedButNext", "snapshot 2"}, {"0", "2"}, {500002, 500001}},
    };
    for (const auto& c : cases) {
        writeCards(3);
        folder.write("Baza/Istor.dat", history);
        open();
        find<QTabWidget>("Zakl1")->setCurrentWidget(find("TabSheet3"));
        auto* grid = find<StringGrid>("Istoriya");
        std::string what;
        for (const QString step : c.steps) {
            what += step.toStdString() + "; ";
            if (step.startsWith("row "))
                find<StringGrid>("Spisok")->setRow(step.mid(4).toInt());
            else if (step.startsWith("snapshot "))
                grid->setRow(step.mid(9).toInt());
            else
                click(step.toLatin1().constData());
        }
        QStringList listed;
        for (int row = 1; row < grid->rowCount(); ++row)
            if (!grid->cells(5, row).isEmpty())
                listed.append(grid->cells(5, row));
        EXPECT_EQ(listed, c.listed) << what;
        EXPECT_EQ(text("IstorKol"), QString::number(c.listed.size())) << what;

        click("UdalKartIstor");
        const QByteArray after = folder.bytes("Baza/Istor.dat");
        std::vector<int> left;
        for (int i = 0; i < recordbytes::count<AnketaRec>(after); ++i)
            left.push_back(recordbytes::at<AnketaRec>(after, i).Klu4);
        EXPECT_EQ(left, c.left) << what;
        EXPECT_TRUE(doubles.messages.boxes.isEmpty()) << what;
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}
