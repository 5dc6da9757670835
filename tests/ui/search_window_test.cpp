/*
 * Drives the TPoisk search window over the incoming card file FAnketi and the working file
 * FRabAnket by clicking its controls by object name. Each test builds cards with makeCards, where
 * the word "Срочно" in Fabula is what the key-word searches find. A CardWindowDouble stands in for
 * the main window and records which card indices it was asked to show, how often it refreshed, the
 * working count it was given and the rows selected. Forward and backward steps keep separate
 * places, append each card found to the working file and end with a "Поиск окончен" box that
 * counts that file; boxes are read back from the service doubles.
 */
#include "incoming/search_window.h"

#include "core/storage/record_bytes.h"
#include "core/shared/unitglo_state.h"
#include "platform/service_doubles.h"
#include "widgets/date_picker.h"
#include "widgets/pick_list_combo.h"
#include "widgets/radio_group.h"

#include "../core/installed_clock.h"
#include "../core/temp_program_folder.h"
#include "card_window_double.h"
#include "incoming_cards.h"
#include "window_controls.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using UnitGlo::FAnketi;
using UnitGlo::FRabAnket;

// Today: 05.03.2024.
const double T = datevalue::fromDate(QDate(2024, 3, 5));

// Gives the last second of a day as a day fraction, adding 86399/86400 ≈ 0.99999, so endOfDay(T +
// 365) is the due-date bound set on activation and a card due at T + 365 + 0.9 still falls inside
// it.
double endOfDay(double day) { return day + 86399.0 / 86400.0; }

// Members are built in declaration order, so the service doubles, the temporary folder and the
// clock exist before the window, and main is built before window, which is constructed with it.
class SearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both card files are recreated before every test and closed after it, so cards appended
        // by one test are not seen by the next.
        FAnketi.recreate();
        FRabAnket.recreate();
    }
    void TearDown() override
    {
        FAnketi.close();
        FRabAnket.close();
    }

    // `count` cards numbered 1.., due tomorrow, registered yesterday; those at `urgent` (indices)
    // have "Срочно" in their contents.
    void makeCards(int count, std::initializer_list<int> urgent)
    {
        // Card numbers run from 1, so index i holds card i + 1: makeCards(10, {1, 4, 9}) puts
        // "Срочно" into cards 2, 5 and 10, while main.shown reports the indices 1, 4 and 9.
        for (int i = 0; i < count; ++i) {
            AnketaRec card = incomingCard(i + 1, T + 1.5, T - 1);
            card.Fabula.set(std::find(urgent.begin(), urgent.end(), i) != urgent.end() ? QStringLiteral("Срочно ответить")
                                                                                      : QStringLiteral("Ответить"));
            FAnketi.append(card);
        }
        // The main double gets one row more than there are cards; with 5 cards it has 6 rows, and
        // the number 6 typed into NPosNai is refused as beyond the list.
        main.rows = count + 1;
    }

    template <class W>
    W* control(const char* name)
    {
        return namedControl<W>(window, name);
    }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
    QString text(const char* name) { return control<QLineEdit>(name)->text(); }
    void type(const char* name, const QString& t) { control<QLineEdit>(name)->setText(t); }

    // Each box comes back as "caption: text"; the tests rely on each call returning only the boxes
    // raised since the previous one.
    QStringList takeBoxes() { return ::takeBoxes(doubles.messages); }

    ServiceDoubles doubles;
    TempProgramFolder folder;
    InstalledClock clock{at("2024-03-05T10:00:00")};
    CardWindowDouble main;
    TPoisk window{main};
};

// The end message when the working file holds three cards.
const QString End3 = QStringLiteral("Поиск окончен: Поиск окончен. 3 шт. в Рабочей картотеке");

}  // namespace

TEST_F(SearchWindowTest, ActivationSetsEveryConditionAndCountsMoreThanNinetyNineCards)
{
    // 150 cards give KoSE an upper number past 99, and the working file holds one unrelated card
    // that the opening must keep.
    makeCards(150, {});
    FRabAnket.append(incomingCard(900, T, T));
    main.combos[QStringLiteral("Rezultat")] = QStringList{QStringLiteral("Исполнено"), QStringLiteral("В работе")};
    main.combos[QStringLiteral("KomuPor")] = QStringList{QStringLiteral("Петров")};
    main.combos[QStringLiteral("Otdel")] = QStringList{QStringLiteral("Канцелярия")};
    main.combos[QStringLiteral("FIOAvtor")] = QStringList{QStringLiteral("Ёлкин")};
    // What a previous opening left behind.
    control<PickListCombo>("KomuPor")->setText(QStringLiteral("старое"));
    control<RadioGroup>("Kontrol")->setItemIndex(0);
    type("KlSlovo", QStringLiteral("старое"));
    type("Gorod", QStringLiteral("старое"));
    type("NPosNai", QStringLiteral("17"));

    window.show();  // the opening is the activation

    // After activation the number range spans all cards, both lower dates are NulDate, the
    // due-date bound is the end of the day a year ahead and the registration bound is the end of
    // today.
    EXPECT_EQ(control<QSpinBox>("NaSE")->value(), 1);
    EXPECT_EQ(control<QSpinBox>("KoSE")->value(), 150);
    EXPECT_DOUBLE_EQ(control<DatePicker>("NaDat")->value(), NulDate);
    EXPECT_DOUBLE_EQ(control<DatePicker>("KoDat")->value(), endOfDay(T + 365));
    EXPECT_DOUBLE_EQ(control<DatePicker>("SwhodData")->value(), NulDate);
    EXPECT_DOUBLE_EQ(control<DatePicker>("PoWhodData")->value(), endOfDay(T));
    EXPECT_EQ(control<PickListCombo>("Rezultat")->items(), main.combos[QStringLiteral("Rezultat")]);
    EXPECT_EQ(control<PickListCombo>("KomuPor")->items(), main.combos[QStringLiteral("KomuPor")]);
    EXPECT_EQ(control<PickListCombo>("Otdel")->items(), main.combos[QStringLiteral("Otdel")]);
    // Zayavitel takes its list from the main window's "FIOAvtor" list, not from a list of its own
    // name.
    EXPECT_EQ(control<PickListCombo>("Zayavitel")->items(), main.combos[QStringLiteral("FIOAvtor")]);
    for (const char* combo : {"Rezultat", "KomuPor", "Otdel", "Zayavitel"})
        EXPECT_EQ(control<PickListCombo>(combo)->text(), QString()) << combo;
    // The control group goes back to index 3, although the earlier opening left it at 0.
    EXPECT_EQ(control<RadioGroup>("Kontrol")->itemIndex(), 3);
    for (const char* edit : {"IshNomZayv", "KlSlovo", "SlNazv", "WhNash", "IshNash", "Gorod"})
        EXPECT_EQ(text(edit), QString()) << edit;
    // NPosNai starts at "0" because no card is shown yet, while KRab shows the working file's
    // count of 1.
    EXPECT_EQ(text("NPosNai"), "0");
    EXPECT_EQ(text("KRab"), "1");
    EXPECT_EQ(FRabAnket.count(), 1);  // an opening does not empty the working file

    // The upper picker keeps its last second when the person picks another day.
    control<DatePicker>("KoDat")->setDate(QDate(2024, 3, 20));
    // Picking 20 March yields that day's end-of-day value, not midnight, so a card due during the
    // 20th stays inside the range.
    EXPECT_DOUBLE_EQ(control<DatePicker>("KoDat")->value(), endOfDay(datevalue::fromDate(QDate(2024, 3, 20))));

    // Obnovit resets as well.
    type("SlNazv", QStringLiteral("письмо"));
    click("Obnovit");
    EXPECT_EQ(text("SlNazv"), QString());
    window.hide();
}

TEST_F(SearchWindowTest, ControlsGiveTheirConditions)
{
    // FormActivate is called directly, without showing the window, to reset the controls before
    // the test sets them.
    window.FormActivate();
    control<QSpinBox>("NaSE")->setValue(120);
    control<QSpinBox>("KoSE")->setValue(130);
    control<PickListCombo>("Rezultat")->setText(QStringLiteral("r"));
    control<RadioGroup>("Kontrol")->setItemIndex(2);
    control<PickListCombo>("KomuPor")->setText(QStringLiteral("k"));
    control<PickListCombo>("Otdel")->setText(QStringLiteral("o"));
    control<PickListCombo>("Zayavitel")->setText(QStringLiteral("z"));
    // Each edit gets its own object name as text, so a field read from the wrong edit shows up as
    // a mismatched string.
    const char* edits[] = {"IshNomZayv", "KlSlovo", "SlNazv", "WhNash", "IshNash", "Gorod"};
    for (const char* e : edits)
        type(e, QString::fromLatin1(e));

    // conditions() gathers every control into one IncomingSearch; the dates left alone keep their
    // activation defaults.
    const IncomingSearch s = window.conditions();
    EXPECT_EQ(s.naSE, 120);
    EXPECT_EQ(s.koSE, 130);
    EXPECT_EQ(s.rezultat, "r");
    EXPECT_EQ(s.kontrol, 2);
    EXPECT_EQ(s.komuPor, "k");
    EXPECT_EQ(s.otdel, "o");
    EXPECT_EQ(s.zayavitel, "z");
    EXPECT_EQ(s.ishNomZayv, "IshNomZayv");
    EXPECT_EQ(s.klSlovo, "KlSlovo");
    EXPECT_EQ(s.slNazv, "SlNazv");
    EXPECT_EQ(s.whNash, "WhNash");
    EXPECT_EQ(s.ishNash, "IshNash");
    EXPECT_EQ(s.gorod, "Gorod");
    EXPECT_DOUBLE_EQ(s.naDat, NulDate);
    EXPECT_DOUBLE_EQ(s.koDat, endOfDay(T + 365));
    EXPECT_DOUBLE_EQ(s.swhodData, NulDate);
    EXPECT_DOUBLE_EQ(s.poWhodData, endOfDay(T));
}

TEST_F(SearchWindowTest, ForwardStepsAppendShowAndEndWithTheMessage)
{
    // Cards 2, 5 and 10 match. Card 77 is already in the working file, and the global current card
    // is set to card 555 so the end of the test can check that the search leaves it alone.
    makeCards(10, {1, 4, 9});
    const AnketaRec earlier = incomingCard(77, T, T);
    FRabAnket.append(earlier);
    const AnketaRec shownByMain = incomingCard(555, T, T);
    UnitGlo::TekAnketa = shownByMain;
    window.FormActivate();
    // The key word is padded and upper-case, yet "Срочно" is still found, so the search trims it
    // and ignores case.
    type("KlSlovo", QStringLiteral("  СРОЧНО "));

    click("sNext");
    // The first step shows index 1 and NPosNai then reads "2", the shown card's number; the
    // working count 2 goes to both KRab and the main double.
    EXPECT_EQ(main.shown, (std::vector<int>{1}));
    EXPECT_EQ(text("NPosNai"), "2");
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{77, 2}));  // appended: the earlier card stays first
    EXPECT_EQ(text("KRab"), "2");
    EXPECT_EQ(main.vRab, "2");
    EXPECT_EQ(main.refreshes, 1);
    EXPECT_EQ(takeBoxes(), QStringList());

    click("sNext");
    EXPECT_EQ(main.shown, (std::vector<int>{1, 4}));
    EXPECT_EQ(takeBoxes(), QStringList());

    // The last card found: shown, and at once the end message.
    click("sNext");
    // Index 9 is the last card, so the end box follows in the same click; its count 4 is card 77
    // plus the three cards found.
    EXPECT_EQ(main.shown, (std::vector<int>{1, 4, 9}));
    EXPECT_EQ(text("NPosNai"), "10");
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Поиск окончен: Поиск окончен. 4 шт. в Рабочей картотеке")});

    // Past the end: the message again, nothing else changes.
    click("sNext");
    EXPECT_EQ(main.shown, (std::vector<int>{1, 4, 9}));
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{77, 2, 5, 10}));
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Поиск окончен: Поиск окончен. 4 шт. в Рабочей картотеке")});
    // Four clicks give four refreshes: the step past the end also refreshes main, though it adds
    // no card.
    EXPECT_EQ(main.refreshes, 4);

    // Every byte of a card found reaches the working file; the shared buffer is not the reader's.
    EXPECT_EQ(FRabAnket.readAll().mid(int(sizeof(AnketaRec))),
              FAnketi.readAll().mid(1 * int(sizeof(AnketaRec)), int(sizeof(AnketaRec))) +
                  FAnketi.readAll().mid(4 * int(sizeof(AnketaRec)), int(sizeof(AnketaRec))) +
                  FAnketi.readAll().mid(9 * int(sizeof(AnketaRec)), int(sizeof(AnketaRec))));
    // The global current card still holds every byte of card 555 after the steps.
    EXPECT_EQ(std::memcmp(&UnitGlo::TekAnketa, &shownByMain, sizeof(AnketaRec)), 0);
}

TEST_F(SearchWindowTest, BackwardStepsFromTheLastCardAndTheirOwnEnd)
{
    // Matches are at indices 0, 4 and 7, that is cards 1, 5 and 8.
    makeCards(10, {0, 4, 7});
    window.FormActivate();
    type("KlSlovo", QStringLiteral("срочно"));

    // The first backward step starts from the last card and moves down, showing 7 and then 4.
    click("sPred");
    click("sPred");
    EXPECT_EQ(main.shown, (std::vector<int>{7, 4}));
    EXPECT_EQ(takeBoxes(), QStringList());
    // The first card found: the backward search has passed the first record.
    click("sPred");
    // Once index 0 is reached, NPosNai reads "1" and End3 comes at once, with the working file
    // holding cards 8, 5 and 1.
    EXPECT_EQ(main.shown, (std::vector<int>{7, 4, 0}));
    EXPECT_EQ(text("NPosNai"), "1");
    EXPECT_EQ(takeBoxes(), QStringList{End3});
    click("sPred");
    EXPECT_EQ(main.shown, (std::vector<int>{7, 4, 0}));
    EXPECT_EQ(takeBoxes(), QStringList{End3});

    // A forward step goes on after the card the backward step showed last.
    click("sNext");
    EXPECT_EQ(main.shown, (std::vector<int>{7, 4, 0, 4}));
    // Card 5 is appended a second time, so the working file keeps duplicates.
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{8, 5, 1, 5}));
}

TEST_F(SearchWindowTest, StartingFromTheFirstOrTheLastCard)
{
    // Matches are at indices 2 and 5 (cards 3 and 6); card 77 in the working file shows what sEnd
    // removes.
    makeCards(6, {2, 5});
    FRabAnket.append(incomingCard(77, T, T));
    window.FormActivate();
    type("KlSlovo", QStringLiteral("срочно"));

    // sEnd shows the last card, empties the working file and blanks KRab, the main double's count
    // and NPosNai.
    click("sEnd");
    EXPECT_EQ(main.shown, (std::vector<int>{5}));
    EXPECT_EQ(FRabAnket.count(), 0);
    EXPECT_EQ(text("KRab"), QString());
    EXPECT_EQ(main.vRab, QString());
    EXPECT_EQ(text("NPosNai"), "0");
    click("sPred");  // from the last card
    // A backward step from the last card finds that card itself, index 5, and shows it again.
    EXPECT_EQ(main.shown, (std::vector<int>{5, 5}));

    // sBegin shows index 0 although card 1 has no "Срочно", and it adds nothing to the working
    // file.
    click("sBegin");
    EXPECT_EQ(main.shown, (std::vector<int>{5, 5, 0}));
    EXPECT_EQ(FRabAnket.count(), 0);
    click("sNext");  // from the first card
    EXPECT_EQ(main.shown, (std::vector<int>{5, 5, 0, 2}));
    // sBegin keeps the backward place: the next backward step goes on below card 6.
    click("sPred");
    EXPECT_EQ(main.shown, (std::vector<int>{5, 5, 0, 2, 2}));
    EXPECT_EQ(takeBoxes(), QStringList());
}

TEST_F(SearchWindowTest, AllAtOnceReplacesTheWorkingFile)
{
    makeCards(5, {});
    FAnketi.append(incomingCard(6, T + 366, T - 1));  // controlled more than a year ahead
    FAnketi.append(incomingCard(7, T + 1, T + 1));    // registered tomorrow
    FAnketi.append(incomingCard(8, T + 365 + 0.9, T + 0.9));  // both at the last minute of the ranges
    FRabAnket.append(incomingCard(77, T, T));
    window.FormActivate();

    click("WsehSrazu");
    // Cards 1 to 5 and card 8 fall inside both date ranges; card 77 is gone, so the working file
    // is replaced, not appended to.
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{1, 2, 3, 4, 5, 8}));
    EXPECT_EQ(text("KRab"), "6");
    EXPECT_EQ(main.vRab, "6");
    // The whole batch causes one refresh, and no card is shown.
    EXPECT_EQ(main.refreshes, 1);
    EXPECT_TRUE(main.shown.empty());
    EXPECT_EQ(text("NPosNai"), "0");
    EXPECT_EQ(takeBoxes(), QStringList());
    // The search stands at the end: a forward step only ends.
    click("sNext");
    EXPECT_TRUE(main.shown.empty());
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Поиск окончен: Поиск окончен. 6 шт. в Рабочей картотеке")});
}

TEST_F(SearchWindowTest, EmptyingTheWorkingFileStartsTheForwardSearchAgain)
{
    // Matches are at indices 1 and 3.
    makeCards(5, {1, 3});
    window.FormActivate();
    type("KlSlovo", QStringLiteral("срочно"));
    click("sNext");
    click("sPred");
    // The backward step started from the last card and found index 3.
    EXPECT_EQ(main.shown, (std::vector<int>{1, 3}));

    // RabZero empties the working file, blanks both counts and sets NPosNai back to "0".
    click("RabZero");
    EXPECT_EQ(FRabAnket.count(), 0);
    EXPECT_EQ(text("KRab"), QString());
    EXPECT_EQ(main.vRab, QString());
    EXPECT_EQ(text("NPosNai"), "0");
    click("sNext");
    // The forward search starts again from the first card and finds index 1.
    EXPECT_EQ(main.shown, (std::vector<int>{1, 3, 1}));
    click("sPred");  // the backward place is kept: on below card 4
    EXPECT_EQ(main.shown, (std::vector<int>{1, 3, 1, 1}));
    // Only the two cards appended after the emptying remain, both of them card 2.
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{2, 2}));
}

TEST_F(SearchWindowTest, ShowingTheNumberedCardAndClosing)
{
    makeCards(5, {3});
    // The window is shown so that the test can check whether nWihod closes it.
    window.show();
    ASSERT_TRUE(window.isVisible());

    // A number beyond the main list.
    type("NPosNai", QStringLiteral("6"));
    click("nWihod");
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Нет такого номера!: Нет такого номера! Исправьте номер")});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(main.shown.empty());

    // Not a number: the conversion error box, the window stays.
    type("NPosNai", QStringLiteral("два"));
    // "два" is not a number, so it raises one box with the Error icon and shows no card.
    click("nWihod");
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Error);
    takeBoxes();
    EXPECT_TRUE(window.isVisible());

    // The last card found.
    type("KlSlovo", QStringLiteral("срочно"));
    click("sNext");
    // A card appended behind the window's back, plus a cleared vRab, checks that nWihod sends the
    // working count afresh: 2.
    FRabAnket.append(incomingCard(77, T, T));
    main.vRab.clear();
    click("nWihod");
    EXPECT_EQ(main.shown, (std::vector<int>{3, 3}));
    // The last selected row, 4, is the index 3 of the card shown, plus one.
    EXPECT_EQ(main.selectedRows, (std::vector<int>{1, 1, 1, 4}));
    EXPECT_EQ(main.vRab, "2");
    EXPECT_FALSE(window.isVisible());
    // nWihod closes the dialog with Accepted.
    EXPECT_EQ(window.result(), QDialog::Accepted);

    // After an opening without a step: the first card.
    window.show();
    main.shown.clear();
    click("nWihod");
    // After reopening, NPosNai is "0" and nWihod shows the first card, index 0.
    EXPECT_EQ(main.shown, (std::vector<int>{0}));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SearchWindowTest, AnEmptyCardFileGivesMessagesNotErrors)
{
    // The card file stays empty; only the working file holds card 77.
    FRabAnket.append(incomingCard(77, T, T));
    window.FormActivate();
    const QString empty = QStringLiteral("Картотека пуста: В картотеке Входящих нет ни одной карточки");
    // Each of these three buttons raises the empty-file box, not an error.
    for (const char* button : {"sBegin", "sEnd", "nWihod"}) {
        click(button);
        EXPECT_EQ(takeBoxes(), QStringList{empty}) << button;
    }
    // None of them touches the working file.
    EXPECT_EQ(FRabAnket.count(), 1);
    // Each step ends at once and counts the one card in the working file.
    click("sNext");
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Поиск окончен: Поиск окончен. 1 шт. в Рабочей картотеке")});
    click("sPred");
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral("Поиск окончен: Поиск окончен. 1 шт. в Рабочей картотеке")});
    // WsehSrazu still replaces the working file, here with nothing, and raises no box.
    click("WsehSrazu");
    EXPECT_EQ(FRabAnket.count(), 0);
    EXPECT_EQ(takeBoxes(), QStringList());
    EXPECT_TRUE(main.shown.empty());
}
