/*
 * Drives the outgoing search window against cards written to the test folder and checks both what
 * it finds and what it leaves behind between openings. Found cards are appended to
 * UnitGlo::FRabIsh, and the count box, the work list grid and the card shown in the outgoing
 * window follow that store. Hiding and showing the search window again keeps typed conditions,
 * while the pick lists of its boxes are copied from the card's boxes at each opening.
 */
#include "outgoing_window_fixture.h"

#include "outgoing/outgoing_search_window.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QSpinBox>

TEST_F(OutgoingWindowTest, SearchFindsAllTwiceAppendingAndKeepsItsTextsBetweenOpenings)
{
    writeCards(4);
    // A fifth card with the subject in capitals, so the lower-case search below can only find it
    // by ignoring case.
    IshodRec shouting = card(5);
    shouting.FabIsh.set("ПРОСЬБА о встрече");
    folder.write("Baza/KartIsh.dat", folder.bytes("Baza/KartIsh.dat") + recordbytes::of(shouting));
    TIshod& ishod = open();
    TIshPoisk search(ishod);
    search.show();
    // KoSE starts at the number of cards in the file, here five.
    EXPECT_EQ(search.findChild<QSpinBox*>("KoSE")->value(), 5);

    // With the values of the first opening every card is found, twice when asked twice.
    search.WsehSrazuClick();
    search.WsehSrazuClick();
    // Each click appends all five cards rather than replacing them, giving ten; the grid holds one
    // row more than the cards found.
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 10);
    EXPECT_EQ(search.findChild<QLineEdit*>("KRab")->text(), "10");
    EXPECT_EQ(text("vRab"), "10");
    EXPECT_EQ(find<StringGrid>("RabTab")->rowCount(), 11);

    search.RabZeroClick();
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 0);
    search.findChild<QLineEdit*>("Fabula")->setText(" просьба ");
    search.hide();
    search.show();  // opened again: the text stays and still holds
    EXPECT_EQ(search.findChild<QLineEdit*>("Fabula")->text(), " просьба ");
    // The search text has a space on each side and is lower case, yet exactly one card, the fifth,
    // is found, and NPosNai reports position 5.
    search.sBeginClick();
    search.sNextClick();
    ASSERT_EQ(UnitGlo::FRabIsh.count(), 1);
    EXPECT_EQ(UnitGlo::FRabIsh.at(0).Klu4, shouting.Klu4);
    EXPECT_EQ(text("Klu4Ishod"), QString::number(shouting.Klu4));
    EXPECT_EQ(search.findChild<QLineEdit*>("NPosNai")->text(), "5");
    // The last message box must carry the "Поиск окончен" caption, which is shown when the search
    // reaches the end.
    EXPECT_EQ(doubles.messages.boxes.last().caption, "Поиск окончен");

    // The card shown by the search is the one a save writes.
    find<QLineEdit>("NashIshNom")->setText("найдена");
    click("nSave");
    // The save writes over the fifth stored card, index 4, and the count staying 5 shows nothing
    // was appended.
    EXPECT_EQ(storedCard(4).NashIshNom.get(), "найдена");
    EXPECT_EQ(storedCount(), 5);

    search.findChild<QLineEdit*>("NPosNai")->setText("2");
    // Leaving with 2 in NPosNai moves the outgoing list to row 2 and shows that row's card, whose
    // GurN is 42.
    search.nWihodClick();
    EXPECT_EQ(text("GurN"), "42");
    EXPECT_EQ(find<StringGrid>("Spisok")->row(), 2);
}

TEST_F(OutgoingWindowTest, SearchBoxesOfferTheCardsExecutorsDepartmentsAndCorrespondentsAtEachOpening)
{
    writeCards(2);
    TIshod& ishod = open();
    const std::pair<const char*, const char*> boxes[] = {
        {"Ispolnitel", "FIOIspoln"}, {"IspolnOtdel", "OtdelIspoln"}, {"FIOKor", "FIOKor"}};
    for (const auto& [searchBox, cardBox] : boxes)
        find<PickListCombo>(cardBox)->setItems({QStringLiteral("Первый %1").arg(cardBox)});
    TIshPoisk search(ishod);
    search.show();
    for (const auto& [searchBox, cardBox] : boxes) {
        SCOPED_TRACE(searchBox);
        auto* box = search.findChild<PickListCombo*>(searchBox);
        EXPECT_EQ(box->items(), QStringList{QStringLiteral("Первый %1").arg(cardBox)});
        box->setText(QStringLiteral("набрано"));
        // An entry added after opening must not appear until the window is opened again.
        find<PickListCombo>(cardBox)->addEntry(QStringLiteral("Второй"));
    }
    search.hide();
    search.show();
    for (const auto& [searchBox, cardBox] : boxes) {
        SCOPED_TRACE(searchBox);
        auto* box = search.findChild<PickListCombo*>(searchBox);
        EXPECT_EQ(box->items(), find<PickListCombo>(cardBox)->items());
        EXPECT_TRUE(box->items().contains(QStringLiteral("Второй")));
        // Reopening refreshes the items from the card's boxes but keeps the text typed as a
        // condition.
        EXPECT_EQ(box->text(), QStringLiteral("набрано")) << "a typed condition stays";
    }
}
