/*
 * Tests of the main window's document side: the attachments window opened from a card, letters
 * made from templates, the mail link, the list of outgoing cards, colours, field visibility and
 * the menu. Every test opens the window on the second of two written cards, whose key is 500002,
 * and drives widgets by their object names. Results are checked through the test doubles (message
 * boxes, launcher, letter maker, file dialogs, choices, help) and through the files in the test
 * folder. Some tests put the real RtfLetterMaker in place of the double and read the RTF it writes
 * back as plain text.
 */
#include "main_window_fixture.h"
#include "rtf_plain_text.h"

#include "../core/reads_stop.h"

#include "core/settings/settings_files.h"
#include "core/storage/record_bytes.h"
#include "incoming/field_visibility_window.h"
#include "platform/rtf_letter_maker.h"
#include "reports/attachments_window.h"
#include "reports/templates_window.h"
#include "widgets/phone_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Resolves the path against the directory of this source file, not the working directory, so the
// templates of the install folder are found wherever the tests run from.
QString installed(const QString& relative)
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../install/") + relative);
}

// Fixture that adds one attachments window to the main-window fixture; tests either hand it to the
// main window or fill it directly.
class DocumentsTest : public MainWindowTest {
protected:
    // The window on the second of two cards, an attachments window filled as the card opens it.
    TForm1& openOnCard()
    {
        // Two cards are written so that the card shown, index 1, is one that other cards come
        // before.
        writeCards(2);
        TForm1& form1 = open();
        form1.showCardAt(1);
        // The letters are written into these two folders and their templates are copied there; the
        // tests expect both folders to exist before any letter is made.
        QDir(folder.path({})).mkdir("WhodWord");
        QDir(folder.path({})).mkdir("Otveti");
        return form1;
    }
    void fillAttachments(TForm1& form1)
    {
        // The lambda holds the window by reference, so the letter source is read when a letter is
        // made, with whatever the card's fields hold then.
        dokKart.fill({TDokKart::incomingCaption(), "Документ 2", text("Klu4Form1"), "первая строка",
                      [&form1] { return form1.letterSource(); }});
        // Activation loads the grid from the attachment list; without it the grid keeps the rows
        // of an earlier fill.
        dokKart.FormActivate();
    }
    // Outgoing cards И-1..И-3, keys 701..703.
    static void writeOutgoing()
    {
        // Creates the outgoing file if it is absent, so the appends below also work on a fresh
        // folder.
        UnitGlo::FKartIsh.openOrCreate();
        for (int i = 1; i <= 3; ++i) {
            IshodRec r{};
            // Keys 701..703 and dates 1..3 March 2024 give each card a text that the list tests
            // can tell apart.
            r.Klu4 = 700 + i;
            r.NashIshNom.set(QString("И-%1").arg(i));
            r.NashaIshDat = day(2024, 3, i);
            r.PredprKor.set(QString("Фирма %1").arg(i));
            r.FIOKor.set("Корр");
            r.TelKor.set("4950000000");
            UnitGlo::FKartIsh.append(r);
        }
    }
    template <class W = QWidget>
    W* inDok(const char* name) { return dokKart.findChild<W*>(QLatin1String(name)); }
    QString letterPath(const char* folderName) const
    {
        // A letter is named after the key of the card shown, so the second card's letter is, for
        // example, WhodWord/500002.doc.
        return folder.path(QString("%1/%2.doc").arg(folderName).arg(500002));
    }

    TDokKart dokKart;
};

// Gives the filled values when values is true and the placeholder texts otherwise, in the list's
// own order.
QStringList texts(const std::vector<letters::Placeholder>& list, bool values)
{
    QStringList out;
    for (const auto& p : list)
        out << (values ? p.value : p.text);
    return out;
}

}  // namespace

TEST_F(DocumentsTest, AttachmentsWindowFromTheCardAndTheCountAfterIt)
{
    TForm1& form1 = openOnCard();
    // The button stays disabled until the main window has an attachments window to open.
    EXPECT_FALSE(find<QAbstractButton>("PuskDokKart")->isEnabled());
    form1.setAttachmentsWindow(&dokKart);
    folder.write("a.txt", "a");
    folder.write("b.txt", "b");
    // A zero-filled record stands as a free slot that the first saved attachment is expected to
    // take instead of being appended.
    UnitGlo::FSpisFil.append([] { SpisFilRec free{}; return free; }());

    // The button below opens the window modally; the zero-delay timer runs this lambda inside that
    // window's event loop, and done(0) ends the loop so that the click returns.
    QTimer::singleShot(0, &dokKart, [&] {
        dokKart.FormActivate();
        EXPECT_EQ(inDok<QGroupBox>("OkKart")->title(), " Входящего документв Карточка ");
        EXPECT_EQ(inDok<QLineEdit>("Klu4DK")->text(), "500002");
        EXPECT_EQ(inDok<StringGrid>("SpPrDok")->rowCount(), 2);
        // The third save repeats a.txt; it is refused with one message and stores nothing, which
        // leaves two entries: a.txt in the free slot and b.txt appended.
        for (const char* name : {"a.txt", "b.txt", "a.txt"}) {
            inDok<QLineEdit>("PutFil")->setText(folder.path(name));
            inDok<QAbstractButton>("Saves")->click();
        }
        dokKart.done(0);
    });
    click("PuskDokKart");
    EXPECT_EQ(text("SkolPrik"), "2");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Файл с таким именем уже прикреплен!");
    EXPECT_EQ(doubles.messages.boxes[0].text, "Файл с таким именем уже прикреплен. Запоминать не буду, пока не исправите");
    EXPECT_EQ(UnitGlo::FSpisFil.count(), 2);  // the free slot taken, then one appended
    EXPECT_EQ(UnitGlo::FSpisFil.at(0).PutFil.get(), folder.path("a.txt"));

    fillAttachments(form1);
    // After the refill the grid has three rows, and row 2 holds b.txt, the second file linked.
    auto* grid = inDok<StringGrid>("SpPrDok");
    EXPECT_EQ(grid->rowCount(), 3);
    grid->setRow(2);
    dokKart.SpPrDokSelectCell(2);
    EXPECT_EQ(inDok<QLineEdit>("PutFil")->text(), folder.path("b.txt"));
    inDok<QAbstractButton>("dxfColorButton1")->click();
    EXPECT_EQ(doubles.launcher.opened.value(0), folder.path("b.txt"));
    // Removing an entry zeroes the key of its record at index 1 instead of shortening the list.
    inDok<QAbstractButton>("Minus")->click();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(UnitGlo::FSpisFil.at(1).Klu4, 0);
}

TEST_F(DocumentsTest, PathsThatWouldNotComeBackWholeAreRefused)
{
    TForm1& form1 = openOnCard();
    fillAttachments(form1);
    // Makes the name long enough that the full path reaches at least 129 characters; max keeps the
    // name at one character or more even if the folder path alone is that long.
    const QString longName = QString(std::max<qsizetype>(1, 129 - folder.path("").size()), 'x');
    folder.write(longName, "x");
    folder.write("a.txt", "a");
    inDok<QLineEdit>("PutFil")->setText(folder.path(longName));
    inDok<QAbstractButton>("Saves")->click();
    EXPECT_EQ(UnitGlo::FSpisFil.count(), 0);
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].caption, "Запоминать не буду, пока не исправите");

    // A change needs a link of the card to change; a long path is refused for it too.
    inDok<QLineEdit>("PutFil")->setText(folder.path("a.txt"));
    // With nothing saved for the card there is no link to change, so no file dialog is asked.
    inDok<QAbstractButton>("Redak")->click();
    EXPECT_TRUE(doubles.fileDialogs.calls.isEmpty());
    inDok<QAbstractButton>("Saves")->click();
    // The dialog now returns the long path, so the change is refused and the link keeps a.txt; by
    // then three message boxes have been shown in all.
    doubles.fileDialogs.paths = {folder.path(longName)};
    inDok<QAbstractButton>("Redak")->click();
    EXPECT_EQ(UnitGlo::FSpisFil.at(0).PutFil.get(), folder.path("a.txt"));
    EXPECT_EQ(doubles.messages.boxes.size(), 3);
}

TEST_F(DocumentsTest, LettersFilledFromTheIncomingCardFollowTheirFiles)
{
    TForm1& form1 = openOnCard();
    fillAttachments(form1);
    auto* wordEst = inDok<QPushButton>("WordEst");
    // The caption tells whether the letter file exists: "Нет" before it is made, "Есть" after.
    EXPECT_EQ(wordEst->text(), "Нет");
    wordEst->click();
    ASSERT_EQ(doubles.letterMaker.made.size(), 1);
    const auto& made = doubles.letterMaker.made[0];
    EXPECT_EQ(made.templatePath, folder.path("WhodWord/Blank.doc"));
    EXPECT_EQ(made.document, letterPath("WhodWord"));
    // The eight values come from the incoming card that the fixture writes, in the order of the
    // placeholders of this kind of letter.
    EXPECT_EQ(texts(made.placeholders, true),
              (QStringList{"Директор", "АО \"Речной порт\"", "Морозов В.П.",
                           "394018, Воронеж, Воронежская обл., ул. Мира, 1", "Морозов В.П.", "ис-2", "20.02.2024",
                           "Сидорова Е.В."}));
    EXPECT_EQ(wordEst->text(), "Есть");

    // An existing letter is only edited, deleted or left alone.
    doubles.choice.answers = {3, 1, 2};
    for (int i = 0; i < 3; ++i)
        wordEst->click();
    EXPECT_EQ(doubles.letterMaker.made.size(), 1);
    EXPECT_EQ(doubles.choice.questions.value(0).caption, "Действие с Документом к Карточке");
    EXPECT_EQ(doubles.launcher.opened, QStringList{letterPath("WhodWord")});
    EXPECT_FALSE(QFileInfo::exists(letterPath("WhodWord")));
    EXPECT_EQ(wordEst->text(), "Нет");

    // A letter that could not be written leaves no file and the caption says so.
    doubles.letterMaker.fail = true;
    inDok<QPushButton>("Otvet")->click();
    // Even a failed reply carries all 11 placeholders; the failure leaves no file, keeps the
    // caption at "Нет" and shows one message.
    EXPECT_EQ(texts(doubles.letterMaker.made.last().placeholders, false).size(), 11);
    EXPECT_FALSE(QFileInfo::exists(letterPath("Otveti")));
    EXPECT_EQ(inDok<QPushButton>("Otvet")->text(), "Нет");
    EXPECT_EQ(doubles.messages.boxes.size(), 1);
}

TEST_F(DocumentsTest, RealFillerLeavesNoPlaceholderInEitherLetter)
{
    TForm1& form1 = openOnCard();
    fillAttachments(form1);
    RtfLetterMaker maker;
    // Puts the real RTF filler in place of the double for this test.
    services().letterMaker = &maker;
    QFile::copy(installed("WhodWord/Blank.doc"), folder.path("WhodWord/Blank.doc"));
    QFile::copy(installed("Otveti/BlankFirma.doc"), folder.path("Otveti/BlankFirma.doc"));
    for (const char* name : {"WordEst", "Otvet"})
        inDok<QPushButton>(name)->click();
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
    EXPECT_EQ(doubles.launcher.opened, (QStringList{letterPath("WhodWord"), letterPath("Otveti")}));
    const QString reply = rtfPlainText(folder.bytes("Otveti/500002.doc"));
    // Every value of the reply has to appear in the text and no placeholder text may remain.
    for (const auto& p : letters::placeholders(letters::Kind::Otvet, form1.letterSource())) {
        EXPECT_TRUE(reply.contains(p.value)) << p.text.toStdString();
        EXPECT_FALSE(reply.contains(p.text)) << p.text.toStdString();
    }
    // The incoming letter is only checked for a leftover '#', the mark that begins a placeholder.
    EXPECT_FALSE(rtfPlainText(folder.bytes("WhodWord/500002.doc")).contains('#'));
    // The filled reply has to keep its braces in pairs.
    EXPECT_TRUE(rtfGroupsBalanced(folder.bytes("Otveti/500002.doc")));
}

TEST_F(DocumentsTest, ExecutorsTelephoneGoesIntoTheReplyAsItsDigits)
{
    TForm1& form1 = openOnCard();
    // Empty, full and short digit strings: the last placeholder of the reply carries them exactly
    // as set, with no formatting and nothing added.
    for (const QString& digits : {QString(), QStringLiteral("4951234567"), QStringLiteral("49512")}) {
        find<PhoneEdit>("TelIspoln")->setDigits(digits);
        const auto reply = letters::placeholders(letters::Kind::Otvet, form1.letterSource());
        EXPECT_EQ(reply.back().text, "#IspolnTel#");
        EXPECT_EQ(reply.back().value, digits);
    }
}

TEST_F(DocumentsTest, RealFillerRefusesATemplateThatIsNoRtfAndReportsSplitPlaceholders)
{
    TForm1& form1 = openOnCard();
    fillAttachments(form1);
    RtfLetterMaker maker;
    services().letterMaker = &maker;
    const QString templatePath = folder.path("WhodWord/Blank.doc");
    const struct {
        QByteArray templateBytes;
        bool made;
        QString caption;
        QStringList mentioned;  // in the message besides the template's path
    } cases[] = {
        {QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(500, '\0') + "#firma#", false, "Письмо не составлено",
         {"RTF", "под тем же именем"}},
        {"{\\rtf1\\ansi #firma# {\\b #io#}", false, "Письмо не составлено", {"RTF", "под тем же именем"}},
        {"{\\rtf1\\ansi #fi{\\b rm}a# #io# #ih\\i dat\\i0 #}", true, "Письмо заполнено не полностью",
         {"#firma#, #ihdat#"}},
    };
    // Each case clears the boxes and the launcher so that it counts only its own, and removes a
    // letter it made so that the next click makes a letter again instead of asking what to do with
    // the old one.
    for (const auto& c : cases) {
        folder.write("WhodWord/Blank.doc", c.templateBytes);
        doubles.messages.boxes.clear();
        doubles.launcher.opened.clear();
        inDok<QPushButton>("WordEst")->click();
        const auto boxes = doubles.messages.boxes;
        ASSERT_EQ(boxes.size(), 1) << c.caption.toStdString();
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_TRUE(boxes[0].text.contains(templatePath)) << boxes[0].text.toStdString();
        for (const QString& words : c.mentioned)
            EXPECT_TRUE(boxes[0].text.contains(words)) << boxes[0].text.toStdString();
        EXPECT_EQ(QFileInfo::exists(letterPath("WhodWord")), c.made);
        EXPECT_EQ(inDok<QPushButton>("WordEst")->text(), c.made ? "Есть" : "Нет");
        EXPECT_EQ(doubles.launcher.opened, c.made ? QStringList{letterPath("WhodWord")} : QStringList{});
        if (c.made) {
            const QString letter = rtfPlainText(folder.bytes("WhodWord/500002.doc"));
            // The placeholder #io# is whole in the third template, so its value is filled even
            // though the other two are not.
            EXPECT_TRUE(letter.contains("Морозов В.П.")) << letter.toStdString();
            QFile::remove(letterPath("WhodWord"));
        }
    }
}

TEST_F(DocumentsTest, MailLinkAndOutgoingList)
{
    openOnCard();
    // The blanks around the address are trimmed, and the subject is percent-encoded: "Q&A #1?"
    // becomes Q%26A%20%231%3F.
    find<QLineEdit>("EMail")->setText(" port@example.ru ");
    find<PickListCombo>("NazwDok")->setText("Q&A #1?");
    click("nEMail");
    ASSERT_EQ(doubles.launcher.opened.size(), 1);
    EXPECT_TRUE(doubles.launcher.opened[0].startsWith("mailto:port@example.ru?Subject=Q%26A%20%231%3F&Body="));

    writeOutgoing();
    auto* list = find<QComboBox>("SpisIshod");
    click("WstawIshod");  // nothing listed yet: nothing happens
    // The card's own number stays while the list is empty.
    EXPECT_EQ(text("NashIshNom"), "77-ис");
    click("ZapolnSpIsh");
    EXPECT_EQ(list->count(), 3);
    // Items read number, date, correspondent and an arrow; the last card of the file is on top, so
    // item 0 is И-3.
    EXPECT_EQ(list->currentText(), "И-3 03.03.2024 Корр <- ");
    list->setCurrentIndex(1);
    click("WstawIshod");
    EXPECT_EQ(text("NashIshNom"), "И-2");
    EXPECT_EQ(find<PickListCombo>("Otpravitel")->text(), "Фирма 2");
    EXPECT_EQ(text("NasheIshDataN"), "02.03.2024");

    // The list follows the file. A card appended goes on top and the choice stays on its card.
    IshodRec fourth{};
    fourth.Klu4 = 704;
    fourth.NashIshNom.set("И-4");
    fourth.NashaIshDat = day(2024, 3, 4);
    UnitGlo::FKartIsh.append(fourth);
    ASSERT_EQ(list->count(), 4);
    EXPECT_TRUE(list->itemText(0).startsWith("И-4 "));
    // With И-4 appended on top, И-2 moves from index 1 to index 2 and stays chosen.
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(list->currentText(), "И-2 02.03.2024 Корр <- ");
    // A card written over shows its new texts, and the copy takes what the item shows.
    UnitGlo::FKartIsh.write(1, UnitGlo::FKartIsh.at(0));
    EXPECT_EQ(list->currentText(), "И-1 01.03.2024 Корр <- ");
    click("WstawIshod");
    EXPECT_EQ(text("NashIshNom"), "И-1");
    // A rewrite of the file (a removal in the outgoing window) moves the card chosen: the list
    // is taken again and the choice stays on the card, found again by its key.
    list->setCurrentIndex(1);
    ASSERT_TRUE(list->currentText().startsWith("И-3 "));
    // The file now holds И-3 and И-4; with the last record on top, И-3 is item 1, and it is found
    // again by its key.
    UnitGlo::FKartIsh.replaceAll(recordbytes::of(UnitGlo::FKartIsh.at(2)) + recordbytes::of(fourth));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_TRUE(list->currentText().startsWith("И-3 "));
    click("WstawIshod");
    EXPECT_EQ(text("NashIshNom"), "И-3");
    // Once the card chosen is removed, the box shows none, and the copy says so and fills nothing.
    UnitGlo::FKartIsh.replaceAll(recordbytes::of(fourth));
    // Only И-4 remains, so nothing is chosen; the insertion shows "Карточка не найдена" and the
    // number keeps И-3.
    EXPECT_EQ(list->currentIndex(), -1);
    click("WstawIshod");
    EXPECT_EQ(text("NashIshNom"), "И-3");
    EXPECT_EQ(doubles.messages.boxes.value(0).caption, "Карточка не найдена");
    // A file shortened by someone else no longer holds the card chosen.
    list->setCurrentIndex(0);
    // Shortened outside the outgoing file object, the file no longer matches the list, which still
    // shows its item; the insertion finds no card.
    QFile::resize(UnitGlo::FKartIsh.path(), 0);
    click("WstawIshod");
    EXPECT_EQ(text("NashIshNom"), "И-3");
    EXPECT_EQ(doubles.messages.boxes.value(1).caption, "Карточка не найдена");
}

// A bad sector under the card of the item chosen, or under the cards the list looks through for
// it once the file was rewritten: the choice is none, no error leaves the box's signals, the item
// says the read error, and the insertion shows it and fills nothing. The next attempt reads again.
TEST_F(DocumentsTest, AnOutgoingCardABadSectorKeepsFromBeingReadIsInsertedOnlyOnceItReads)
{
    openOnCard();
    writeOutgoing();
    auto* list = find<QComboBox>("SpisIshod");
    click("ZapolnSpIsh");
    // The byte offset at which the second record, И-2, begins.
    const qint64 second = qint64(sizeof(IshodRec));
    const auto failsWithReadError = [&] {
        const std::size_t shown = doubles.messages.boxes.size();
        click("WstawIshod");
        EXPECT_EQ(text("NashIshNom"), "77-ис");
        // Each failed insertion leaves the number as it was and adds exactly one box with the read
        // error.
        ASSERT_EQ(doubles.messages.boxes.size(), shown + 1);
        EXPECT_TRUE(doubles.messages.boxes.back().text.contains(QStringLiteral("Ошибка ввода-вывода: чтение")))
            << doubles.messages.boxes.back().text.toStdString();
    };
    const struct {
        const char* what;
        std::function<void()> meet;  // the list meets the bad sector under the second card
    } cases[] = {
        {"the item chosen",
         [&] {
             // The sector is stopped before the choice, so choosing the item already meets it, and
             // setting the index must not throw.
             stopReadsAt(UnitGlo::FKartIsh.path(), second, true);
             EXPECT_NO_THROW(list->setCurrentIndex(1));
         }},
        {"the card found again after a rewrite",
         [&] {
             list->setCurrentIndex(1);  // И-2, the second card
             // The bytes are taken before the sector is stopped; the rewrite turns the order И-1,
             // И-2, И-3 into И-3, И-1, И-2, so looking for key 702 now passes the record at the
             // stopped offset, which holds И-1.
             const QByteArray cards = folder.bytes("Baza/KartIsh.dat");
             stopReadsAt(UnitGlo::FKartIsh.path(), second, true);
             EXPECT_NO_THROW(UnitGlo::FKartIsh.replaceAll(cards.mid(2 * second) + cards.left(2 * second)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list->setCurrentIndex(0);
        c.meet();
        // Called twice to show that a failure is not remembered: each attempt reads again.
        failsWithReadError();
        failsWithReadError();
        // With the hook cleared the same insertion reads the card and copies И-2.
        fileio::setReadFaultHook({});
        click("WstawIshod");
        EXPECT_EQ(text("NashIshNom"), "И-2");
        // Puts the card's own number back, so the next case's check of an unchanged number holds.
        find<QLineEdit>("NashIshNom")->setText("77-ис");
    }
    // The list filled anew over the sector: the second card's item says why it shows no card.
    stopReadsAt(UnitGlo::FKartIsh.path(), second, true);
    EXPECT_NO_THROW(click("ZapolnSpIsh"));
    // The file still runs И-3, И-1, И-2, and the list shows the last record on top, so item 1 is
    // the record at the stopped offset and item 2 is И-3.
    EXPECT_TRUE(list->itemText(1).startsWith("Ошибка ввода-вывода: чтение")) << list->itemText(1).toStdString();
    EXPECT_TRUE(list->itemText(2).startsWith("И-3 "));
    fileio::setReadFaultHook({});
}

TEST_F(DocumentsTest, ColoursStoredForTheWindowsButNotForTheSticker)
{
    TForm1& form1 = openOnCard();
    // The colour dialog returns blue for the first request and red for the second.
    doubles.fileDialogs.colours = {QColor(0, 0, 255), QColor(255, 0, 0)};
    find<QAction>("N57")->trigger();
    EXPECT_EQ(form1.nashiOtmColour(), QColor(0, 0, 255));
    // The window colour is stored in the settings lines; the marker colour below changes only the
    // card.
    EXPECT_TRUE(UnitGlo::ChitatCwetFona().contains("Nashi clBlue"));
    const QStringList before = UnitGlo::ChitatCwetFona();
    click("nMarker");
    EXPECT_EQ(form1.nashiOtmColour(), QColor(255, 0, 0));
    EXPECT_EQ(UnitGlo::ChitatCwetFona(), before);
    click("nSave");
    // The marker reaches the file with the card's save, as clRed, on card index 1.
    EXPECT_EQ(storedCard(1).Marker.get(), "clRed");
}

TEST_F(DocumentsTest, FieldVisibilityStartsFromWhatTheWindowShows)
{
    TForm1& form1 = openOnCard();
    TWhodPogas whodPogas(form1);
    auto* list = whodPogas.findChild<QListWidget*>("CheckListBox1");
    // The first three fields start checked because the window shows them all.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(find<QGroupBox>("PerUto4")->isHidden());
    EXPECT_FALSE(find<QGroupBox>("DeloNomer")->isHidden());
    // The choice is written to the settings at once, as one line per key.
    const QStringList lines = UnitGlo::ChitatCwetFona();
    for (const char* line : {"vPiri 0", "vUto4 1", "vDelo 1"})
        EXPECT_TRUE(lines.contains(line)) << line;

    // The next start applies the stored choice; the last of two lines of a key wins.
    UnitGlo::ZapomniNastr("0", "vDelo");
    folder.write("CwetFona.ozt", folder.bytes("CwetFona.ozt") + "vDelo 1\r\nvUto4\r\n");
    TWhodPogas next(form1);
    EXPECT_FALSE(find<QGroupBox>("DeloNomer")->isHidden());
    EXPECT_TRUE(find<QGroupBox>("DolgPolNas")->isHidden());
}

TEST_F(DocumentsTest, MenuItemsLeadToTheirWindows)
{
    TForm1& form1 = openOnCard();
    // Both menu items stay disabled until the main window has the window they open.
    for (const char* name : {"N24", "N9"})
        EXPECT_FALSE(find<QAction>(name)->isEnabled()) << name;
    TShabloniDok shabloniDok;
    TWhodPogas whodPogas(form1);
    form1.setTemplatesWindow(&shabloniDok);
    form1.setFieldVisibilityWindow(&whodPogas);
    for (QDialog* dialog : {static_cast<QDialog*>(&shabloniDok), static_cast<QDialog*>(&whodPogas)}) {
        bool shown = false;
        // The action runs the dialog modally; the timer checks from inside its loop that it is
        // visible and then closes it.
        QTimer::singleShot(0, dialog, [&] {
            shown = dialog->isVisible();
            dialog->done(0);
        });
        find<QAction>(dialog == &shabloniDok ? "N24" : "N9")->trigger();
        EXPECT_TRUE(shown);
    }
    find<QAction>("N10")->trigger();
    // The help item asks for one topic, an empty one.
    EXPECT_EQ(doubles.help.topics, QStringList{QString()});
    // The help stands before the exit, which is the last item of the menu bar.
    const QList<QAction*> bar = find<QMenuBar>("MainMenu")->actions();
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar.last()->objectName(), "N4");
    EXPECT_EQ(bar[bar.size() - 2]->objectName(), "N10");
}
