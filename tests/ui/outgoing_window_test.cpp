/*
 * Drives TIshod, the outgoing card window, through its named controls as a user would. Each test
 * writes cards through the fixture, opens the window so its activation runs, then clicks buttons
 * or types into fields. Afterwards it compares Baza/KartIsh.dat byte by byte, the working file
 * Temp/RabIsh.dat, the mode in UnitGlo::RegimIsh and what the message and choice doubles recorded.
 * Byte slices go in steps of 1136, the stored size of one card, so each check proves which card
 * changed and that the others did not. Stamps are compared against the fixture's fixed clock.
 */
#include "outgoing_window_fixture.h"

#include "core/storage/atomic_file.h"
#include "core/settings/settings_files.h"
#include "core/storage/rebuild.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>

#include "typing.h"
#include "unfinished_cut_off.h"

namespace {

// Typing into an edit as a person does.
void type(QWidget* edit, const QString& text)
{
    // A combo box is typed into through its line edit, which is the widget that handles the key
    // presses.
    if (auto* combo = qobject_cast<QComboBox*>(edit))
        edit = combo->lineEdit();
    for (const QChar c : text) {
        // Key code 0 with the character as text makes the edit insert it as typed input, which
        // emits the user-edit signals that setText leaves out, so handlers that run only on typing
        // fire.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

}  // namespace

TEST_F(OutgoingWindowTest, FirstStartCreatesTheFilesAndOpensABlankCardNumberedOne)
{
    // No card file exists yet, so opening creates the card, archive and working files and starts
    // on a blank card in New mode.
    open();
    EXPECT_TRUE(QFile::exists(folder.path("Baza/KartIsh.dat")));
    EXPECT_TRUE(QFile::exists(folder.path("Baza/ArhIsh.dat")));
    EXPECT_TRUE(QFile::exists(folder.path("Temp/RabIsh.dat")));
    EXPECT_EQ(UnitGlo::RegimIsh, "New");
    EXPECT_EQ(text("GurN"), "1");
    EXPECT_EQ(text("IshDatKorN"), "__.__.____");
    // Commands that need a stored card stay hidden while the file is empty.
    for (const char* name : {"nNew", "nCopiy", "nOtmena", "nPoisk", "nDelete", "nWstavit"})
        EXPECT_FALSE(find(name)->isVisible()) << name;
    EXPECT_EQ(find<StringGrid>("Spisok")->rowCount(), 1);  // the heading only

    // The first card saved brings the buttons back.
    click("nSave");
    // The blank card is saved as it stands, with journal number 1.
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(storedCard(0).GurN, 1);
    EXPECT_TRUE(find("nDelete")->isVisible());
}

TEST_F(OutgoingWindowTest, TheFirstCardOfAnEmptyFileIsMadeByTheUserWhoSignedIn)
{
    // The window is made before the sign-in, under the first user's name.
    open();
    // The user's name is set only after the window exists, so only the repeated activation can put
    // it on the blank card.
    UnitGlo::PolzFIO = QStringLiteral("Пользователь 1");
    window->FormActivate();
    EXPECT_EQ(text("AdminFIO"), "Пользователь 1");
    click("nSave");
    ASSERT_EQ(storedCount(), 1);
    EXPECT_EQ(storedCard(0).AdminFIO.get(), "Пользователь 1");
}

TEST_F(OutgoingWindowTest, NavigationWithTheMendedPrevious)
{
    writeCards(5);
    open();
    auto* spisok = find<StringGrid>("Spisok");
    // Five cards plus the heading row; the window opens on the last card, in Korr mode.
    EXPECT_EQ(spisok->rowCount(), 6);
    EXPECT_EQ(spisok->row(), 5);
    EXPECT_EQ(text("GurN"), "45");
    EXPECT_EQ(UnitGlo::RegimIsh, "Korr");

    // Each step names the button pressed, the journal number then shown and the grid row expected.
    // NNaidena equals that row because row 0 is the heading. Pred at the first card and Next at
    // the last leave the card where it is.
    const struct {
        const char* button;
        const char* gurN;
        int row;
    } steps[] = {
        {"SpeedButNext", "45", 5},  // at the last card
        {"SpeedButPred", "44", 4},  // the card before the one shown, at once
        {"SpeedButPred", "43", 3},
        {"SpeedButNext", "44", 4},
        {"SpeedButBeg", "41", 1},
        {"SpeedButPred", "41", 1},
        {"SpeedButEnd", "45", 5},
    };
    for (const auto& s : steps) {
        click(s.button);
        EXPECT_EQ(text("GurN"), s.gurN) << s.button;
        EXPECT_EQ(spisok->row(), s.row) << s.button;
        EXPECT_EQ(text("NNaidena"), QString::number(s.row)) << s.button;
    }
    // The total counts cards, not grid rows.
    EXPECT_EQ(text("WsegoKarto4ek"), "5");
}

TEST_F(OutgoingWindowTest, WithOneCardLastDoesNothingAndFirstShowsIt)
{
    writeCards(1);
    open();
    // The edit shows whether a button reloaded the card: End on the card already shown keeps it,
    // while Beg reloads journal number 41.
    find<QLineEdit>("GurN")->setText("edited");
    click("SpeedButEnd");
    EXPECT_EQ(text("GurN"), "edited");
    click("SpeedButBeg");
    EXPECT_EQ(text("GurN"), "41");
}

TEST_F(OutgoingWindowTest, DisplayOfDatesAndSticker)
{
    writeCards(2);
    IshodRec named = card(2);
    // A stored marker name colours NashInfa; card 1, without one, gets the default colour checked
    // below.
    named.Marker.set("clBlue");
    folder.write("Baza/KartIsh.dat", recordbytes::of(card(1)) + recordbytes::of(named));
    open();
    EXPECT_EQ(find("NashInfa")->palette().color(QPalette::Window), QColor(Qt::blue));
    // An empty date shows the bare mask, while its picker opens on the fixed clock's day.
    EXPECT_EQ(text("NashaWxodDatN"), "__.__.____");
    EXPECT_EQ(find<DatePicker>("NashaWxodDat")->date(), QDate(2024, 3, 5));  // today for an empty date
    EXPECT_EQ(text("IshDatKorN"), "10.02.2024");
    click("SpeedButBeg");
    EXPECT_EQ(find("NashInfa")->palette().color(QPalette::Window), QColor(0xFF, 0xBB, 0xFF));
}

TEST_F(OutgoingWindowTest, SavingWithoutEditsChangesOnlyTheStamps)
{
    writeCards(3);
    open();
    // One step back from the last card gives card 2, file index 1.
    click("SpeedButPred");
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    click("nSave");
    const QByteArray after = folder.bytes("Baza/KartIsh.dat");
    // Only card 2's slice changes, and only in its stamps; the bytes before and after it are
    // identical.
    EXPECT_EQ(withoutStamps(after.mid(1136, 1136)), withoutStamps(before.mid(1136, 1136)));
    EXPECT_EQ(after.left(1136), before.left(1136));
    EXPECT_EQ(after.mid(2 * 1136), before.mid(2 * 1136));
    // The card keeps the user who made it; the administrator only saved it again.
    EXPECT_EQ(storedCard(1).AdminFIO.get(), "Пользователь 1");
    // The correction stamp takes the fixed clock's moment.
    EXPECT_DOUBLE_EQ(storedCard(1).DWKorr, datevalue::fromDateTime(at("2024-03-05T10:15:30")));
}

TEST_F(OutgoingWindowTest, DateCheckComparesDatePartsBeforeAnythingChanges)
{
    writeCards(2);
    open();
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    // Our date 20.02 with a time of day; theirs on the same day passes, the next day does not.
    find<MaskedDateEdit>("IshDatKorN")->setDate(QDate(2024, 2, 21));
    // Their date a day after ours fails: the save is refused with one exclamation box and the file
    // keeps every byte.
    click("nSave");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Наша исходящая дата раньше даты документа корреспондента. Запоминать не буду, пока не исправите");
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Наша входящая < ихней исходящей!");
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(folder.bytes("Baza/KartIsh.dat"), before);

    // The same day passes although our date carries a time of day, because only the date parts are
    // compared.
    find<MaskedDateEdit>("IshDatKorN")->setDate(QDate(2024, 2, 20));
    click("nSave");
    EXPECT_EQ(storedCard(1).IshDatKor, day(2024, 2, 20));
    // An empty date skips the check: it is stored empty and no second box appears.
    find<MaskedDateEdit>("IshDatKorN")->setValue(NulDate);
    click("nSave");
    EXPECT_EQ(storedCard(1).IshDatKor, NulDate);
    EXPECT_EQ(doubles.messages.boxes.size(), 1);
}

TEST_F(OutgoingWindowTest, NewCardTakesTheNextNumberAndASecondSaveOverwritesIt)
{
    writeCards(5);
    open();
    click("nNew");
    // A new card proposes one more than the last card's journal number: 45 + 1 = 46.
    EXPECT_EQ(text("GurN"), "46");
    EXPECT_EQ(UnitGlo::RegimIsh, "New");
    // A card not yet stored has nothing to delete but can be cancelled.
    EXPECT_FALSE(find("nDelete")->isVisible());
    EXPECT_TRUE(find("nOtmena")->isVisible());
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    find<QLineEdit>("NashIshNom")->setText("новый");
    // The first save appends at index 5, leaves the five old cards' bytes alone and switches to
    // Korr on the new row 6.
    click("nSave");
    EXPECT_EQ(storedCount(), 6);
    EXPECT_EQ(folder.bytes("Baza/KartIsh.dat").left(5 * 1136), before);
    const IshodRec stored = storedCard(5);
    EXPECT_EQ(stored.GurN, 46);
    EXPECT_EQ(stored.NashIshNom.get(), "новый");
    // The stored key is the one the form showed, and the creation stamp takes the fixed clock.
    EXPECT_EQ(stored.Klu4, text("Klu4Ishod").toInt());
    EXPECT_DOUBLE_EQ(stored.DaWrSozd, datevalue::fromDateTime(at("2024-03-05T10:15:30")));
    EXPECT_EQ(stored.NositelIsh.get(), "Бумага");
    EXPECT_EQ(UnitGlo::RegimIsh, "Korr");
    EXPECT_EQ(find<StringGrid>("Spisok")->row(), 6);
    EXPECT_EQ(text("NNaidena"), "6");

    find<QLineEdit>("NashIshNom")->setText("исправлен");
    // A second save rewrites the same record in place, so the count stays 6.
    click("nSave");
    EXPECT_EQ(storedCount(), 6);
    EXPECT_EQ(storedCard(5).NashIshNom.get(), "исправлен");
}

TEST_F(OutgoingWindowTest, CopyAndPasteMakeNewCardsUnderNewKeys)
{
    writeCards(3);
    open();
    click("SpeedButBeg");
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    // Copy keeps card 1 aside, with its journal number shown in ZapGurN, and enables paste.
    click("nCopiy");
    EXPECT_EQ(text("ZapGurN"), "41");
    EXPECT_TRUE(find("nVstavka")->isEnabled());
    // Saving in copy mode appends a fourth record under a new key, with card 1's journal number
    // and the fields no control shows.
    click("nSave");
    ASSERT_EQ(storedCount(), 4);
    EXPECT_EQ(folder.bytes("Baza/KartIsh.dat").left(3 * 1136), before);
    const IshodRec copy = storedCard(3);
    EXPECT_NE(copy.Klu4, card(1).Klu4);
    EXPECT_EQ(copy.GurN, 41);
    EXPECT_EQ(copy.WidDok.get(), "Письмо");  // the fields no control shows come along

    click("SpeedButEnd");
    click("nNew");
    // Pasting into a new card keeps its proposed number, 42, one more than the copy's 41 now last;
    // the other fields come from the copy.
    click("nVstavka");
    EXPECT_EQ(text("GurN"), "42");  // the number proposed stays
    EXPECT_EQ(text("NashIshNom"), "1-ис");
    click("nSave");
    ASSERT_EQ(storedCount(), 5);
    const IshodRec pasted = storedCard(4);
    EXPECT_EQ(pasted.GurN, 42);
    EXPECT_EQ(pasted.NashIshNom.get(), "1-ис");
    // Each paste gets a key of its own.
    EXPECT_NE(pasted.Klu4, copy.Klu4);
    EXPECT_EQ(pasted.Marker.get(), "$00FFE8FF");
}

TEST_F(OutgoingWindowTest, ACardKeepsTheUserWhoMadeItThroughLaterSaves)
{
    writeCards(3);
    open();
    click("nNew");
    // A new card records the signed-in user, here "Администратор", as its maker.
    click("nSave");
    EXPECT_EQ(storedCard(3).AdminFIO.get(), "Администратор");

    // Another user corrects the card: it is still the administrator's.
    UnitGlo::PolzFIO = QStringLiteral("Пользователь 2");
    find<QLineEdit>("NashIshNom")->setText("исправлен");
    click("nSave");
    EXPECT_EQ(storedCard(3).NashIshNom.get(), "исправлен");
    EXPECT_EQ(storedCard(3).AdminFIO.get(), "Администратор");
    EXPECT_EQ(text("AdminFIO"), "Администратор");

    // A copy or a pasted card is made by the user who makes it.
    click("SpeedButBeg");
    click("nCopiy");
    click("nSave");
    EXPECT_EQ(storedCard(4).AdminFIO.get(), "Пользователь 2");
    click("nNew");
    click("nVstavka");
    click("nSave");
    EXPECT_EQ(storedCard(5).AdminFIO.get(), "Пользователь 2");
}

TEST_F(OutgoingWindowTest, InsertionAfterTheThirdOfFiveCards)
{
    writeCards(5);
    TIshod& w = open();
    click("SpeedButBeg");
    click("SpeedButNext");
    click("SpeedButNext");
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    // Card 3 (index 2) is shown, and the insertion goes ahead after one confirmation box naming
    // it.
    click("nWstavit");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Вставить карточку после карточки 3?");
    EXPECT_EQ(doubles.messages.boxes[0].caption, "После карточки 3");

    const QByteArray after = folder.bytes("Baza/KartIsh.dat");
    // A blank record enters at index 3: the first three cards keep their bytes and the last two
    // move one place on.
    ASSERT_EQ(after.size(), 6 * 1136);
    EXPECT_EQ(after.left(3 * 1136), before.left(3 * 1136));
    EXPECT_EQ(after.mid(4 * 1136), before.mid(3 * 1136));
    // The inserted card takes card 3's journal number, 43.
    EXPECT_EQ(storedCard(3).GurN, 43);
    // The working file becomes a copy of the whole card file, six records, and the window stands
    // on index 3, grid row 4.
    EXPECT_EQ(folder.bytes("Temp/RabIsh.dat"), after);
    EXPECT_EQ(text("vRab"), "6");
    EXPECT_EQ(w.position(), 3);
    EXPECT_EQ(find<StringGrid>("Spisok")->row(), 4);

    find<QLineEdit>("NashIshNom")->setText("вставлена");
    click("nSave");
    EXPECT_EQ(storedCount(), 6);
    EXPECT_EQ(storedCard(3).NashIshNom.get(), "вставлена");
    // Saving writes the inserted card at index 3 and leaves card 3 at index 2 untouched.
    EXPECT_EQ(cardBytes(2), before.mid(2 * 1136, 1136));

    // At the last card the insertion is refused.
    click("SpeedButEnd");
    // With no card after the last one, the insertion is refused with a box and the count is
    // unchanged.
    click("nWstavit");
    EXPECT_EQ(doubles.messages.boxes.last().caption, "Вы находитесь в конце таблицы");
    EXPECT_EQ(storedCount(), 6);
}

TEST_F(OutgoingWindowTest, RemovalForGoodToTheArchiveOrNot)
{
    const struct {
        int answer;
        bool removed;
        bool archived;
    } cases[] = {{0, false, false}, {3, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        writeCards(5);
        // Each case starts from five cards and an empty archive.
        folder.write("Baza/ArhIsh.dat", {});
        open();
        // Card 9 in the working file shows whether the removal empties it.
        UnitGlo::FRabIsh.append(card(9));
        click("SpeedButBeg");
        click("SpeedButNext");
        click("SpeedButNext");
        const QByteArray before = folder.bytes("Baza/KartIsh.dat");
        doubles.choice.answers = {c.answer};
        click("nDelete");
        ASSERT_EQ(doubles.choice.questions.size(), 1);
        EXPECT_EQ(doubles.choice.questions[0].caption, "Действие с Карточкой");
        // The question names card 3 by running number, journal number and title.
        EXPECT_EQ(doubles.choice.questions[0].line, "Карточка п/п 3, № по журналу 43: «Ответ 3»");
        doubles.choice.questions.clear();
        const QByteArray after = folder.bytes("Baza/KartIsh.dat");
        if (!c.removed) {
            EXPECT_EQ(after, before);
            EXPECT_EQ(UnitGlo::FRabIsh.count(), 1);
        } else {
            // The third card's 1136 bytes are cut out and the rest close up.
            EXPECT_EQ(after, before.left(2 * 1136) + before.mid(3 * 1136));
            EXPECT_EQ(UnitGlo::FRabIsh.count(), 0);
            EXPECT_EQ(text("vRab"), "0");
            EXPECT_EQ(text("GurN"), "45");  // the last card is shown
            EXPECT_EQ(find<StringGrid>("Spisok")->rowCount(), 5);
        }
        // The archive gets exactly the removed card's bytes, and only for answer 2.
        EXPECT_EQ(folder.bytes("Baza/ArhIsh.dat"), c.archived ? before.mid(2 * 1136, 1136) : QByteArray());
        // The window is destroyed and the mode cleared so that the next case opens afresh.
        window.reset();
        UnitGlo::RegimIsh.clear();
    }
}

TEST_F(OutgoingWindowTest, RemovingTheOnlyCardLeavesTheBlankCardAndRightsAreChecked)
{
    writeCards(1);
    UnitGlo::PolzDostup = "W";
    open();
    // Answer 1 is queued for the choice box.
    doubles.choice.answers = {1};
    click("nDelete");
    // With rights W the removal stops at a message before any choice is asked, so the queued
    // answer stays for the next press.
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, "Это может сделать только главный администратор");
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Операция не выполнена");
    EXPECT_TRUE(doubles.choice.questions.isEmpty());
    EXPECT_EQ(storedCount(), 1);

    // Rights Z pass, and the queued answer 1 removes the only card.
    UnitGlo::PolzDostup = "Z";
    click("nDelete");
    EXPECT_EQ(storedCount(), 0);
    // With the file empty, the window falls back to a blank card numbered 1, with its card
    // commands hidden as on first start.
    EXPECT_EQ(UnitGlo::RegimIsh, "New");
    EXPECT_EQ(text("GurN"), "1");
    EXPECT_FALSE(find("nNew")->isVisible());
}

TEST_F(OutgoingWindowTest, SaveAfterAnotherWindowRebuiltTheFileStillHitsTheShownCard)
{
    writeCards(4);
    open();
    click("SpeedButBeg");
    click("SpeedButNext");  // card 2 at index 1
    // Another window scans the file (leaving the last card in the shared buffer) and removes card 1.
    UnitGlo::FKartIsh.read(3, UnitGlo::TekIshod);
    // The rebuild removes index 0, so card 2 moves to index 0; it must finish without a warning.
    EXPECT_TRUE(rebuild::remove(UnitGlo::FKartIsh, [](int i, const IshodRec&) { return i != 0; }, UnitGlo::FRabIsh).warning.isEmpty());
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");

    find<QLineEdit>("NashIshNom")->setText("правка");
    // The save finds the shown card by its key, so neither the stale index 1 nor the buffered card
    // 4 is overwritten.
    click("nSave");
    const QByteArray after = folder.bytes("Baza/KartIsh.dat");
    // Three cards remain: card 2, now at index 0, carries the edit and the rest are
    // byte-identical.
    ASSERT_EQ(after.size(), 3 * 1136);
    EXPECT_EQ(storedCard(0).Klu4, card(2).Klu4);
    EXPECT_EQ(storedCard(0).NashIshNom.get(), "правка");
    EXPECT_EQ(after.mid(1136), before.mid(1136));
}

TEST_F(OutgoingWindowTest, RemovalMarkTogglesOnTheShownCardOnly)
{
    IshodRec numbered = card(2);
    numbered.GurN = 1;  // its journal number differs from its running number
    folder.write("Baza/KartIsh.dat", recordbytes::of(card(1)) + recordbytes::of(numbered) + recordbytes::of(card(3)));
    open();
    // One back from the last gives card 2 at index 1, whose journal number 1 points at a different
    // running position.
    click("SpeedButPred");
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    // Double-click marks the shown card with "уд" in the record, in the field and in the list's
    // column 9.
    doubleClick(find("Otmetka"));
    EXPECT_EQ(storedCard(1).Otmetka.get(), "уд");
    EXPECT_EQ(text("Otmetka"), "уд");
    EXPECT_EQ(find<StringGrid>("Spisok")->cells(9, 2), "уд");
    // Cards 1 and 3 keep their bytes, so the mark went by position, not by journal number.
    EXPECT_EQ(cardBytes(0), before.left(1136));
    EXPECT_EQ(cardBytes(2), before.mid(2 * 1136));
    doubleClick(find("Otmetka"));
    // A second double-click clears the mark.
    EXPECT_EQ(storedCard(1).Otmetka.length, 0);
}

TEST_F(OutgoingWindowTest, AnswerToAnIncomingCardCopiesTwentyThreeFieldsAndTheLink)
{
    QByteArray anketi;
    // Three incoming cards with journal numbers 71 to 73 and numbers вх-1 to вх-3.
    for (int i = 1; i <= 3; ++i) {
        AnketaRec r{};
        r.Klu4 = 900 + i;
        r.GurN = 70 + i;
        r.NashWxodNom.set(QStringLiteral("вх-%1").arg(i));
        r.NashaWxodDat = day(2024, 2, i);
        r.NeNashaIshDat = day(2024, 1, i);
        r.DeloDat = NulDate;
        r.FIOAvtor.set(QStringLiteral("Автор %1").arg(i));
        r.Otpravitel.set("Завод");
        r.KomuPor.set("Исполнитель");
        r.Fabula.set("суть\r\n");
        anketi += recordbytes::of(r);
    }
    folder.write("Baza/Anketi.dat", anketi);
    writeCards(2);
    open();
    click("SpeedButBeg");
    // ZapolnSpVhod fills SpisVhod with the newest incoming card first.
    click("ZapolnSpVhod");
    auto* list = find<QComboBox>("SpisVhod");
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->itemText(0).startsWith("вх-3 "));
    // The list follows the incoming file: rebuilt without its first card, it is taken again, and
    // the card chosen stays chosen.
    list->setCurrentIndex(1);
    // The list rebuilds to вх-3, вх-2, so index 1 is still вх-2.
    UnitGlo::FAnketi.replaceAll(anketi.mid(int(sizeof(AnketaRec))));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentIndex(), 1);
    const QByteArray incomingBefore = folder.bytes("Baza/Anketi.dat");
    // Copying вх-2 fills the link fields, both dates and the people; the empty case date keeps its
    // mask, and the incoming file stays unchanged.
    click("WstawWhod");
    EXPECT_EQ(text("NashWxodGN"), "72");
    EXPECT_EQ(text("NashWxodNom"), "вх-2");
    EXPECT_EQ(text("NashaWxodDatN"), "02.02.2024");
    EXPECT_EQ(text("IshDatKorN"), "02.01.2024");
    EXPECT_EQ(text("DeloDatN"), "__.__.____");
    EXPECT_EQ(find<PickListCombo>("FIOKor")->text(), "Автор 2");
    EXPECT_EQ(find<PickListCombo>("PredprKor")->text(), "Завод");  // no look-up on a program's fill
    EXPECT_EQ(find<PickListCombo>("FIOIspoln")->text(), "Исполнитель");
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), incomingBefore);

    // The save goes to the card shown, the first.
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    // The save writes these fields into card 1 at index 0, and the fabula loses its trailing line
    // break; card 2 is untouched.
    click("nSave");
    EXPECT_EQ(storedCard(0).NashWxodGN, 72);
    EXPECT_EQ(storedCard(0).NashaWxodDat, day(2024, 2, 2));
    EXPECT_EQ(storedCard(0).FabIsh.get(), "суть");
    EXPECT_EQ(cardBytes(1), before.mid(1136));

    // A card removed from the file is not copied: the box shows none, and the copy says so.
    list->setCurrentIndex(0);
    // Only вх-2 remains, and the chosen вх-3 is gone, so the list has no current item and the copy
    // is refused.
    UnitGlo::FAnketi.replaceAll(anketi.mid(int(sizeof(AnketaRec)), int(sizeof(AnketaRec))));
    EXPECT_EQ(list->currentIndex(), -1);
    click("WstawWhod");
    EXPECT_EQ(doubles.messages.boxes.last().caption, "Карточка не найдена");
    // The earlier copy stays on the card.
    EXPECT_EQ(text("NashWxodGN"), "72");
    // Nor is one the file no longer holds because someone else shortened it.
    list->setCurrentIndex(0);
    // The file is emptied behind the list's back, so the chosen item is no longer in it and the
    // copy is refused again.
    QFile::resize(UnitGlo::FAnketi.path(), 0);
    doubles.messages.boxes.clear();
    click("WstawWhod");
    EXPECT_EQ(doubles.messages.boxes.value(0).caption, "Карточка не найдена");
    EXPECT_EQ(text("NashWxodGN"), "72");
}

TEST_F(OutgoingWindowTest, LookUpsKeepSeparateCodesAndRunOnlyOnTyping)
{
    QByteArray firms;
    // The two correspondents' names share their letters up to "Сидор".
    for (const auto& [kod, fio, org] : {std::tuple{4, "Сидоров", "Завод"}, std::tuple{5, "Сидоренко", "Ферма"}}) {
        FirmRec f{};
        f.Kod = kod;
        f.FIO.set(fio);
        f.Predpr.set(org);
        f.Gorod.set("Город");
        f.Telefon.set("111");
        firms += recordbytes::of(f);
    }
    folder.write("Baza/FirmKod.dat", firms);
    SotrRec s{};
    s.Kod = 9;
    s.FIO.set("Петров");
    s.Podrazd.set("Канцелярия");
    s.Telefon.set("222");
    s.Dolgn.set("Начальник");
    s.Zvan.set("к.т.н.");
    folder.write("Baza/SotrKod.dat", recordbytes::of(s));
    writeCards(1);
    open();
    // Opening shows a card without looking anything up, so no code is set.
    EXPECT_EQ(text("nKod"), "");

    auto* fioKor = find<PickListCombo>("FIOKor");
    fioKor->setText(QString());
    // "Сидоре" matches only Сидоренко, code 5, whose organisation fills PredprKor.
    type(fioKor, "Сидоре");
    EXPECT_EQ(find<PickListCombo>("PredprKor")->text(), "Ферма");
    EXPECT_EQ(text("nKod"), "5");

    auto* ispoln = find<PickListCombo>("FIOIspoln");
    ispoln->setText(QString());
    // The employee look-up fills the department but leaves nKod, which holds the correspondent's
    // code.
    type(ispoln, "Пет");
    EXPECT_EQ(find<PickListCombo>("OtdelIspoln")->text(), "Канцелярия");
    EXPECT_EQ(text("nKod"), "5");  // the employee's code is not the correspondent's

    auto* podpis = find<PickListCombo>("KemPodpis");
    podpis->setText(QString());
    // "П" finds Петров, the only employee, and fills the signer's position and rank.
    type(podpis, "П");
    EXPECT_EQ(find<PickListCombo>("DolgnPodp")->text(), "Начальник");
    EXPECT_EQ(find<PickListCombo>("ZvanPodp")->text(), "к.т.н.");

    find<PickListCombo>("PredprKor")->setText("другое");
    // nPtica puts back the correspondent found last, both name and organisation.
    click("nPtica");
    EXPECT_EQ(find<PickListCombo>("PredprKor")->text(), "Ферма");
    EXPECT_EQ(find<PickListCombo>("FIOKor")->text(), "Сидоренко");

    type(fioKor, "x");  // no correspondent begins so: the one found last stays for the bird
    EXPECT_EQ(text("nKod"), "5");
    find<PickListCombo>("PredprKor")->setText("своё");
    // The bird still uses code 5 after a failed match.
    click("nPtica");
    EXPECT_EQ(find<PickListCombo>("PredprKor")->text(), "Ферма");
    EXPECT_EQ(find<PickListCombo>("FIOKor")->text(), "Сидоренко");
}

TEST_F(OutgoingWindowTest, FindsFillTheWorkingFileAndTheSaveHitsTheCardFound)
{
    writeCards(5);
    IshodRec seven = card(3);
    seven.GurN = 7;
    IshodRec alsoSeven = card(5);
    alsoSeven.GurN = 7;
    // The cards at indexes 2 and 4 share journal number 7.
    folder.write("Baza/KartIsh.dat", recordbytes::of(card(1)) + recordbytes::of(card(2)) + recordbytes::of(seven) +
                                         recordbytes::of(card(4)) + recordbytes::of(alsoSeven));
    open();
    click("SpeedButBeg");
    find<QLineEdit>("GurN")->setText("7");
    // NonGur fills the working file with every card of that number, the later one first, and shows
    // that first one.
    click("NonGur");
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 2);
    EXPECT_EQ(UnitGlo::FRabIsh.at(0).Klu4, alsoSeven.Klu4);
    EXPECT_EQ(UnitGlo::FRabIsh.at(1).Klu4, seven.Klu4);
    EXPECT_EQ(text("vRab"), "2");
    EXPECT_EQ(text("Klu4Ishod"), QString::number(alsoSeven.Klu4));
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    find<QLineEdit>("NashIshNom")->setText("найден");
    // The save goes to index 4, the card shown, and leaves the four cards before it byte for byte.
    click("nSave");
    EXPECT_EQ(storedCard(4).NashIshNom.get(), "найден");
    EXPECT_EQ(folder.bytes("Baza/KartIsh.dat").left(4 * 1136), before.left(4 * 1136));

    find<QLineEdit>("NashIshNom")->setText("-и");
    // BitBtn3 takes the cards whose outgoing number contains the text typed.
    click("BitBtn3");
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 4);  // "1-ис" … "4-ис", not "найден"

    // A non-number is refused before the working file is touched.
    find<QLineEdit>("GurN")->setText("x");
    click("NonGur");
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 4);  // refused before the working file is touched
    find<QLineEdit>("GurN")->setText("999");
    // An unknown number empties the working file and says so.
    click("NonGur");
    EXPECT_EQ(doubles.messages.boxes.last().text, "Такого номера по журналу нет!");
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 0);
}

TEST_F(OutgoingWindowTest, TheHighlightedWorkingRowIsTheCardShownAndTheRemovalKeepsTheCard)
{
    writeCards(5);
    TIshod& w = open();
    // The working file keys in order are 700001, 700003, 700004, 700003, and grid row r holds
    // entry r-1.
    for (int p : {0, 2, 3, 2})
        UnitGlo::FRabIsh.append(card(p + 1));
    auto* tabs = find<QTabWidget>("Zakl");
    auto* rabTab = find<StringGrid>("RabTab");
    // Switching away and back makes the working page come up afresh.
    const auto bringUp = [&] {
        tabs->setCurrentWidget(find("TabSheet1"));
        tabs->setCurrentWidget(find("TabSheet2"));
    };
    const auto workingKeys = [] {
        std::vector<int> keys;
        for (int i = 0; i < UnitGlo::FRabIsh.count(); ++i)
            keys.push_back(UnitGlo::FRabIsh.at(i).Klu4);
        return keys;
    };
    // The tab comes up on the first row of the card shown, on none for a card not in the list
    // or a new card; the removal then takes nothing.
    w.showCardAt(2);
    // Card 3, key 700003, first appears at row 2, so the page highlights row 2 and not the later
    // row 4.
    bringUp();
    EXPECT_EQ(rabTab->row(), 2);
    w.showCardAt(4);
    bringUp();
    // Card 5 is not in the list, so no row is current and nothing is selected.
    EXPECT_EQ(rabTab->row(), 0);
    EXPECT_TRUE(rabTab->selectionModel()->selectedIndexes().isEmpty());
    click("DelRab");
    click("nNew");
    bringUp();
    EXPECT_EQ(rabTab->row(), 0);
    // A new card matches no row, so both removals take nothing and all four keys remain.
    click("DelRab");
    EXPECT_EQ(workingKeys(), (std::vector<int>{700001, 700003, 700004, 700003}));

    // After a removal the card stays with what is typed into it, no row stands highlighted (not
    // when the file grows either), and a second removal takes nothing.
    rabTab->setRow(3);
    // Setting row 3 shows its card, key 700004, in the card window.
    ASSERT_EQ(text("Klu4Ishod"), "700004");
    find<PickListCombo>("NazwIsh")->setText(QStringLiteral("правка"));
    click("DelRab");
    // Only that entry is removed.
    EXPECT_EQ(workingKeys(), (std::vector<int>{700001, 700003, 700003}));
    EXPECT_EQ(rabTab->row(), 0);
    EXPECT_TRUE(rabTab->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(text("Klu4Ishod"), "700004");
    EXPECT_EQ(find<PickListCombo>("NazwIsh")->text(), QStringLiteral("правка"));
    // Appending a record does not bring a highlight back.
    UnitGlo::FRabIsh.append(card(2));
    EXPECT_EQ(rabTab->row(), 0);
    // Nor when the focus arrives by Tab: the view would make its first row current and show it.
    QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(rabTab, &tab);
    EXPECT_EQ(rabTab->row(), 0);
    EXPECT_EQ(text("Klu4Ishod"), "700004");
    // With no row highlighted this removal takes nothing, and card 2 stays appended at the end.
    click("DelRab");
    EXPECT_EQ(workingKeys(), (std::vector<int>{700001, 700003, 700003, 700002}));
}

TEST_F(OutgoingWindowTest, WorkingSelectionFollowsEveryChange)
{
    writeCards(3);
    open();
    // nGlRab adds the shown card: first card 3, on which the window opens, then card 1.
    click("nGlRab");
    click("SpeedButBeg");
    click("nGlRab");
    EXPECT_EQ(text("vRab"), "2");
    auto* rabTab = find<StringGrid>("RabTab");
    EXPECT_EQ(rabTab->rowCount(), 3);
    // Row 1 holds card 3, with its key in column 10.
    EXPECT_EQ(rabTab->cells(10, 1), QString::number(card(3).Klu4));

    // A row whose record changed under it is not removed.
    rabTab->setRow(1);
    // Record 0 is rewritten after row 1 was chosen, so the removal meets a mismatch and refuses.
    UnitGlo::FRabIsh.write(0, card(2));
    click("DelRab");
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 2);
    EXPECT_EQ(doubles.messages.boxes.last().caption, "Ничего не удалено");
    // Chosen again, the row now stands for card 2, and its removal goes through, leaving card 1.
    rabTab->setRow(1);
    click("DelRab");
    ASSERT_EQ(UnitGlo::FRabIsh.count(), 1);
    EXPECT_EQ(UnitGlo::FRabIsh.at(0).Klu4, card(1).Klu4);
    EXPECT_EQ(text("vRab"), "1");

    click("RabZero");
    EXPECT_EQ(UnitGlo::FRabIsh.count(), 0);
    EXPECT_EQ(text("vRab"), "0");
    // Once the working file is emptied, the heading plus one blank row remain.
    EXPECT_EQ(rabTab->rowCount(), 2);
    EXPECT_TRUE(rabTab->cells(1, 1).isEmpty());
}

TEST_F(OutgoingWindowTest, AFailedRebuildLeavesTheFilesAndTheCardShownAsTheyWere)
{
    writeCards(5);
    open();
    click("SpeedButBeg");
    click("SpeedButNext");
    UnitGlo::FRabIsh.append(card(9));
    const QByteArray cardsBefore = folder.bytes("Baza/KartIsh.dat");
    const QByteArray workingBefore = folder.bytes("Temp/RabIsh.dat");
    // Every write of KartIsh.dat fails while the hook is set.
    atomicfile::setFaultHook([](atomicfile::Step step, const QString& path) {
        return step == atomicfile::Step::Write && path.endsWith(QStringLiteral("KartIsh.dat"));
    });
    // Answer 2 asks for removal with archiving; both it and the insertion hit the failing write.
    doubles.choice.answers = {2};
    click("nDelete");
    click("nWstavit");
    atomicfile::setFaultHook({});

    int errors = 0;
    for (const auto& box : doubles.messages.boxes)
        errors += box.icon == MsgIcon::Error;
    // Each failed command reports one error box.
    EXPECT_EQ(errors, 2);
    // The card file, archive and working file keep their prior bytes, and the window stays on card
    // 2 in Korr mode.
    EXPECT_EQ(folder.bytes("Baza/KartIsh.dat"), cardsBefore);
    EXPECT_TRUE(folder.bytes("Baza/ArhIsh.dat").isEmpty());
    EXPECT_EQ(folder.bytes("Temp/RabIsh.dat"), workingBefore);
    EXPECT_EQ(text("Klu4Ishod"), QString::number(card(2).Klu4));
    EXPECT_EQ(UnitGlo::RegimIsh, "Korr");

    // The window goes on working on the card it shows.
    find<QLineEdit>("NashIshNom")->setText("после сбоя");
    // With the hook cleared, the save succeeds and lands on card 2 at index 1.
    click("nSave");
    EXPECT_EQ(storedCard(1).NashIshNom.get(), "после сбоя");
}

TEST_F(OutgoingWindowTest, ComingBackFromTheMainWindowRefreshesListsAndKeepsTheCardAndItsEdits)
{
    writeCards(3);
    TIshod& w = open();
    click("SpeedButBeg");
    find<QLineEdit>("NashIshNom")->setText("не сохранено");
    // A dictionary file is rewritten while the window is away.
    UnitGlo::ZapisatSlovar(QStringLiteral("Baza\\Goroda.txt"), {"Курск", "Орёл"});
    // Activating again rereads the pick lists but keeps the card shown and its unsaved edit.
    w.FormActivate();
    EXPECT_EQ(text("NashIshNom"), "не сохранено");
    EXPECT_EQ(text("GurN"), "41");
    EXPECT_EQ(find<PickListCombo>("zGorod")->items(), (QStringList{"Курск", "Орёл"}));
    click("nSave");
    EXPECT_EQ(storedCard(0).NashIshNom.get(), "не сохранено");
}

// A window chosen from the menu bar by keyboard, then closed: the focus is back in the box it
// left, not on the bar, and Escape closes the outgoing window.
TEST_F(OutgoingWindowTest, AfterAWindowChosenFromTheMenuByKeyboardTheFocusIsBackAndEscapeCloses)
{
    writeCards(1);
    TIshod& ishod = open();
    QApplication::setActiveWindow(&ishod);
    auto* gurN = namedControl<QLineEdit>(ishod, "GurN");
    gurN->setFocus();
    QDialog list(&ishod);
    // The table window's opener is replaced by a modal dialog that a zero timer closes, so exec
    // returns right after the menu command.
    ishod.setOpener(QStringLiteral("TIshodTabl"), [&] {
        QTimer::singleShot(0, &list, [&] { list.close(); });
        list.exec();
    });

    // Alt alone activates the menu bar, and two Right presses reach N5.
    pressAltAlone(gurN);
    auto* bar = namedControl<QMenuBar>(ishod, "MainMenu");
    for (int right = 0; right < 2; ++right)
        pressKey(bar, Qt::Key_Right);
    ASSERT_EQ(bar->activeAction(), ishod.findChild<QAction*>(QStringLiteral("N5")));
    pressKey(bar, Qt::Key_Return);
    QApplication::setActiveWindow(&ishod);  // the window system gives the window back

    // Focus returns to the field it left and the bar has no active item, so Escape reaches the
    // window and hides it.
    EXPECT_EQ(QApplication::focusWidget(), gurN);
    EXPECT_EQ(bar->activeAction(), nullptr);
    pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(ishod.isVisible());
}

// While an unfinished command owns the card file, no outgoing letter is registered and no card
// written: the card stays on the screen as typed.
TEST_F(OutgoingWindowTest, WhileAnUnfinishedCommandOwnsTheCardFileNoCardCommandWritesAndTheCardStays)
{
    writeCards(3);
    open();
    // The result is held for the rest of the test, so every command below meets the cut-off.
    const auto standing = unfinishedCutOff();
    click("nNew");
    find<QLineEdit>("NashIshNom")->setText("новый");
    // The refused save leaves New mode and the typed text.
    expectRefused([&] { click("nSave"); }, refusedByCutOff());
    EXPECT_EQ(UnitGlo::RegimIsh, "New");
    EXPECT_EQ(text("NashIshNom"), "новый");

    // The card shown, edited: its save, an insertion after it, its removal, its mark.
    click("nOtmena");
    find<QLineEdit>("NashIshNom")->setText("исправлен");
    const std::function<void()> commands[] = {
        [&] { click("nSave"); },
        [&] { click("nWstavit"); },
        [&] { click("nDelete"); },
        [&] { doubleClick(find("Otmetka")); },
    };
    // Each command is refused alike, and none changes the mode or the typed text.
    for (const auto& command : commands) {
        expectRefused(command, refusedByCutOff());
        EXPECT_EQ(text("NashIshNom"), "исправлен");
        EXPECT_EQ(UnitGlo::RegimIsh, "Korr");
    }
}
