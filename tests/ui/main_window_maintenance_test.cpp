/*
 * Tests the main window's maintenance commands: removing cards, compressing, cutting off old
 * cards, emptying the card file, importing old card files, leaving through the exit panel with or
 * without a backup, and restoring from an archive. It covers what each does when a write, a sync
 * or a backup step fails, and while the record of an unfinished command stands. MaintenanceTest
 * adds helpers that trigger actions by object name, snapshot the six card files, and tell whether
 * the program has ended. Failures are chosen through the atomicfile and backup fault hooks and a
 * DiskCalls filter. Answers to questions and file dialogs are queued in doubles before each
 * command.
 */
#include "main_window_fixture.h"

#include "core/incoming/incoming_list.h"
#include "core/maintenance/backup.h"
#include "core/maintenance/start_recovery.h"
#include "core/records/anketa_star_rec.h"
#include "core/settings/pick_lists.h"
#include "core/settings/settings_nokor.h"
#include "core/storage/atomic_file.h"
#include "core/storage/intent.h"
#include "core/storage/record_bytes.h"

#include "../core/disk_calls.h"
#include "../core/maintenance/zip_fixtures.h"
#include "incoming/exit_panel.h"
#include "platform/program_title.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <cstdint>
#include <functional>
#include <map>

namespace {

// The main, archive and working files for incoming and outgoing cards. Comparing them before and
// after a command shows whether it wrote anything.
const char* const kCardFiles[] = {"Baza/Anketi.dat", "Baza/ArhAnket.dat", "Temp/RabAnket.dat",
                                  "Baza/KartIsh.dat", "Baza/ArhIsh.dat",  "Temp/RabIsh.dat"};

}  // namespace

class MaintenanceTest : public MainWindowTest {
protected:
    // The hooks are set through free functions, so they stay in place past a test unless cleared
    // here. A fault left over would make later tests fail.
    ~MaintenanceTest() override
    {
        atomicfile::setFaultHook({});
        backup::setFaultHook({});
    }
    // ASSERT_NE returns from this void helper when the action is missing, so a wrong name fails
    // the test instead of dereferencing null.
    void trigger(const char* name) const
    {
        QAction* action = window->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    StringGrid* spisok() const { return find<StringGrid>("Spisok"); }
    ExitPanel* panel() const { return find<ExitPanel>("ZipProgress"); }
    std::map<QString, QByteArray> cardFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const char* f : kCardFiles)
            files[QString::fromLatin1(f)] = folder.bytes(QString::fromLatin1(f));
        return files;
    }
    // The program's end shows here as an accepted window with the main card file closed.
    bool ended() const { return window->result() == QDialog::Accepted && !UnitGlo::FAnketi.isOpen(); }
    // Two cards backed up on leaving, then the window opened again with the first card changed:
    // what a restore has to give back. Returns the card file as it was backed up.
    QByteArray backUpThenChangeTheFirstCard()
    {
        writeCards(2);
        open();
        // The stored folder is a Windows path. The panel maps it to the test's Backup folder.
        UnitGlo::SavePapkaBU = QStringLiteral("c:\\Tamrex\\Backup");
        trigger("N4");
        click("Sdelat");
        const QByteArray saved = folder.bytes("Baza/Anketi.dat");
        open();
        UnitGlo::FAnketi.write(0, card(7));
        return saved;
    }
    // Restores the archive that backUpThenChangeTheFirstCard wrote, with no box left from before.
    void restoreTheBackup()
    {
        // Clears earlier boxes so that captions() lists only what the restore said.
        doubles.messages.boxes.clear();
        doubles.fileDialogs.paths = {folder.path("Backup/b0000001.zip")};
        trigger("Bacup1");
    }
    QStringList captions() const
    {
        QStringList list;
        for (const auto& box : doubles.messages.boxes)
            list.append(box.caption);
        return list;
    }
};

TEST_F(MaintenanceTest, RemovingTheSelectedCardAsksByItsJournalNumberAndShowsTheLastCard)
{
    writeCards(4);
    open();
    spisok()->setRow(2);
    // Answer 2 is the button after "Удалить окончательно". It moves the card into the archive file
    // instead of dropping it.
    doubles.choice.answers = {2};
    click("nDelete");

    ASSERT_EQ(doubles.choice.questions.size(), 1);
    EXPECT_EQ(doubles.choice.questions[0].caption, "Действие с Карточкой");
    // The question names the card by its list position (2) and by journal number (102).
    EXPECT_EQ(doubles.choice.questions[0].line, "Карточка п/п 2, № по журналу 102: «" + card(2).NazwDok.get() + "»");
    EXPECT_EQ(doubles.choice.questions[0].first, "Удалить окончательно");
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(folder.bytes("Baza/ArhAnket.dat"), recordbytes::of(card(2)));
    EXPECT_EQ(spisok()->rowCount(), 4);
    // After the removal, row 2 shows what was card 3, and the window shows the last card, journal
    // number 104.
    EXPECT_EQ(spisok()->rowCells(2), incominglist::spisokRow(card(3), 2));
    EXPECT_EQ(text("GurN"), "104");
    EXPECT_EQ(window->position(), 2);
}

TEST_F(MaintenanceTest, RemovingTheOnlyCardLeavesTheBlankCardOfAnEmptyFile)
{
    writeCards(1);
    open();
    // Answer 1 removes for good: the archive file stays empty.
    doubles.choice.answers = {1};
    click("nDelete");
    EXPECT_EQ(storedCount(), 0);
    EXPECT_TRUE(folder.bytes("Baza/ArhAnket.dat").isEmpty());
    // With no cards left, the window shows a new blank card numbered 1 and hides the delete
    // button.
    EXPECT_EQ(text("GurN"), "1");
    EXPECT_EQ(UnitGlo::Regim, "New");
    EXPECT_TRUE(find("nDelete")->isHidden());
}

TEST_F(MaintenanceTest, AStaleListRowRemovesNothing)
{
    writeCards(3);
    open();
    spisok()->setRow(2);
    const QStringList shownRow = spisok()->rowCells(2);
    // The file changed underneath, not through the program: the list still shows the old card.
    QByteArray changed = folder.bytes("Baza/Anketi.dat");
    // Replaces the second record in the file (offset of one AnketaRec) with card 9, while the list
    // keeps showing card 2.
    changed.replace(qsizetype(sizeof(AnketaRec)), qsizetype(sizeof(AnketaRec)), recordbytes::of(card(9)));
    folder.write("Baza/Anketi.dat", changed);
    const auto before = cardFiles();
    ASSERT_EQ(spisok()->rowCells(2), shownRow);
    // The selected row no longer matches its record, so the removal stops before asking and
    // touches no file.
    click("nDelete");
    EXPECT_TRUE(doubles.choice.questions.isEmpty());
    EXPECT_EQ(captions(), QStringList({"Карточка не найдена"}));
    EXPECT_EQ(cardFiles(), before);
}

// writeCards(3) then writeCards(marked) leave two cards, the first marked for compression. KartIsh
// gets two outgoing records' worth of bytes, so each command has something it could change.
TEST_F(MaintenanceTest, NoChoiceOrTheThirdButtonTouchesNoFile)
{
    writeCards(3);
    UnitGlo::FAnketi.close();
    std::vector<AnketaRec> marked{card(1), card(2)};
    marked[0].Otmetka.set("уд");
    writeCards(marked);
    folder.write("Baza/KartIsh.dat", QByteArray(1136 * 2, '\x01'));
    open();
    for (const char* command : {"nDelete", "N20", "N13"})
        for (int answer : {0, 3}) {
            const auto before = cardFiles();
            doubles.choice.answers = {answer};
            if (QString::fromLatin1(command).startsWith(QLatin1Char('n')))
                click(command);
            else
                trigger(command);
            EXPECT_EQ(cardFiles(), before) << command << answer;
            EXPECT_TRUE(UnitGlo::FAnketi.isOpen()) << command << answer;
        }
    EXPECT_EQ(doubles.choice.questions.size(), 6);
}

TEST_F(MaintenanceTest, TheRightsLetterZIsNeededToRemove)
{
    writeCards(2);
    open();
    // Rights without Z: removal, compression and cut-off are each refused before any question or
    // date dialog.
    UnitGlo::PolzDostup = QStringLiteral("W");
    const auto before = cardFiles();
    click("nDelete");
    trigger("N20");
    trigger("N13");
    EXPECT_TRUE(doubles.choice.questions.isEmpty());
    EXPECT_TRUE(doubles.dateDialog.questions.isEmpty());
    EXPECT_EQ(captions(), QStringList(3, QStringLiteral("Операция не выполнена")));
    EXPECT_EQ(cardFiles(), before);
}

TEST_F(MaintenanceTest, CompressAndCutOffEndTheProgramAfterTheirMessage)
{
    std::vector<AnketaRec> cards{card(1), card(2), card(3)};
    cards[1].Otmetka.set("уд");
    // Card 2 is marked for compression, and card 3 is dated for the cut-off.
    cards[2].NashaWxodDat = day(2023, 3, 5);  // 366 days before today
    writeCards(cards);
    open();
    doubles.choice.answers = {2};
    trigger("N20");
    EXPECT_EQ(doubles.choice.questions[0].caption, "Удаление отмеченных Анкет из главной картотеки");
    EXPECT_EQ(captions(), QStringList({"Программа сейчас выключится"}));
    EXPECT_EQ(doubles.messages.boxes[0].text, "Программа сейчас выключится. Включите программу снова");
    EXPECT_TRUE(ended());
    EXPECT_EQ(folder.bytes("Baza/ArhAnket.dat"), recordbytes::of(cards[1]));

    // The program ended, so the window is built anew as for a new start.
    window.reset();
    open();
    doubles.choice.answers = {1};
    doubles.messages.boxes.clear();
    trigger("N13");
    ASSERT_EQ(doubles.dateDialog.questions.size(), 1);
    // The cut-off proposes card 3's date as the date to cut at.
    EXPECT_EQ(doubles.dateDialog.questions[0].proposal, QDate(2023, 3, 5));
    EXPECT_EQ(doubles.dateDialog.questions[0].explanation,
              "Входящие и Исходящие карточки до указанной даты будут удалены из Главных картотек. "
              "Введите дату отреза включительно");
    // Questions are not cleared between the two commands, so index 1 is the cut-off's own
    // question.
    EXPECT_EQ(doubles.choice.questions[1].caption, "Удаление отмеченных Карточек из главной картотеки");
    EXPECT_EQ(captions(), QStringList({"Операция выполнена"}));
    EXPECT_EQ(doubles.messages.boxes[0].text, "Операция выполнена. Запустите программу снова");
    EXPECT_TRUE(ended());
    // Only card 1 remains: compression removed card 2 and the cut-off removed card 3.
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), recordbytes::of(cards[0]));
}

// A cut-off done whose record's removal cannot be made durable: its message says so under the
// same caption.
TEST_F(MaintenanceTest, ACutOffWhoseRecordStaysSaysSoAfterItIsDone)
{
    std::vector<AnketaRec> cards{card(1), card(2)};
    // A 2020 date places card 1 before the cut-off date.
    cards[0].NashaWxodDat = day(2020, 1, 1);
    writeCards(cards);
    open();
    doubles.choice.answers = {1};
    {
        // The sync of the program folder that would make the record's removal durable fails; one
        // that follows a write of the record goes through.
        const QString root = QFileInfo(QDir::cleanPath(folder.path("."))).fileName();
        // Starting from a Write means a first sync of the root is not taken as one following the
        // record's rename.
        DiskCalls::Call last{DiskCalls::What::Write, {}};
        // Fails a sync of the program folder unless the call just before it renamed Tamrex.jrn.
        // The sync after writing the record succeeds, and the one after removing it fails. The
        // block bounds the filter's lifetime to the cut-off.
        const DiskCalls calls([&](const DiskCalls::Call& call) {
            const bool fails = call.what == DiskCalls::What::SyncFolder && call.file == root
                && !(last.what == DiskCalls::What::Rename && last.file == QLatin1String("Tamrex.jrn"));
            last = call;
            return fails;
        });
        trigger("N13");
    }
    EXPECT_EQ(captions(), QStringList({"Операция выполнена"}));
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    const QString text = doubles.messages.boxes[0].text;
    EXPECT_TRUE(text.startsWith("Операция выполнена. Запустите программу снова\nНо удаление записи")) << text.toStdString();
    EXPECT_TRUE(text.contains("следующий запуск программы проверит её снова")) << text.toStdString();
    EXPECT_TRUE(ended());
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), recordbytes::of(cards[1]));
}

TEST_F(MaintenanceTest, AFailedRemovalKeepsTheWindowWorkingOnUnchangedFiles)
{
    writeCards(3);
    open();
    const auto before = cardFiles();
    // Every atomic commit fails, so the removal and the compression (both answered 2) each fail
    // before changing a file, and the window keeps its four rows.
    atomicfile::setFaultHook([](atomicfile::Step step, const QString&) { return step == atomicfile::Step::Commit; });
    doubles.choice.answers = {2, 2};
    click("nDelete");
    trigger("N20");
    EXPECT_EQ(cardFiles(), before);
    EXPECT_FALSE(ended());
    EXPECT_EQ(spisok()->rowCount(), 4);
}

TEST_F(MaintenanceTest, EmptyingAFileAsksYesOrNoWithoutRights)
{
    writeCards(2);
    open();
    UnitGlo::PolzDostup = QStringLiteral("W");
    // Only one answer is queued. The second question gets the double's default, which here lets
    // the emptying go ahead.
    doubles.messages.answers = {MsgAnswer::No};
    trigger("N18");
    EXPECT_EQ(storedCount(), 2);
    EXPECT_FALSE(ended());
    trigger("N18");
    EXPECT_EQ(doubles.messages.boxes[1].text, "Удалить из Входящих все Карточки?");
    EXPECT_EQ(doubles.messages.boxes[1].icon, MsgIcon::Question);
    EXPECT_EQ(storedCount(), 0);
    // The program ends on its own: it says so first, or the end looks like a crash.
    ASSERT_EQ(doubles.messages.boxes.size(), 3);
    EXPECT_EQ(doubles.messages.boxes[2].text, "Программа сейчас выключится. Включите программу снова");
    EXPECT_EQ(doubles.messages.boxes[2].caption, "Программа сейчас выключится");
    EXPECT_TRUE(ended());
}

TEST_F(MaintenanceTest, ImportAppendsOldCardsAndAsksBeforeRepeatingKeys)
{
    writeCards(2);
    // A card in the old format whose key equals card 1's. Its dates are set to NulDate so that
    // they pass the import's check.
    AnketaStarRec old{};
    old.GurN = 5;
    old.Klu4 = card(1).Klu4;  // the key of a card already there
    old.NashaWxodDat = old.NeNashaIshDat = old.KontrolDate = old.KogdaIspolneno = NulDate;
    old.DataOtpisano = old.NasheIshData = old.DeloDat = old.DaWrSozd = old.DWKorr = NulDate;
    folder.write("Temp/old.dat", recordbytes::of(old));
    open();
    doubles.fileDialogs.paths = {folder.path("Temp/old.dat"), folder.path("Temp/old.dat")};
    // The file dialog is queued for both imports. The first import finds 1 of 1 keys repeated and,
    // on No, adds nothing.
    doubles.messages.answers = {MsgAnswer::No};
    trigger("N821");
    EXPECT_EQ(doubles.fileDialogs.calls[0].caption, "Укажите доливаемый в Главную файл карточек версий от 8.2 до 9.3.16");
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QStringLiteral("1 из 1")));
    EXPECT_EQ(storedCount(), 2);
    EXPECT_FALSE(ended());

    // The second import gets the default answer, so the old card is appended as the third card
    // with its journal number 5, and the program ends.
    trigger("N821");
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(storedCard(2).GurN, 5);
    EXPECT_TRUE(ended());
}

TEST_F(MaintenanceTest, ImportOfAnEmptyFileSaysSo)
{
    writeCards(2);
    // A file of zero bytes only is reported empty.
    folder.write("Temp/old.dat", QByteArray(100, '\0'));
    open();
    doubles.fileDialogs.paths = {folder.path("Temp/old.dat")};
    trigger("N52");
    EXPECT_EQ(captions(), QStringList({"Файл пустой"}));
    EXPECT_FALSE(ended());
}

TEST_F(MaintenanceTest, TheExitPanelSavesOnlyChangedPickListsMergedWithTheirFiles)
{
    writeCards(1);
    // Both pick lists start on disk. Only WidDok's box is changed, so Otdel.txt must keep its
    // bytes.
    picklists::write(folder.path("Baza/WidDoc.txt"), {"Письмо", "Жалоба"});
    picklists::write(folder.path("Baza/Otdel.txt"), {"Канцелярия"});
    const QByteArray otdel = folder.bytes("Baza/Otdel.txt");
    open();
    UnitGlo::SavePapkaBU = QStringLiteral("c:\\Tamrex\\Backup");
    find<PickListCombo>("WidDok")->setItems({"Письмо", "Приказ"});
    // The file changes behind the box after the window opened. Saving must keep the added "Запрос"
    // and also the box's own change, which drops "Жалоба" and adds "Приказ".
    picklists::write(folder.path("Baza/WidDoc.txt"), {"Письмо", "Жалоба", "Запрос"});  // another window's entry

    trigger("N4");
    EXPECT_TRUE(panel()->isVisibleTo(window.get()));
    EXPECT_EQ(find<QTabWidget>("Zakl1")->currentWidget(), find("TabSheet1"));
    const QStringList merged{"Письмо", "Приказ", "Запрос"};
    EXPECT_EQ(picklists::read(folder.path("Baza/WidDoc.txt")), merged);
    // The box keeps its list sorted.
    EXPECT_EQ(find<PickListCombo>("WidDok")->items(), QStringList({"Запрос", "Письмо", "Приказ"}));
    EXPECT_EQ(folder.bytes("Baza/Otdel.txt"), otdel);

    // BitBtn2 goes back to work with the card file still open. The second exit must not lose the
    // merged entries.
    click("BitBtn2");
    EXPECT_FALSE(panel()->isVisibleTo(window.get()));
    EXPECT_TRUE(UnitGlo::FAnketi.isOpen());
    // A second exit after going back to work keeps what the first one merged in.
    trigger("N4");
    EXPECT_EQ(picklists::read(folder.path("Baza/WidDoc.txt")), merged);
    click("BitBtn2");
    click("BitBtn1");
    EXPECT_EQ(doubles.help.topics, QStringList({"Работа_в_сети"}));
}

TEST_F(MaintenanceTest, LeavingWithoutACopyClosesTheFilesAndTheWindowsClosedWithIt)
{
    writeCards(1);
    open();
    QWidget outgoing;
    outgoing.show();
    // A window registered to close on exit. Leaving without a copy hides it and creates no Backup
    // folder.
    window->closeOnExit(&outgoing);
    trigger("N4");
    click("NeDelat");
    EXPECT_TRUE(ended());
    EXPECT_FALSE(outgoing.isVisible());
    EXPECT_FALSE(QFileInfo::exists(folder.path("Backup")));
}

TEST_F(MaintenanceTest, LeavingWithACopyWritesTheArchiveAndAFailureLetsWorkGoOn)
{
    writeCards(2);
    open();
    QWidget outgoing;  // another window of the program, open beside this one
    outgoing.show();
    // A trailing backslash must give the same Backup folder as without one.
    UnitGlo::SavePapkaBU = QStringLiteral("c:\\Tamrex\\Backup\\");
    trigger("N4");
    // While the copy is written nothing can be pressed, in no window; then the third file cannot
    // be read.
    std::vector<bool> enabledWhileWriting;
    int reads = 0;
    // The hook runs at each backup step. On its first call it records seven states, each expected
    // false: the panel buttons, the menu, the card panel and the other window are disabled, and
    // Gdems is visible (recorded negated). The third read of a file fails.
    backup::setFaultHook([&](backup::Step step, const QString&) {
        if (reads == 0) {
            for (const char* name : {"Sdelat", "NeDelat", "BitBtn2", "MainMenu", "CardPanel"})
                enabledWhileWriting.push_back(find(name)->isEnabled());
            enabledWhileWriting.push_back(!find("Gdems")->isVisibleTo(window.get()));
            enabledWhileWriting.push_back(outgoing.isEnabled());
        }
        return step == backup::Step::ReadFile && ++reads == 3;
    });
    click("Sdelat");
    EXPECT_EQ(enabledWhileWriting, std::vector<bool>(7, false));
    EXPECT_EQ(captions(), QStringList({"Резервное копирование"}));
    EXPECT_FALSE(ended());
    EXPECT_TRUE(UnitGlo::FAnketi.isOpen());
    EXPECT_TRUE(find<QPushButton>("NeDelat")->isEnabled());
    EXPECT_TRUE(find<QMenuBar>("MainMenu")->isEnabled());
    EXPECT_TRUE(outgoing.isEnabled());
    // The meters do not stay where the failed copy left them.
    EXPECT_EQ(find<QProgressBar>("AbMeter1")->value(), 0);
    EXPECT_EQ(find<QProgressBar>("AbMeter2")->value(), 0);
    // The failed copy leaves no archive file behind.
    EXPECT_TRUE(QDir(folder.path("Backup")).entryList(QDir::Files).isEmpty());

    backup::setFaultHook({});
    // With the hook cleared the copy succeeds, writes b0000001.zip and fills the second meter to
    // 1000.
    click("Sdelat");
    EXPECT_TRUE(ended());
    EXPECT_EQ(QDir(folder.path("Backup")).entryList(QDir::Files), QStringList({"b0000001.zip"}));
    EXPECT_EQ(find<QProgressBar>("AbMeter2")->value(), 1000);
}

TEST_F(MaintenanceTest, TheExitPanelNamesTheRealFoldersAndAFailedCopyLeavesNoProgressStanding)
{
    writeCards(2);
    open();
    UnitGlo::SavePapkaBU = QStringLiteral("c:\\Tamrex\\Backup");
    trigger("N4");
    // The stored text names a Windows folder; the panel names the folders the copy really uses.
    EXPECT_EQ(find<QLabel>("Label11")->text(), " Резервное копирование папки " + folder.path("Baza") + " ");
    EXPECT_EQ(find<QLabel>("Nadpis")->text(), " В папку " + folder.path("Backup") + " ");

    int reads = 0;
    // The third file read fails. Both meters must return to 0.
    backup::setFaultHook([&](backup::Step step, const QString&) { return step == backup::Step::ReadFile && ++reads == 3; });
    click("Sdelat");
    ASSERT_EQ(captions(), QStringList({"Резервное копирование"}));
    EXPECT_EQ(find<QProgressBar>("AbMeter1")->value(), 0);
    EXPECT_EQ(find<QProgressBar>("AbMeter2")->value(), 0);

    // The restore dialog opens on the folder the stored path maps to and names it in its caption.
    UnitGlo::ReadPapkaBU = QStringLiteral("c:\\Tamrex\\Backup");
    trigger("Bacup1");
    EXPECT_EQ(doubles.fileDialogs.calls.back().caption,
              "Укажите файл резерва для восстановления из " + folder.path("Backup"));
}

TEST_F(MaintenanceTest, RestoreGivesBackTheCardAsItWasAndEndsWithoutSaving)
{
    const QByteArray saved = backUpThenChangeTheFirstCard();
    // This list change would only reach disk through a save. The restore ends without saving, so
    // Nositel.txt is never written.
    find<PickListCombo>("Nositel")->setItems({"Флешка"});
    UnitGlo::ReadPapkaBU = QStringLiteral("c:\\Tamrex\\Backup");
    restoreTheBackup();
    EXPECT_EQ(doubles.fileDialogs.calls.back().folder, folder.path("Backup"));
    EXPECT_EQ(captions(), QStringList({"Программа сейчас выключится"}));
    EXPECT_TRUE(ended());
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), saved);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/Nositel.txt")));
}

TEST_F(MaintenanceTest, ARefusedArchiveChangesNothingAndWorkGoesOn)
{
    writeCards(2);
    // Bytes that are no zip. The restore refuses them while the files are still open, so nothing
    // closes and the exit panel stays hidden.
    folder.write("evil.zip", "not an archive at all");
    open();
    const auto before = cardFiles();
    doubles.fileDialogs.paths = {folder.path("evil.zip")};
    trigger("Bacup1");
    EXPECT_EQ(cardFiles(), before);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(UnitGlo::FAnketi.isOpen());
    EXPECT_FALSE(panel()->isVisibleTo(window.get()));
}

TEST_F(MaintenanceTest, ARestoreThatFailsAfterClosingTheFilesReopensThemAndWorkGoesOn)
{
    backUpThenChangeTheFirstCard();
    const auto before = cardFiles();
    // Every file replacement fails. The old files are put back and reopened, still holding card 7
    // at index 0.
    backup::setFaultHook([](backup::Step step, const QString&) { return step == backup::Step::ReplaceFile; });
    restoreTheBackup();
    EXPECT_EQ(captions(), QStringList({"Восстановление"}));
    EXPECT_EQ(cardFiles(), before);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(UnitGlo::FAnketi.isOpen());
    EXPECT_TRUE(UnitGlo::FRabAnket.isOpen());
    EXPECT_TRUE(find<QMenuBar>("MainMenu")->isEnabled());
    EXPECT_EQ(UnitGlo::FAnketi.at(0).GurN, card(7).GurN);
}

TEST_F(MaintenanceTest, ARestoreThatCannotPutTheOldFilesBackEndsTheProgramAndLeavesThemToTheNextStart)
{
    backUpThenChangeTheFirstCard();
    const auto before = cardFiles();
    int moves = 0;
    // The second replacement fails, and so does putting the files back. The restore cannot undo
    // itself, so it ends the program and leaves its record for the next start.
    backup::setFaultHook([&](backup::Step step, const QString&) {
        return step == backup::Step::PutBack || (step == backup::Step::ReplaceFile && ++moves == 2);
    });
    restoreTheBackup();
    backup::setFaultHook({});
    EXPECT_EQ(captions(), QStringList({"Восстановление", "Программа сейчас выключится"}));
    EXPECT_TRUE(doubles.messages.boxes.front().text.contains(QStringLiteral("при следующем запуске")));
    EXPECT_TRUE(ended());
    EXPECT_TRUE(QFileInfo::exists(intent::path()));
    // Settling at start handles that record, after which the card files are as they were before
    // the restore.
    EXPECT_EQ(startrecovery::settle().size(), 1);
    EXPECT_EQ(cardFiles(), before);
}

TEST_F(MaintenanceTest, ACutOffThatCouldNotFinishEndsTheProgramAfterSayingWhatWasCut)
{
    std::vector<AnketaRec> cards{card(1), card(2)};
    cards[0].NashaWxodDat = day(2020, 1, 1);
    writeCards(cards);
    // One outgoing card of zeros, without a date. Its commit fails after the incoming cards are
    // already cut, so the program ends, saying what was cut.
    folder.write("Baza/KartIsh.dat", QByteArray(1136, '\0'));  // an outgoing card without a date
    open();
    atomicfile::setFaultHook([](atomicfile::Step step, const QString& path) {
        return step == atomicfile::Step::Commit && path.endsWith(QStringLiteral("KartIsh.dat"));
    });
    doubles.choice.answers = {1};
    trigger("N13");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QStringLiteral("Входящие карточки по 05.03.2023 уже убраны")));
    EXPECT_TRUE(ended());
    EXPECT_EQ(storedCount(), 1);
    EXPECT_EQ(folder.bytes("Baza/KartIsh.dat"), QByteArray(1136, '\0'));
}

TEST_F(MaintenanceTest, HostileArchivesAreRefusedWithTheirReasonAndTheDataFolderStaysAsItWas)
{
    writeCards(2);
    open();
    // Snapshots every file and folder in Baza, so an archive that would add a file is caught too.
    const auto dataFolder = [&] {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(folder.path("Baza")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            files[name] = folder.bytes(QStringLiteral("Baza/") + name);
        return files;
    };
    const QByteArray cards = recordbytes::of(card(1)) + recordbytes::of(card(2));
    AnketaRec longText = card(3);
    // A text length beyond what the Fabula field holds.
    longText.Fabula.length = 250;
    AnketaRec noDate = card(3);
    // A value no date converts from.
    noDate.KontrolDate = 1e300;
    std::vector<ZipEntry> tooMany{{"Anketi.dat", cards}};
    // Anketi.dat plus 1000 more entries makes 1001, one past the limit.
    for (int i = 0; i < 1000; ++i)
        tooMany.push_back({QByteArray("f") + QByteArray::number(i), "x"});
    const QString archive = folder.path("chosen.zip");
    // Each case builds its archive only when run, so every case overwrites chosen.zip in turn.
    const auto zipped = [&](std::vector<ZipEntry> entries) { return [&archive, entries] { writeZip(archive, entries); }; };
    const auto raw = [&](QByteArray bytes) { return [this, bytes] { folder.write("chosen.zip", bytes); }; };
    const struct {
        const char* what;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"an entry that lies about its size",
         raw(zipbytes::lyingAboutSize(archive, "Anketi.dat", QByteArray(4 << 20, '\0'), 1176)),
         "\"Anketi.dat\" в нём длиннее, чем указано в оглавлении архива (1176 байт)"},
        {"a size near 2^63", raw(zipbytes::withHugeSize("Anketi.dat", "abc", (std::uint64_t(1) << 63) - 10)),
         "свободного места"},
        {"a card file with no whole card", zipped({{"Anketi.dat", QByteArray(1000, '\0')}}),
         "нет ни одной целой записи"},
        {"a card longer than its field", zipped({{"Anketi.dat", cards + recordbytes::of(longText)}}),
         "запись 3: текст длиннее своего поля"},
        {"a card date that is no date", zipped({{"Anketi.dat", recordbytes::of(noDate) + cards}}),
         "запись 1: дата не является датой"},
        {"a blank name", zipped({{"Anketi.dat", cards}, {" ", "x"}}), "пустое имя"},
        {"too many entries", zipped(tooMany), "не больше 1000"},
        {"a foreign archive, not restored on No", zipped({{"WIDDOC.TXT", "Письмо"}, {"Readme.txt", "x"}}),
         "нет картотеки Anketi.dat: это не полная резервная копия папки данных.\n\nБудут заменены файлы: "
         "WidDoc.txt.\nБудут добавлены файлы: Readme.txt."},
    };
    // WidDoc.txt must exist so that the foreign archive's WIDDOC.TXT is listed as replaced and
    // Readme.txt as added.
    if (!QFileInfo::exists(folder.path("Baza/WidDoc.txt")))
        folder.write("Baza/WidDoc.txt", "Письмо\r\n");
    const auto before = dataFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        doubles.messages.boxes.clear();
        // Only the foreign archive asks a question, and No keeps the data folder as it was.
        doubles.messages.answers = {MsgAnswer::No};
        doubles.fileDialogs.paths = {archive};
        trigger("Bacup1");
        ASSERT_EQ(doubles.messages.boxes.size(), 1);
        EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QString::fromUtf8(c.said)))
            << doubles.messages.boxes[0].text.toStdString();
        EXPECT_EQ(dataFolder(), before);
        EXPECT_FALSE(ended());
        EXPECT_TRUE(UnitGlo::FAnketi.isOpen());
        EXPECT_TRUE(find<QMenuBar>("MainMenu")->isEnabled());
    }
}

// A record left standing (a cut-off the start could not finish): every command that would write
// one of its own, or a file the record names, is refused with what stops the unfinished one and the
// way out, before anything is asked or touched.
TEST_F(MaintenanceTest, WhileACommandIsUnfinishedNoCommandThatWritesARecordOrItsFilesRuns)
{
    std::vector<AnketaRec> cards{card(1), card(2)};
    cards[1].Otmetka.set("уд");
    writeCards(cards);
    open();
    // A record of a cut-off stopped in its outgoing phase, with the reason stopping it.
    const QByteArray record = "command=cut-off\nphase=outgoing\nsum=0\n";
    folder.write("Tamrex.jrn", record);
    intent::stoppedBy(QStringLiteral("\"Temp\\RabIsh.dat\" - папка"));
    const auto before = cardFiles();
    // The answers are queued only to show they are never used: no command gets as far as asking.
    doubles.choice.answers = {1, 2, 2};
    // The removal of a card (for good too), the compression and the emptying of a file write files
    // the record owns: refused before they ask anything, by the guard's box.
    click("nDelete");
    trigger("N20");
    trigger("N18");
    trigger("N11");
    trigger("N13");
    trigger("N821");
    EXPECT_TRUE(doubles.choice.questions.isEmpty());
    EXPECT_TRUE(doubles.dateDialog.questions.isEmpty());
    EXPECT_TRUE(doubles.fileDialogs.calls.isEmpty());
    // The first four commands are refused by the guard's box under the program title. The cut-off
    // and the import are refused under "Операция не выполнена". Each box names the unfinished
    // command, what stops it, and the way out.
    EXPECT_EQ(captions(), QStringList({programTitle(), programTitle(), programTitle(), programTitle(),
                                       QStringLiteral("Операция не выполнена"), QStringLiteral("Операция не выполнена")}));
    for (const auto& box : doubles.messages.boxes) {
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Не завершена команда \"Удаление старых карточек\". Ей мешает: "
                                                       "\"Temp\\RabIsh.dat\" - папка.")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(intent::wayOut())) << box.text.toStdString();
    }
    // The removal names the main card file it would write, and N11 names the outgoing archive.
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QDir::toNativeSeparators(UnitGlo::FAnketi.path())));
    EXPECT_TRUE(doubles.messages.boxes[3].text.contains(QDir::toNativeSeparators(UnitGlo::FArhIsh.path())));
    EXPECT_EQ(cardFiles(), before);
    EXPECT_EQ(folder.bytes("Tamrex.jrn"), record);
    EXPECT_FALSE(ended());
    EXPECT_EQ(storedCount(), 2);
}

// The way out of a command no start can finish: the restore runs while its record stands, once the
// person has read what it does; it sets the record aside, then restores. On No nothing changes.
TEST_F(MaintenanceTest, WhileACommandIsUnfinishedTheRestoreAsksThenSetsItsRecordAside)
{
    const QByteArray saved = backUpThenChangeTheFirstCard();
    const QByteArray record = "command=cut-off\nphase=outgoing\nsum=0\n";
    folder.write("Tamrex.jrn", record);
    intent::stoppedBy(QStringLiteral("Ошибка ввода-вывода: чтение \"KartIsh.dat\": ошибка устройства"));
    const auto before = cardFiles();
    // With the record standing, the restore asks first. It explains that only files in the archive
    // are replaced and that the record is set aside. On No, the card files and the record keep
    // their bytes.
    doubles.messages.answers = {MsgAnswer::No};
    restoreTheBackup();
    ASSERT_EQ(captions(), QStringList({"Восстановление"}));
    const QString question = doubles.messages.boxes[0].text;
    EXPECT_TRUE(question.startsWith(QStringLiteral("Не завершена команда \"Удаление старых карточек\". Ей мешает: "
                                                   "Ошибка ввода-вывода: чтение \"KartIsh.dat\": ошибка устройства.")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Восстановление заменит в папке данных \"%1\" каждый файл, который есть "
                                                 "в архиве; файлы, которых в архиве нет, останутся как есть. Перед этим "
                                                 "запись незавершённой команды будет отложена")
                                      .arg(folder.path("Baza"))))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Будут заменены файлы: Anketi.dat")));
    EXPECT_EQ(cardFiles(), before);
    EXPECT_EQ(folder.bytes("Tamrex.jrn"), record);
    EXPECT_FALSE(ended());

    // On Yes, the record moves aside unchanged and the restore gives back the backed-up card file.
    doubles.messages.answers = {MsgAnswer::Yes};
    restoreTheBackup();
    EXPECT_EQ(captions(), QStringList({"Восстановление", "Программа сейчас выключится"}));
    EXPECT_TRUE(ended());
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), saved);
    EXPECT_FALSE(QFileInfo::exists(intent::path()));
    ASSERT_EQ(intent::setAsideRecords().size(), 1);
    QFile aside(intent::setAsideRecords()[0]);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), record);
}

// A restore that fails once the record is set aside leaves the files as they were, the record
// aside, and says where it lies.
TEST_F(MaintenanceTest, ARestoreThatFailsAfterSettingTheRecordAsideSaysWhereItLies)
{
    backUpThenChangeTheFirstCard();
    folder.write("Tamrex.jrn", "command=cut-off\nphase=outgoing\nsum=0\n");
    const auto before = cardFiles();
    // Every replacement fails after the record was set aside, so the second box says where the
    // record now lies and the files stay as they were.
    backup::setFaultHook([](backup::Step step, const QString&) { return step == backup::Step::ReplaceFile; });
    doubles.messages.answers = {MsgAnswer::Yes};
    restoreTheBackup();
    ASSERT_EQ(captions(), QStringList({"Восстановление", "Восстановление"}));
    ASSERT_EQ(intent::setAsideRecords().size(), 1);
    const QString said = doubles.messages.boxes[1].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("База не восстановлена, файлы остались как были:"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Запись незавершённой команды отложена в \"%1\"")
                                  .arg(QDir::toNativeSeparators(intent::setAsideRecords()[0]))))
        << said.toStdString();
    EXPECT_EQ(cardFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(intent::path()));
    EXPECT_FALSE(ended());
}
