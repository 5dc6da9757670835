/*
 * Tests of how the main window stores cards: saving a card shown or new, journal numbers, refused
 * dates, copy and paste, cancel, insertion after a card, removal marks, and saves after other
 * windows have read or rebuilt the card file. The card file is read back as slices of 1176 bytes
 * per card and the co-executor file as 88 bytes per record, and the stamps are expected at
 * 2024-03-05 10:15:30. Other tests cover failing writes: a full disk, a fault hook on the working
 * copy, and a cut-off that holds the card file for an unfinished command, during which no card
 * command writes.
 */
#include "main_window_fixture.h"

#include "core/shared/unitglo_dates.h"
#include "core/storage/file_io.h"
#include "core/storage/rebuild.h"
#include "core/records/soisp_rec.h"
#include "widgets/date_picker.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>

#include <cstring>

#include "../core/full_disk.h"
#include "typing.h"
#include "unfinished_cut_off.h"

TEST_F(MainWindowTest, SavingAShownCardWithoutEditsChangesOnlyItsStamps)
{
    // Bytes no control reproduces: filler, unused bytes and text tails, dates with times of day
    // (an empty one too), a control state outside the items, a telephone with a blank in it.
    AnketaRec c = card(2);
    // Works on the raw bytes so that values no control can produce are put into the card the
    // window will load.
    QByteArray bytes = recordbytes::of(c);
    // The bytes at these offsets are set to 0xA5; per the comment above they are filler, unused
    // bytes and text tails, so any save that rebuilds the record from the controls alone would
    // lose them.
    for (int offset : {29, 30, 31, 497, 503, 554, 723, 829, 861, 893, 967, 1119, 1135, 1168, 1175})
        bytes[offset] = char(0xA5);
    bytes[offsetof(AnketaRec, WidDok) + 1 + 6] = 'z';  // after the text "Письмо"
    c = recordbytes::at<AnketaRec>(bytes, 0);
    // Dates are day numbers whose fraction is the time of day; the window shows dates only, so a
    // save that rewrote them from the controls would drop these fractions.
    c.NeNashaIshDat = day(2024, 2, 20) + 0.123456789;
    c.KogdaIspolneno = NulDate + 0.7;
    c.DeloDat = day(2024, 1, 15) + 0.3333333333;
    c.KontrolDate = day(2024, 3, 10) + 0.6123456;
    c.Kontrol = 7;
    c.Telefon.set("495 1234567");
    writeCards({card(1), c, card(3)});
    // Open shows the last card, so Beg and then Next bring up card 2, the one with the planted
    // bytes.
    open();
    click("SpeedButBeg");
    click("SpeedButNext");
    const QByteArray before = folder.bytes("Baza/Anketi.dat");
    click("nSave");
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
    const QByteArray after = folder.bytes("Baza/Anketi.dat");
    ASSERT_EQ(after.size(), before.size());
    // Card 2 may differ only in its stamps, and cards 1 and 3 not in a single byte.
    EXPECT_EQ(withoutStamps(after.mid(1176, 1176)), withoutStamps(before.mid(1176, 1176)));
    EXPECT_EQ(after.left(1176), before.left(1176));
    EXPECT_EQ(after.mid(2352), before.mid(2352));
    EXPECT_EQ(storedCard(1).AdminFIO.get(), "Администратор");
    EXPECT_DOUBLE_EQ(storedCard(1).DWKorr, datevalue::fromDateTime(at("2024-03-05T10:15:30")));

    // Saved again, it still keeps its bytes; an edit changes only its own field.
    find<PickListCombo>("Rezolucia")->setText("Исполнить");
    click("nSave");
    // The expected card is the stored one with only the resolution changed, so every planted byte
    // has to survive this second save as well.
    AnketaRec expected = recordbytes::at<AnketaRec>(after, 1);
    expected.Rezolucia.set("Исполнить");
    EXPECT_EQ(withoutStamps(cardBytes(1)), withoutStamps(recordbytes::of(expected)));
    EXPECT_EQ(find<StringGrid>("Spisok")->cells(0, 2), "В работе");
}

TEST_F(MainWindowTest, NewCardIsAppendedWithTheNextJournalNumber)
{
    AnketaRec last = card(1);
    last.GurN = 41;
    // The journal numbers are 109 and then 41; the new card gets 42, one past the last card's
    // number, not past the highest.
    writeCards({card(9), last});  // journal numbers 109, 41
    TForm1& w = open();
    click("nNew");
    EXPECT_EQ(UnitGlo::Regim, "New");
    EXPECT_EQ(text("GurN"), "42");
    EXPECT_EQ(text("KontrolDateN"), "__.__.____");
    EXPECT_TRUE(find("nNew")->isHidden());
    EXPECT_FALSE(find("nOtmena")->isHidden());
    EXPECT_FALSE(w.printMenu()->isEnabled());
    const QString key = text("Klu4Form1");
    find<QLineEdit>("NashWxodNom")->setText("7-вх");

    click("nSave");
    ASSERT_EQ(storedCount(), 3);
    const AnketaRec saved = storedCard(2);
    EXPECT_EQ(saved.GurN, 42);
    EXPECT_EQ(QString::number(saved.Klu4), key);
    EXPECT_EQ(saved.NashWxodNom.get(), "7-вх");
    // A blank control date is stored as NulDate at 08:00, that is NulDate plus 8/24 of a day.
    EXPECT_DOUBLE_EQ(saved.KontrolDate, NulDate + 8.0 / 24);  // no control date: NulDate at 08:00
    EXPECT_EQ(saved.KogdaIspolneno, NulDate);
    EXPECT_EQ(saved.Kontrol, -1);
    EXPECT_EQ(saved.Listov, 1);
    EXPECT_EQ(saved.Marker.get(), "$00FFDDFF");
    EXPECT_DOUBLE_EQ(saved.DaWrSozd, datevalue::fromDateTime(at("2024-03-05T10:15:30")));
    EXPECT_EQ(saved.AdminFIO.get(), "Администратор");
    // The card shows the moments it was stored with, time of day included.
    EXPECT_EQ(text("DWKorr"), UnitGlo::DataWremya(saved.DWKorr));
    EXPECT_EQ(text("DaWrSozd"), UnitGlo::DataWremya(saved.DaWrSozd));
    // The shown stamp holds 14 characters: date and time of day, not the date alone.
    EXPECT_EQ(text("DWKorr").size(), 14);
    EXPECT_EQ(UnitGlo::Regim, "Korr");
    EXPECT_EQ(w.position(), 2);
    auto* spisok = find<StringGrid>("Spisok");
    // Four rows: the header and three cards. The new card is in row 3 and position 2, and its
    // blank control date shows in the list's short mask.
    EXPECT_EQ(spisok->rowCount(), 4);
    EXPECT_EQ(spisok->row(), 3);
    EXPECT_EQ(spisok->cells(2, 3), "42");
    EXPECT_EQ(spisok->cells(6, 3), "__.__.__");
    EXPECT_FALSE(find("nNew")->isHidden());
    EXPECT_TRUE(w.printMenu()->isEnabled());
    // The control picker now agrees with the blank masked edit: no deadline, no reserve.
    EXPECT_EQ(find<DatePicker>("KontrolDate")->date(), datevalue::toDate(NulDate));
    EXPECT_EQ(text("Zapas"), "");

    // Saved again it is overwritten, not appended a second time.
    click("nSave");
    EXPECT_EQ(storedCount(), 3);
}

TEST_F(MainWindowTest, FirstCardOfAnEmptyFileGetsNumberOneAndBringsTheButtonsBack)
{
    folder.write("Baza/Anketi.dat", {});
    // Sets the access to "W" before the window opens; with the file empty the window starts on a
    // blank card to fill.
    UnitGlo::PolzDostup = "W";
    TForm1& w = open();
    click("nSave");
    ASSERT_EQ(storedCount(), 1);
    // With no card before it the first card gets journal number 1.
    EXPECT_EQ(storedCard(0).GurN, 1);
    EXPECT_EQ(find<StringGrid>("Spisok")->rowCount(), 2);
    EXPECT_EQ(find<StringGrid>("Spisok")->row(), 1);
    EXPECT_FALSE(find("nNew")->isHidden());
    EXPECT_FALSE(find("nOtmena")->isHidden());
    EXPECT_FALSE(w.printMenu()->isEnabled());
}

TEST_F(MainWindowTest, TheFirstCardOfAnEmptyFileIsMadeByTheUserWhoSignedIn)
{
    // The window is made before the sign-in, under the first user's name, and shown after it.
    folder.write("Baza/Anketi.dat", {});
    // Name set only after the window exists but before it is shown; the author field must take the
    // name current when the window is shown, not when it was made.
    TForm1& w = open();
    UnitGlo::PolzFIO = QStringLiteral("Пользователь 1");
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(text("AdminFIO"), "Пользователь 1");
    click("nSave");
    ASSERT_EQ(storedCount(), 1);
    EXPECT_EQ(storedCard(0).AdminFIO.get(), "Пользователь 1");
}

TEST_F(MainWindowTest, OurIncomingDateBeforeTheirsIsRefused)
{
    writeCards(2);
    open();
    const QByteArray before = folder.bytes("Baza/Anketi.dat");
    // The card's outgoing date is 20.02.2024, so the 19th is one day early.
    find<DatePicker>("NashaWxodDat")->setDate(QDate(2024, 2, 19));  // theirs: 20.02.2024
    click("nSave");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Наша входящая дата раньше исходящей даты корреспондента. Запоминать не буду, пока не исправите");
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Наша входящая < ихней исходящей!");
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Exclamation);
    // Neither the card file nor the co-executor file is written, and the mode stays Korr.
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), before);
    EXPECT_EQ(folder.bytes("Baza/SpSoisp.dat"), QByteArray());
    EXPECT_EQ(UnitGlo::Regim, "Korr");

    // The same date as theirs is allowed and saves without another message.
    find<DatePicker>("NashaWxodDat")->setDate(QDate(2024, 2, 20));
    click("nSave");
    EXPECT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(storedCard(1).NashaWxodDat, day(2024, 2, 20));
}

TEST_F(MainWindowTest, ATextThatIsNoDateEndsTheSaveBeforeAnythingIsStored)
{
    writeCards(2);
    open();
    const QByteArray before = folder.bytes("Baza/Anketi.dat");
    // The 31st of February is no date; the save stops with an error before any file is written.
    find<QLineEdit>("DeloDatN")->setText("31.02.2024");
    click("nSave");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Error);
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), before);
    EXPECT_TRUE(folder.bytes("Baza/SpSoisp.dat").isEmpty());
}

TEST_F(MainWindowTest, CopyAndPasteMakeNewCardsUnderNewKeys)
{
    writeCards(3);
    SoispRec soisp{};
    soisp.Klu4 = 500003;
    soisp.FIO.set("Акимов");
    folder.write("Baza/SpSoisp.dat", recordbytes::of(soisp) + recordbytes::of(soisp));
    open();
    const QByteArray original = folder.bytes("Baza/Anketi.dat");
    // Another window's scan left another card in the current-card buffer: the copy still takes
    // the card shown.
    UnitGlo::TekAnketa = card(1);
    click("nCopiy");
    EXPECT_EQ(text("ZapGurN"), "103");
    EXPECT_TRUE(find("nVstavka")->isEnabled());
    EXPECT_EQ(UnitGlo::Regim, "New");
    const QString copyKey = text("Klu4Form1");
    EXPECT_NE(copyKey, "500003");

    click("nSave");
    ASSERT_EQ(storedCount(), 4);
    // The first three cards are untouched and the copy is appended as the fourth, under a new key.
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat").left(3 * 1176), original);
    AnketaRec copy = storedCard(3);
    EXPECT_EQ(copy.GurN, 103);
    EXPECT_EQ(QString::number(copy.Klu4), copyKey);
    EXPECT_EQ(copy.NazwDok.get(), "Документ 3");
    const QByteArray coExecutors = folder.bytes("Baza/SpSoisp.dat");
    // Four records of 88 bytes: the two of card 3 stay first, and the last carries the key of the
    // copy.
    ASSERT_EQ(coExecutors.size(), 4 * 88);
    EXPECT_EQ(recordbytes::at<SoispRec>(coExecutors, 0).Klu4, 500003);
    EXPECT_EQ(recordbytes::at<SoispRec>(coExecutors, 3).Klu4, copy.Klu4);

    click("nNew");
    EXPECT_EQ(text("GurN"), "104");
    // The paste fills the fields from the copy but keeps the new blank's journal number 104 and
    // its own new key.
    click("nVstavka");
    EXPECT_EQ(text("GurN"), "104");
    EXPECT_EQ(find<PickListCombo>("NazwDok")->text(), "Документ 3");
    const QString pasteKey = text("Klu4Form1");
    EXPECT_NE(pasteKey, "500003");
    EXPECT_NE(pasteKey, copyKey);
    click("nSave");
    ASSERT_EQ(storedCount(), 5);
    const AnketaRec pasted = storedCard(4);
    EXPECT_EQ(pasted.GurN, 104);
    EXPECT_EQ(QString::number(pasted.Klu4), pasteKey);
    // The pasted card gets the same marker as a new card, "$00FFDDFF".
    EXPECT_EQ(pasted.Marker.get(), "$00FFDDFF");
    EXPECT_EQ(pasted.NazwDok.get(), "Документ 3");
}

TEST_F(MainWindowTest, CancelShowsTheStoredCardAgain)
{
    writeCards(3);
    open();
    click("SpeedButBeg");
    click("nCopiy");
    find<QLineEdit>("NashWxodNom")->setText("правка");
    // Cancel drops the copy's edits and reloads card 1 from the file: number, key and Korr mode
    // come back, and nothing is stored.
    click("nOtmena");
    EXPECT_EQ(UnitGlo::Regim, "Korr");
    EXPECT_EQ(text("NashWxodNom"), "1-вх");
    EXPECT_EQ(text("Klu4Form1"), "500001");
    EXPECT_EQ(storedCount(), 3);
}

TEST_F(MainWindowTest, InsertionAfterTheThirdOfFiveCards)
{
    writeCards(5);
    TForm1& w = open();
    click("SpeedButBeg");
    click("SpeedButNext");
    // Beg and two Nexts put the window on the third card, index 2.
    click("SpeedButNext");
    const QByteArray before = folder.bytes("Baza/Anketi.dat");
    click("nWstavit");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Вставить карточку после карточки 3?");
    EXPECT_EQ(doubles.messages.boxes[0].caption, "После карточки 3");
    EXPECT_EQ(doubles.messages.boxes[0].buttons, MsgButtons::YesNo);

    const QByteArray after = folder.bytes("Baza/Anketi.dat");
    // The file grows by one slot: the first three cards stay, and the last two move up by 1176
    // bytes.
    ASSERT_EQ(after.size(), 6 * 1176);
    EXPECT_EQ(after.left(3 * 1176), before.left(3 * 1176));
    EXPECT_EQ(after.mid(4 * 1176), before.mid(3 * 1176));
    const AnketaRec inserted = storedCard(3);
    const double today = day(2024, 3, 5);
    // The inserted card takes the journal number of the card it follows, 103. Its dates are set
    // around today: control at today + 10 days at 08:00, execution and our outgoing date at today
    // + 10, file date today.
    EXPECT_EQ(inserted.GurN, 103);
    EXPECT_DOUBLE_EQ(inserted.KontrolDate, today + 10 + 8.0 / 24);
    EXPECT_EQ(inserted.KogdaIspolneno, today + 10);
    EXPECT_EQ(inserted.NasheIshData, today + 10);
    EXPECT_EQ(inserted.DeloDat, today);
    EXPECT_EQ(inserted.SoIsp.length, 0);
    EXPECT_EQ(inserted.Kontrol, -1);
    EXPECT_DOUBLE_EQ(inserted.DaWrSozd, datevalue::fromDateTime(at("2024-03-05T10:15:30")));
    // After the insertion the working copy holds the same bytes as the card file.
    EXPECT_EQ(folder.bytes("Temp/RabAnket.dat"), after);

    EXPECT_EQ(UnitGlo::Regim, "Korr");
    EXPECT_EQ(w.position(), 3);
    EXPECT_EQ(text("Klu4Form1"), QString::number(inserted.Klu4));
    auto* spisok = find<StringGrid>("Spisok");
    EXPECT_EQ(spisok->rowCount(), 7);
    EXPECT_EQ(spisok->row(), 4);
    // Seven rows for six cards and the header; the new card is in row 4, and the last row's first
    // column reads 6.
    EXPECT_EQ(spisok->cells(1, 6), "6");

    // A save right after overwrites the inserted card, not the third.
    find<QLineEdit>("NashWxodNom")->setText("вставлена");
    click("nSave");
    EXPECT_EQ(storedCount(), 6);
    EXPECT_EQ(storedCard(3).NashWxodNom.get(), "вставлена");
    // The third card, index 2, keeps its bytes through the save.
    EXPECT_EQ(cardBytes(2), before.mid(2 * 1176, 1176));
}

TEST_F(MainWindowTest, InsertionIsRefusedAtTheEndAndWhenNotConfirmed)
{
    writeCards(3);
    open();
    const QByteArray before = folder.bytes("Baza/Anketi.dat");
    // Open shows the last card, where insertion is refused with a hint instead of a question.
    click("nWstavit");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Вы находитесь в конце таблицы. Воспользуйтесь кнопками Новый чистый бланк и Запомнить");
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Вы находитесь в конце таблицы");
    click("SpeedButBeg");
    // Answering No leaves the file as it was; only two boxes are shown, and the window stays on
    // the first card.
    doubles.messages.answers = {MsgAnswer::No};
    click("nWstavit");
    EXPECT_EQ(doubles.messages.boxes.size(), 2);
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), before);
    EXPECT_EQ(text("GurN"), "101");
}

TEST_F(MainWindowTest, RemovalMarkTogglesInTheListTheEditAndTheFile)
{
    writeCards(3);
    open();
    const QByteArray before = folder.bytes("Baza/Anketi.dat");
    auto* spisok = find<StringGrid>("Spisok");
    // Open shows the last card, index 2; each double click toggles its mark "уд" in the file, the
    // list and the field.
    doubleClick(find("Otmetka"));
    EXPECT_EQ(storedCard(2).Otmetka.get(), "уд");
    EXPECT_EQ(spisok->cells(9, 3), "уд");
    EXPECT_EQ(text("Otmetka"), "уд");
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat").left(2 * 1176), before.left(2 * 1176));
    doubleClick(find("Otmetka"));
    EXPECT_EQ(storedCard(2).Otmetka.get(), "");
    EXPECT_EQ(spisok->cells(9, 3), "");
    EXPECT_EQ(text("Otmetka"), "");
    // Only the mark's field was written: the card keeps every other byte.
    QByteArray unmarked = folder.bytes("Baza/Anketi.dat");
    // Copies the mark's bytes from before back into the file; if the whole file then equals what
    // it was, no other byte was written.
    std::memcpy(unmarked.data() + 2 * 1176 + offsetof(AnketaRec, Otmetka),
                before.constData() + 2 * 1176 + offsetof(AnketaRec, Otmetka), sizeof(AnketaRec::Otmetka));
    EXPECT_EQ(unmarked, before);

    // Clearing every mark; the card shown keeps no mark to be saved back.
    doubleClick(find("Otmetka"));
    click("SpeedButBeg");
    doubleClick(find("Otmetka"));
    // The last card was marked again and the first marked too; the menu item clears every mark.
    find<QMenu>("N3")->findChild<QAction*>("N46")->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(storedCard(i).Otmetka.get(), "") << i;
        EXPECT_EQ(spisok->cells(9, i + 1), "") << i;
    }
    EXPECT_EQ(text("Otmetka"), "");
    // The field shows no mark, so saving the card shown does not put one back.
    click("nSave");
    EXPECT_EQ(storedCard(0).Otmetka.get(), "");
}

TEST_F(MainWindowTest, ClearingMarksOfAnEmptyFileChangesNothing)
{
    folder.write("Baza/Anketi.dat", {});
    open();
    // With no cards the clearing writes nothing and shows no message.
    find<QMenu>("N3")->findChild<QAction*>("N46")->trigger();
    EXPECT_TRUE(folder.bytes("Baza/Anketi.dat").isEmpty());
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

TEST_F(MainWindowTest, SaveAfterOtherWindowsReadAndRebuiltStillHitsTheShownCard)
{
    writeCards(5);
    open();
    click("SpeedButBeg");
    click("SpeedButNext");  // card 2, key 500002
    // Another window scans the card file through the shared buffer, then removes card 1.
    UnitGlo::TekAnketa = UnitGlo::FAnketi.at(4);
    // Removing index 0 moves key 500002 from index 1 to index 0.
    EXPECT_EQ(rebuild::remove(UnitGlo::FAnketi, [](int i, const AnketaRec&) { return i != 0; }, UnitGlo::FRabAnket).warning, QString());
    const QByteArray before = folder.bytes("Baza/Anketi.dat");

    find<PickListCombo>("Rezolucia")->setText("после перестройки");
    click("nSave");
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
    ASSERT_EQ(storedCount(), 4);
    // The save finds the card by its key at index 0 and writes only it: every byte after the first
    // slot stays.
    EXPECT_EQ(storedCard(0).Klu4, 500002);
    EXPECT_EQ(storedCard(0).Rezolucia.get(), "после перестройки");
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat").mid(1176), before.mid(1176));
    EXPECT_EQ(window->position(), 0);

    // Once the card is gone, nothing is written over another card.
    EXPECT_EQ(rebuild::remove(UnitGlo::FAnketi, [](int i, const AnketaRec&) { return i != 0; }, UnitGlo::FRabAnket).warning, QString());
    const QByteArray remaining = folder.bytes("Baza/Anketi.dat");
    click("nSave");
    doubleClick(find("Otmetka"));
    click("nCopiy");
    // Save, mark and copy each show a box, the first "Карточка не найдена", and none writes over
    // the card now at index 0.
    ASSERT_EQ(doubles.messages.boxes.size(), 3);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Карточка не найдена");
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), remaining);
}

// Counts the palette changes a widget is sent.
struct PaletteChanges : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::PaletteChange;
        return false;
    }
};

TEST_F(MainWindowTest, ASaveLeavesAloneWhatItDoesNotChangeOnTheScreen)
{
    writeCards(2);
    // The clock is set to 10:00 on 5 March; this test's checks do not depend on the stored stamps.
    clock.set(at("2024-03-05T10:00:00"));
    open();
    click("SpeedButBeg");
    PaletteChanges reserve;
    find("ZapOkno")->installEventFilter(&reserve);
    int historyRefills = 0;
    QObject::connect(find<StringGrid>("Istoriya")->model(), &QAbstractItemModel::modelReset, [&] { ++historyRefills; });
    auto* deloDat = find<QLineEdit>("DeloDatN");
    // The cursor position is placed so that the test can see whether the save rewrote the edit.
    deloDat->setCursorPosition(3);

    find<PickListCombo>("Rezolucia")->setText("Исполнить");
    click("nSave");
    EXPECT_EQ(storedCard(0).Rezolucia.get(), "Исполнить");
    // A change of resolution leaves the reserve group's palette, the history grid's model and the
    // date edit's cursor and text alone.
    EXPECT_EQ(reserve.count, 0);
    EXPECT_EQ(historyRefills, 0);
    EXPECT_EQ(deloDat->cursorPosition(), 3);
    EXPECT_EQ(text("DeloDatN"), "15.01.2024");

    // What the save does change is shown: the reserve of a card now done.
    find<PickListCombo>("Rezultat")->setText("Исполнено");
    // Marking the card done changes its reserve, so the group is repainted, cyan here.
    click("nSave");
    EXPECT_GT(reserve.count, 0);
    EXPECT_EQ(find<QGroupBox>("ZapOkno")->palette().color(QPalette::Window), QColor(Qt::cyan));
}

TEST_F(MainWindowTest, ANewCardWithAKeyAlreadyInTheFileIsNotAppended)
{
    writeCards(2);
    open();
    click("nNew");
    // 500001 is the key of the first card in the file, so the new card is refused and the file
    // keeps two cards.
    find<QLineEdit>("Klu4Form1")->setText("500001");
    click("nSave");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Карточка не записана");
    EXPECT_EQ(storedCount(), 2);
}

TEST_F(MainWindowTest, ARefusedSaveMovesNoDatePicker)
{
    // Two ways for a save to be refused: a new card with a key already in the file, and a card
    // shown that another window has removed.
    for (const bool cardGone : {false, true}) {
        SCOPED_TRACE(cardGone);
        writeCards(2);
        open();
        if (cardGone) {
            // Another window removes the card shown (the last one).
            EXPECT_TRUE(rebuild::remove(UnitGlo::FAnketi, [](int i, const AnketaRec&) { return i != 1; }, UnitGlo::FRabAnket).warning.isEmpty());
        } else {
            click("nNew");
            find<QLineEdit>("Klu4Form1")->setText("500001");
        }
        const char* names[] = {"KontrolDate", "KogdaIspolneno", "NasheIshData", "DeloDat"};
        std::vector<QDate> before;
        for (const char* name : names)
            before.push_back(find<DatePicker>(name)->date());
        // All four masked edits get a date the pickers do not show, so a picker that moved would
        // show up in the checks below.
        for (const char* masked : {"KontrolDateN", "KogdaIspolnenoN", "NasheIshDataN", "DeloDatN"})
            find<QLineEdit>(masked)->setText("20.03.2030");
        doubles.messages.boxes.clear();
        click("nSave");
        ASSERT_EQ(doubles.messages.boxes.size(), 1);
        for (std::size_t k = 0; k < std::size(names); ++k)
            EXPECT_EQ(find<DatePicker>(names[k])->date(), before[k]) << names[k];
    }
}

TEST_F(MainWindowTest, ASaveOnAFullDiskStoresNothingAndTheNextSaveStoresTheCardInItsPlace)
{
    FullDisk disk;
    // Skipped where no full disk can be set up.
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << disk.unavailable().toStdString();
    QByteArray six;
    for (int i = 1; i <= 6; ++i)
        six += recordbytes::of(card(i));
    disk.folder().write("Baza/Anketi.dat", six);
    open();
    click("nNew");
    find<QLineEdit>("NashWxodNom")->setText("7-вх");
    // No free block is left, so the append of the new card cannot be written.
    disk.leaveFreeBlocks(0);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        click("nSave");
        ASSERT_EQ(doubles.messages.boxes.size(), attempt);
        const QString shown = doubles.messages.boxes.back().text;
        EXPECT_EQ(doubles.messages.boxes.back().icon, MsgIcon::Error);
        // The disk-full text appears once in a message, the file keeps its six cards, and the
        // window stays a blank in New mode, ready for a second attempt.
        EXPECT_EQ(shown.count("нет места на диске"), 1) << shown.toStdString();
        EXPECT_EQ(disk.folder().bytes("Baza/Anketi.dat"), six);
        EXPECT_EQ(UnitGlo::Regim, "New");
        EXPECT_TRUE(find("nNew")->isHidden());  // the window stays a blank being filled
    }

    // With two blocks free the same save succeeds and shows no message; the card goes into the
    // seventh slot with journal number 107.
    disk.leaveFreeBlocks(2);
    click("nSave");
    EXPECT_EQ(doubles.messages.boxes.size(), 2);
    const QByteArray after = disk.folder().bytes("Baza/Anketi.dat");
    ASSERT_EQ(after.size(), 7 * 1176);
    EXPECT_EQ(after.left(6 * 1176), six);
    EXPECT_EQ(recordbytes::at<AnketaRec>(after, 6).NashWxodNom.get(), "7-вх");
    EXPECT_EQ(recordbytes::at<AnketaRec>(after, 6).GurN, 107);
    EXPECT_EQ(UnitGlo::Regim, "Korr");
}

TEST_F(MainWindowTest, AnInsertionWhoseWorkingCopyFailsIsDoneAndSaysSoApart)
{
    writeCards(5);
    open();
    click("SpeedButBeg");
    const QString working = UnitGlo::FRabAnket.path();
    // Only writes to the working copy fail, with ENOSPC; writes to the card file go through.
    fileio::setFaultHook([working](fileio::Op op, const QString& path) -> std::optional<fileio::Fault> {
        if (op == fileio::Op::Write && path == working)
            return fileio::Fault{40, ENOSPC};
        return std::nullopt;
    });
    click("nWstavit");
    // The hook is cleared right after the insertion so that the checks below read the files
    // without faults.
    fileio::setFaultHook({});

    ASSERT_EQ(doubles.messages.boxes.size(), 2);  // the question, then the warning
    EXPECT_EQ(doubles.messages.boxes[1].caption, "Карточка вставлена");
    // The warning names the working copy and says once that the disk is full.
    EXPECT_TRUE(doubles.messages.boxes[1].text.contains(working));
    EXPECT_EQ(doubles.messages.boxes[1].text.count("нет места на диске"), 1);
    EXPECT_EQ(storedCount(), 6);
    // Inserted after the first card, the new card is at index 1 with that card's journal number,
    // 101, and key 500002 moves to index 2.
    EXPECT_EQ(storedCard(1).GurN, 101);  // the new card, under the number of the card it follows
    EXPECT_EQ(storedCard(2).Klu4, 500002);
    EXPECT_TRUE(folder.bytes("Temp/RabAnket.dat").isEmpty());
    EXPECT_EQ(find<StringGrid>("Spisok")->rowCount(), 7);
    EXPECT_EQ(UnitGlo::Regim, "Korr");
    EXPECT_EQ(text("Klu4Form1"), QString::number(storedCard(1).Klu4));
}

// While an unfinished command owns the card file, a save writes neither the card nor its
// co-executors, and the card stays on the screen as typed; so do the other commands on a card.
TEST_F(MainWindowTest, WhileAnUnfinishedCommandOwnsTheCardFileNoCardCommandWritesAndTheCardStays)
{
    writeCards(3);
    open();
    // The cut-off holds the card file for as long as standing lives, to the end of the test.
    const auto standing = unfinishedCutOff();
    click("nNew");
    find<QLineEdit>("NashWxodNom")->setText("7-вх");
    auto* coExecutors = find<StringGrid>("SoIspTab");
    coExecutors->setRowCount(2);
    coExecutors->setRowCells(1, {"Акимов А.А.", "Канцелярия"});
    // The new card's save is refused; its number and its co-executor row stay as typed, and the
    // window stays in New mode.
    expectRefused([&] { click("nSave"); }, refusedByCutOff());
    EXPECT_EQ(UnitGlo::Regim, "New");
    EXPECT_EQ(text("NashWxodNom"), "7-вх");
    EXPECT_EQ(coExecutors->rowCells(1), (QStringList{"Акимов А.А.", "Канцелярия"}));
    EXPECT_TRUE(find("nNew")->isHidden());

    // The card shown, edited: its save, an insertion after it, its mark, the clearing of every mark.
    click("nOtmena");
    find<QLineEdit>("NashWxodNom")->setText("3-вх исправлен");
    const std::function<void()> commands[] = {
        [&] { click("nSave"); },
        [&] { click("nWstavit"); },
        [&] { doubleClick(find("Otmetka")); },
        [&] { find<QMenu>("N3")->findChild<QAction*>("N46")->trigger(); },
    };
    // Each command is refused in the same way and leaves the edited text and the Korr mode as they
    // were.
    for (const auto& command : commands) {
        expectRefused(command, refusedByCutOff());
        EXPECT_EQ(text("NashWxodNom"), "3-вх исправлен");
        EXPECT_EQ(UnitGlo::Regim, "Korr");
    }
}
