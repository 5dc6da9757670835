/*
 * Opens the main window over card files written for each test and checks what its controls, lists
 * and counters show. shown() reads a control's visible text by its widget type, so one table of
 * object names and texts can cover the whole card. The tests go from filling the card and its side
 * lists from their files, through empty and damaged dates and the reserve box measured against a
 * fixed clock, to navigation with different numbers of cards, mirroring of a person's edits, and
 * the widths of boxes and columns. Most tests call Scatter for a card index and then Kakay before
 * reading controls.
 */
#include "main_window_fixture.h"

#include "../core/damaged_dates.h"
#include "../core/report_fixtures.h"

#include "core/records/soisp_rec.h"
#include "core/text/cp1251.h"
#include "core/records/spisfil_shablon_recs.h"
#include "widgets/date_picker.h"
#include "widgets/masked_date_edit.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>

#include <limits>

namespace {

// What a control shows, as the person reads it.
QString shown(QWidget* w)
{
    // A picker is read through its date formatted as dd.MM.yyyy, so the expected text does not
    // depend on the picker's own display format.
    if (auto* picker = qobject_cast<DatePicker*>(w))
        return picker->date().toString("dd.MM.yyyy");
    // displayText rather than text, so a masked edit with no value shows its blanks such as
    // "__.__.____", as on screen.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->displayText();
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->currentText();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return text->toPlainText();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return QString::number(spin->value());
    // No expected text is "?", so a control of a kind not handled above fails its check instead of
    // passing on an empty string.
    return "?";
}

}  // namespace

TEST_F(MainWindowTest, ShowRecordFillsEveryControlFromItsField)
{
    writeCards({card(1)});
    SoispRec soisp{};
    soisp.Klu4 = 500001;
    soisp.FIO.set("Акимов А.А.");
    soisp.Otdel.set("Бухгалтерия");
    // Two identical co-executor records with the card's key give two data rows under the header,
    // hence three rows in SoIspTab.
    folder.write("Baza/SpSoisp.dat", recordbytes::of(soisp) + recordbytes::of(soisp));
    SpisFilRec file{};
    file.Klu4 = 500001;
    // Two links carry the card's key around a zeroed record, so SkolPrik shows 2: only matching
    // records are counted.
    folder.write("Baza/SpisFil.dat", recordbytes::of(file) + recordbytes::of(SpisFilRec{}) + recordbytes::of(file));
    AnketaRec snapshot = card(1);
    snapshot.KomuPor.set("Петров");
    // History holds card 9 and a changed copy of card 1; only the copy is counted for card 1, so
    // IstorKol is 1 and its row shows "Петров".
    writeCards({card(9), snapshot}, "Baza/Istor.dat");
    open();

    // Expected for a picker whose field holds no date: the current day as the window's clock gives
    // it.
    const QString today = "05.03.2024";
    const struct {
        const char* control;
        QString text;
    } table[] = {
        {"GurN", "101"},
        {"Klu4Form1", "500001"},
        {"AdminFIO", "Пользователь 1"},
        {"DaWrSozd", "01.02.24 12:00"},
        {"DWKorr", "02.02.24 06:00"},
        {"Otmetka", ""},
        {"NeNashIshNom", "ис-1"},
        {"NeNashaIshDat", "20.02.2024"},
        {"WidDok", "Письмо"},
        {"DolgnAvt", "Директор"},
        {"FIOAvtor", "Морозов В.П."},
        {"NazwDok", "Документ 1"},
        {"OstSim", "40"},
        {"Fabula", "первая строка\nвторая"},
        {"OstFab", QString::number(200 - 21)},  // the line break counts two
        {"NashWxodNom", "1-вх"},
        {"NashaWxodDat", "21.02.2024"},
        {"Period", "Ежемесячно"},
        {"Uto4n", "до 5 числа"},
        {"Kontrol", "Поставить"},
        {"KontrolDate", "10.03.2024"},
        {"KontrolDateN", "10.03.2024"},
        {"KontrolWrem", "14:30"},
        {"KemOtpis", "Иванов И.И."},
        {"Rezolucia", "Ответить"},
        {"OstRezol", "52"},
        {"KomuPor", "Сидорова Е.В."},
        {"Otdel", "Канцелярия"},
        {"Rezultat", "В работе"},
        {"KogdaIspolnenoN", "__.__.____"},
        {"KogdaIspolneno", today},  // no date: the calendar opens on today
        {"Nositel", "Бумага"},
        {"DolgnSotrNas", "Секретарь"},
        {"Otpravitel", "АО \"Речной порт\""},
        {"DataOtpisano", "22.02.2024"},
        {"MestoNah", "Архив"},
        {"Listov", "250"},
        {"Ekzem", "3"},
        {"NashIshNom", "77-ис"},
        {"NasheIshDataN", "28.02.2024"},
        {"NasheIshData", "28.02.2024"},
        {"Telefon", "+7(495)123-45-67"},
        {"EMail", "port@example.ru"},
        {"DeloNom", "01-05"},
        {"DeloDatN", "15.01.2024"},
        {"DeloDat", "15.01.2024"},
        {"zIndex", "394018"},
        {"zGorod", "Воронеж"},
        {"zKrai", "Воронежская обл."},
        {"zRaion", "Центральный"},
        {"zUlDomKv", "ул. Мира, 1"},
        {"Wagnost", "Срочно"},
        {"TelIspoln", "+7(473)000-00-13"},
        {"ZvanAft", "к.т.н."},
        {"SkolPrik", "2"},
        {"IstorKol", "1"},
    };
    // Each row is checked on its own with the control name attached, so one wrong field does not
    // hide the others.
    for (const auto& row : table)
        EXPECT_EQ(shown(find(row.control)), row.text) << row.control;
    EXPECT_EQ(window->nashiOtmColour(), QColor(Qt::red));
    auto* soIsp = find<StringGrid>("SoIspTab");
    EXPECT_EQ(soIsp->rowCount(), 3);
    EXPECT_EQ(soIsp->rowCells(2), (QStringList{"Акимов А.А.", "Бухгалтерия"}));
    auto* istoriya = find<StringGrid>("Istoriya");
    EXPECT_EQ(istoriya->rowCount(), 2);
    EXPECT_EQ(istoriya->rowCells(1), (QStringList{"Петров", "10.03.24", "Ответить", "Иванов И.И.", "22.02.24", "1"}));
    // Compared as raw bytes, so the filler bytes must survive the copy into VtorAnketa as well.
    EXPECT_EQ(recordbytes::of(UnitGlo::VtorAnketa), recordbytes::of(card(1)));
}

TEST_F(MainWindowTest, SideRecordsAddedAfterTheCardsWereShownAreShownWithTheirCard)
{
    writeCards(2);
    open();  // the last card shown: the side files have been looked through once
    AnketaRec snapshot = card(1);
    snapshot.KomuPor.set("Петров");
    // Card 2 goes into the history too, so moving on to card 2 later also shows one history entry.
    UnitGlo::FIstor.append(card(2));
    UnitGlo::FIstor.append(snapshot);
    SoispRec soisp{};
    soisp.Klu4 = card(1).Klu4;
    soisp.FIO.set("Акимов А.А.");
    UnitGlo::FSpSoisp.append(soisp);
    SpisFilRec link{};
    link.Klu4 = card(1).Klu4;
    UnitGlo::FSpisFil.append(link);
    {
        // One more link, added by another program.
        QFile f(folder.path("Baza/SpisFil.dat"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Written straight to the file, not through FSpisFil, so SkolPrik of 2 shows the count is
        // taken from the file's contents, not only from appends made in this process.
        f.write(recordbytes::of(link));
    }

    click("SpeedButBeg");
    EXPECT_EQ(text("IstorKol"), "1");
    EXPECT_EQ(find<StringGrid>("Istoriya")->rowCells(1),
              (QStringList{"Петров", "10.03.24", "Ответить", "Иванов И.И.", "22.02.24", "1"}));
    // A co-executor with only a name set shows an empty department cell.
    EXPECT_EQ(find<StringGrid>("SoIspTab")->rowCells(1), (QStringList{"Акимов А.А.", ""}));
    EXPECT_EQ(text("SkolPrik"), "2");
    click("SpeedButNext");
    EXPECT_EQ(text("IstorKol"), "1");
    EXPECT_EQ(text("SkolPrik"), "0");
}

TEST_F(MainWindowTest, CardWithoutControlStateAndCoExecutorsShowsEmptyCells)
{
    AnketaRec c = card(1);
    c.Kontrol = -1;
    // A deadline eight hours past NulDate still counts as no date, in the list and in the masked
    // edit.
    c.KontrolDate = NulDate + 8.0 / 24;
    writeCards({c});
    open();
    EXPECT_EQ(shown(find("Kontrol")), "");
    auto* spisok = find<StringGrid>("Spisok");
    // cells takes the column first and counts the header as row 1, while the model index below
    // uses row 0 for the same card.
    EXPECT_EQ(spisok->cells(5, 1), "");
    EXPECT_EQ(spisok->cells(6, 1), "__.__.__");
    EXPECT_FALSE(spisok->model()->index(0, 6).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(text("KontrolDateN"), "__.__.____");
    EXPECT_EQ(find<StringGrid>("SoIspTab")->rowCount(), 2);  // one empty data row
    EXPECT_EQ(find<StringGrid>("SoIspTab")->rowCells(1).join(""), "");
}

TEST_F(MainWindowTest, DamagedDatesShowAsEmptyOnesWithoutAReserve)
{
    std::vector<AnketaRec> cards;
    for (const double x : damagedDates()) {
        AnketaRec c = card(int(cards.size()) + 1);
        reportfixtures::setDates(c, x);
        cards.push_back(c);
    }
    writeCards(cards);
    clock.set(at("2024-03-05T10:00:00"));
    open();
    auto* spisok = find<StringGrid>("Spisok");
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(damagedDates()[i]);
        // Scatter takes the 0-based card index; every date field of card i holds the same damaged
        // value.
        window->Scatter(int(i));
        window->Kakay();
        for (const char* edit : {"KontrolDateN", "KogdaIspolnenoN", "NasheIshDataN", "DeloDatN"})
            EXPECT_EQ(text(edit), "__.__.____") << edit;
        for (const char* picker : {"NeNashaIshDat", "NashaWxodDat", "KontrolDate", "DataOtpisano"})
            EXPECT_EQ(shown(find(picker)), "01.01.1901") << picker;
        EXPECT_EQ(text("DaWrSozd"), "01.01.01 00:00");
        EXPECT_EQ(text("KontrolWrem"), "00:00");
        EXPECT_EQ(text("Zapas"), "");
        // List row i + 1 holds card i, since row 0 of cells is the header.
        EXPECT_EQ(spisok->cells(6, int(i) + 1), "__.__.__");
        EXPECT_FALSE(spisok->model()->index(int(i), 6).data(Qt::BackgroundRole).isValid());
    }
}

TEST_F(MainWindowTest, ReserveUntilTheControlDeadline)
{
    const double today = day(2024, 3, 5);
    const QColor windowColour = QApplication::palette().color(QPalette::Base);
    // With the clock at 10:00 on today, a deadline at 08:00 is two hours past and shows 0с-2ч
    // under the caption Прокол on black; exactly one day ahead shows 1с0ч on red, while one day
    // and fifteen minutes also shows 1с0ч but on green, so green starts only above exactly one
    // day. No deadline or an executed card shows no text on cyan.
    const struct {
        const char* what;
        double deadline;
        const char* status;
        QString zapas;
        QString caption;
        // windowColour is the palette's Base colour, read at the start, so the expected text
        // colour follows the platform's palette.
        QColor background;
        QColor text;
    } cases[] = {
        {"no deadline", NulDate + 8.0 / 24, "Нет", "", "Запас", Qt::cyan, Qt::black},
        {"executed", today - 3, "Исполнено", "", "Запас", Qt::cyan, Qt::black},
        {"today 08:00 seen at 10:00", today + 8.0 / 24, "Нет", "0с-2ч", "Прокол", Qt::black, windowColour},
        {"now", today + 10.0 / 24, "Нет", "0с0ч", "Запас", Qt::red, windowColour},
        {"exactly one day", today + 1 + 10.0 / 24, "Нет", "1с0ч", "Запас", Qt::red, windowColour},
        {"1.01 days", today + 1 + (10 * 60 + 15) / 1440.0, " Нет ", "1с0ч", "Запас", Qt::green, Qt::black},
        {"two and a quarter", today + 2 + 16.0 / 24, "Нет", "2с6ч", "Запас", Qt::green, Qt::black},
    };
    std::vector<AnketaRec> cards;
    for (const auto& c : cases) {
        AnketaRec r = card(int(cards.size()) + 1);
        r.KontrolDate = c.deadline;
        // With "Исполнено" the reserve stays empty even though the deadline is three days past.
        r.Rezultat.set(c.status);
        cards.push_back(r);
    }
    writeCards(cards);
    // A fixed clock makes every difference in the cases exact.
    clock.set(at("2024-03-05T10:00:00"));
    open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        window->Scatter(int(i));
        window->Kakay();
        const auto& c = cases[i];
        auto* box = find<QGroupBox>("ZapOkno");
        EXPECT_EQ(text("Zapas"), c.zapas) << c.what;
        EXPECT_EQ(box->title(), c.caption) << c.what;
        EXPECT_EQ(box->palette().color(QPalette::Window), c.background) << c.what;
        EXPECT_EQ(box->palette().color(QPalette::WindowText), c.text) << c.what;
    }
    // The list compares days only: the card overdue by two hours is red there, as due today.
    const QVariant cell = find<StringGrid>("Spisok")->model()->index(2, 6).data(Qt::BackgroundRole);
    // Model row 2 holds the third case, whose deadline passed two hours earlier the same day.
    EXPECT_EQ(cell.value<QColor>(), QColor(Qt::red));
    // " Нет " is "Нет" for the status colour.
    EXPECT_EQ(find("Rezultat")->palette().color(QPalette::Base), QColor(Qt::red));
}

TEST_F(MainWindowTest, NavigationWithZeroOneTwoAndFiveCards)
{
    // Each step: a command, then the journal number shown and the list row selected (0: none).
    struct Step {
        const char* command;  // a button, or "row N" for a press on list row N
        QString gurN;
        int row;
    };
    // Each case starts where open() leaves the window, on the last card: with two cards, Pred goes
    // to 101 and stays there, Next to 102 and stays there. With five, a press on header row 0
    // keeps card 104, and nNew shows number 106 while the list stays on row 5.
    const struct {
        int cards;
        std::vector<Step> steps;
    } cases[] = {
        {0, {{"SpeedButBeg", "1", 0}, {"SpeedButPred", "1", 0}, {"SpeedButNext", "1", 0}, {"SpeedButEnd", "1", 0}}},
        {1, {{"SpeedButEnd", "101", 1}, {"SpeedButNext", "101", 1}, {"SpeedButPred", "101", 1},
             {"SpeedButBeg", "101", 1}}},
        {2, {{"SpeedButPred", "101", 1}, {"SpeedButPred", "101", 1}, {"SpeedButNext", "102", 2},
             {"SpeedButNext", "102", 2}, {"SpeedButBeg", "101", 1}, {"SpeedButEnd", "102", 2}}},
        {5, {{"SpeedButBeg", "101", 1}, {"SpeedButNext", "102", 2}, {"row 5", "105", 5}, {"SpeedButPred", "104", 4},
             {"row 0", "104", 4}, {"row 2", "102", 2}, {"SpeedButEnd", "105", 5}, {"SpeedButNext", "105", 5},
             {"nNew", "106", 5}, {"SpeedButPred", "105", 5}}},
    };
    for (const auto& c : cases) {
        writeCards(c.cards);
        open();
        auto* spisok = find<StringGrid>("Spisok");
        for (const Step& s : c.steps) {
            const QString command = s.command;
            if (command.startsWith("row ")) {
                // As the grid does: a press on a data row selects it, then reports the press.
                const int row = command.mid(4).toInt();
                // A header press selects nothing and only reports, so the shown card must not
                // change.
                if (row > 0)
                    spisok->setRow(row);
                emit spisok->mousePressed(0, row);
            } else
                click(s.command);
            EXPECT_EQ(text("GurN"), s.gurN) << c.cards << " cards, " << s.command;
            EXPECT_EQ(spisok->row(), s.row) << c.cards << " cards, " << s.command;
        }
        // No step, even past either end of the list, may raise a box.
        EXPECT_TRUE(doubles.messages.boxes.isEmpty());
        // The window is destroyed and the data files closed before the next case writes its own
        // cards and opens again.
        window.reset();
        UnitGlo::CloseDataFiles();
    }
}

TEST_F(MainWindowTest, NavigatingFromANewCardShowsStoredCardsInModeKorr)
{
    writeCards(3);
    TForm1& w = open();
    click("nNew");
    EXPECT_EQ(UnitGlo::Regim, "New");
    EXPECT_TRUE(find("nNew")->isHidden());
    // Leaving the new card for a stored one returns to Korr, which brings back nNew and enables
    // the print menu.
    click("SpeedButBeg");
    EXPECT_EQ(UnitGlo::Regim, "Korr");
    EXPECT_FALSE(find("nNew")->isHidden());
    EXPECT_TRUE(w.printMenu()->isEnabled());
    // Counters after moving to the first of the three stored cards; the abandoned new card does
    // not raise the total.
    EXPECT_EQ(text("NNaidena"), "1");
    EXPECT_EQ(text("WsegoKarto4ek"), "3");
}

TEST_F(MainWindowTest, PersonsChangesAreMirroredAndCounted)
{
    writeCards(1);
    open();
    // A date the person picks goes into the masked edit; the program's own settings do not.
    auto* picker = find<DatePicker>("KogdaIspolneno");
    // Going through the QDateTimeEdit base is the change that gets mirrored; DatePicker's own
    // setDate, used on DeloDat next, leaves DeloDatN at the card's date.
    picker->QDateTimeEdit::setDate(QDate(2024, 3, 20));
    EXPECT_EQ(text("KogdaIspolnenoN"), "20.03.2024");
    find<DatePicker>("DeloDat")->setDate(QDate(2024, 3, 21));
    EXPECT_EQ(text("DeloDatN"), "15.01.2024");

    auto* rezultat = find<PickListCombo>("Rezultat");
    rezultat->setText("Нет");
    EXPECT_EQ(text("KogdaIspolnenoN"), "20.03.2024");  // not the person's change
    // Only the edited signal counts as the person's change: it sets KogdaIspolnenoN to the current
    // day and colours the combo red with white text.
    emit rezultat->edited("Нет");
    EXPECT_EQ(text("KogdaIspolnenoN"), "05.03.2024");
    EXPECT_EQ(rezultat->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(rezultat->palette().color(QPalette::Text), QColor(Qt::white));

    find<QPlainTextEdit>("Fabula")->setPlainText(QString(210, 'x'));
    // 210 characters against a limit of 200 leave -10: the remainder may go negative.
    EXPECT_EQ(text("OstFab"), "-10");
    // A pasted emoji takes one place, as it is stored.
    find<PickListCombo>("NazwDok")->setText("Письмо 😀");
    // "Письмо 😀" counts 8 against a limit of 50, since "Документ 1" left 40; Rezolucia's limit is
    // 60, since "Ответить" left 52, and two emoji count 2.
    EXPECT_EQ(text("OstSim"), "42");
    find<PickListCombo>("Rezolucia")->setText("😀😀");
    EXPECT_EQ(text("OstRezol"), "58");
}

TEST_F(MainWindowTest, EveryEditShowsTheStartOfItsTextOnceThePickListsAreLoaded)
{
    AnketaRec c = card(1);
    c.Rezolucia.set("Рассмотреть на совещании у главы администрации района");
    c.FIOAvtor.set("Константинопольский Константин К.");
    writeCards({c});
    // A pick list for Rezolucia, read from a cp1251 file with CRLF line ends, loads as the window
    // opens, and the long texts make the cursor position visible.
    folder.write("Baza/Rezoluc.txt", cp1251::encode("Ознакомиться\r\nРассмотреть\r\n"));
    open();
    // Only editable edits visible in the window are checked; the parent's name in the message
    // tells the edits inside combos apart.
    for (QLineEdit* edit : find("CardPanel")->findChildren<QLineEdit*>())
        if (!edit->isReadOnly() && edit->isVisibleTo(window.get())) {
            EXPECT_EQ(edit->cursorPosition(), 0) << edit->parent()->objectName().toStdString() << ' '
                                                 << edit->objectName().toStdString();
        }
}

TEST_F(MainWindowTest, NumberBoxesAreWideEnoughForTheLargestNumberTheyAccept)
{
    AnketaRec c = card(1);
    // The largest 32-bit value must show in full in Listov, digit for digit.
    c.Listov = std::numeric_limits<std::int32_t>::max();
    writeCards({c});
    TForm1& w = open();
    w.show();
    QApplication::processEvents();
    for (const char* name : {"Listov", "Ekzem"}) {
        auto* box = find<QSpinBox>(name);
        // Qt's own size hint makes room for the text of the maximum beside the arrows.
        EXPECT_GE(box->width(), box->sizeHint().width()) << name;
        EXPECT_EQ(box->maximum(), std::numeric_limits<int>::max()) << name;
    }
    EXPECT_EQ(find<QSpinBox>("Listov")->text(), "2147483647");
}

// The usual values show whole: the result in both lists, the department beside the executor.
TEST_F(MainWindowTest, UsualValuesShowWholeInTheListsAndTheCard)
{
    TForm1& w = open();
    w.show();
    const QString result = QStringLiteral("На исполнении");
    for (const char* grid : {"Spisok", "RabTab"}) {
        auto* g = find<StringGrid>(grid);
        // Column 0 of both lists must fit "На исполнении" in the grid's own font with 6 pixels to
        // spare.
        EXPECT_GE(g->colWidth(0), g->fontMetrics().horizontalAdvance(result) + 6) << grid;
    }
    auto* otdel = find<PickListCombo>("Otdel");
    // The combo's line edit, not the whole combo with its button, must fit the department name.
    EXPECT_GE(otdel->lineEdit()->width(), otdel->fontMetrics().horizontalAdvance(QStringLiteral("Юридический отдел")));
}
