#include "incoming/reminder_window.h"

#include "core/text/cp1251.h"
#include "core/shared/unitglo_state.h"
#include "platform/service_doubles.h"
#include "widgets/bar_chart.h"
#include "widgets/line_list.h"
#include "widgets/radio_group.h"

#include "../core/installed_clock.h"
#include "../core/reads_stop.h"
#include "../core/temp_program_folder.h"
#include "card_window_double.h"
#include "incoming_cards.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using UnitGlo::FAnketi;
using UnitGlo::FRabAnket;

// Today: Tuesday 05.03.2024. The day boxes cover Thursday 07.03 to Wednesday 13.03; the fourth is a Sunday.
const double T = datevalue::fromDate(QDate(2024, 3, 5));

AnketaRec card(int gurN, double kontrolDate, int kontrol = 1, const char* rezultat = "", double wxodDat = T)
{
    AnketaRec r = incomingCard(gurN, kontrolDate, wxodDat);
    r.Kontrol = kontrol;
    r.Rezultat.set(QString::fromUtf8(rezultat));
    r.NazwDok.set(QStringLiteral("Письмо"));
    r.KomuPor.set(QStringLiteral("Петров"));
    r.TelIspoln.set(QStringLiteral("1234"));
    return r;
}

class ReminderWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FAnketi.recreate();
        FRabAnket.recreate();
        UnitGlo::RegimPechati = QStringLiteral("Prosm");
    }
    void TearDown() override
    {
        FAnketi.close();
        FRabAnket.close();
        UnitGlo::RegimPechati.clear();
    }

    // One card for each case the window tells apart, in no date order.
    void makeCards()
    {
        for (const AnketaRec& c : {
                 card(1, T - 31 + 0.5),             // overdue by 31 days: nowhere
                 card(2, T - 30 + 0.99),            // overdue by 30 days
                 card(3, T + 0.997),                // today 23:55
                 card(4, T + 0.5, 2),               // today, only for information
                 card(5, T + 0.5, 1, "Исполнено  "),  // today, executed
                 card(6, T - 1 + 0.9),              // yesterday
                 card(7, T + 1),                    // tomorrow
                 card(8, T + 2 + 0.4),              // first day box
                 card(9, T + 5, 1, "исполнено"),    // Sunday; another word than "Исполнено"
                 card(10, T + 8 + 0.99),            // last day box
                 card(11, T + 9),                   // after the boxes
                 card(12, T + 1, 0),                // tomorrow, control taken off
             })
            FAnketi.append(c);
    }

    template <class W>
    W* control(const QString& name)
    {
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const char* name) { return control<QLineEdit>(QLatin1String(name))->text(); }
    QString lines(const char* name)
    {
        const LineList* list = control<LineList>(QLatin1String(name));
        QStringList all;
        for (int row = 0; row < list->count(); ++row)
            all.append(list->line(row));
        return all.join(QLatin1Char('\n'));
    }
    void click(const char* name) { control<QAbstractButton>(QLatin1String(name))->click(); }
    void chooseTipPrint(int index) { control<RadioGroup>(QStringLiteral("TipPrint"))->setItemIndex(index); }

    // The data file of the last report of a kind, as text.
    QString report(const char* kind)
    {
        return cp1251::decode(folder.bytes(QStringLiteral("REPORT/%1Dat.txt").arg(QLatin1String(kind))));
    }
    QString reportStarted() const
    {
        return doubles.launcher.starts.isEmpty() ? QString() : doubles.launcher.starts.first().arguments.value(0);
    }

    ServiceDoubles doubles;
    TempProgramFolder folder;
    InstalledClock clock{at("2024-03-05T10:00:00")};
    CardWindowDouble main;
    TPervay window{main};
};

}  // namespace

TEST_F(ReminderWindowTest, OpeningFillsHeadingsListsDayBoxesAndChart)
{
    makeCards();
    const AnketaRec shownByMain = card(555, T);
    UnitGlo::TekAnketa = shownByMain;
    window.show();

    EXPECT_EQ(text("KDPosch"), "Понедельник 04.03.2024");
    EXPECT_EQ(text("KDSeg"), "Вторник 05.03.2024");
    EXPECT_EQ(text("KDZavtr"), "Среда 06.03.2024");
    EXPECT_EQ(lines("Prosr"), "2. 04.02.24 Письмо Петров 1234\n6. 04.03.24 Письмо Петров 1234");
    EXPECT_EQ(lines("Segodnya"), "3. Письмо Петров 1234");
    EXPECT_EQ(lines("Zavtra"), "7. Письмо Петров 1234");
    EXPECT_EQ(text("Prost"), "2");
    EXPECT_EQ(text("Sego"), "1");
    EXPECT_EQ(text("Zavtrak"), "1");

    const char* names[] = {"Четверг", "Пятница", "Суббота", "Воскресение", "Понедельник", "Вторник", "Среда"};
    const char* kd[] = {"KD1", "KD2", "KD3", "Kd4", "KD5", "KD6", "KD7"};
    const char* counts[] = {"1", "0", "0", "1", "0", "0", "1"};
    for (int k = 0; k < 7; ++k) {
        auto* box = control<QGroupBox>(QStringLiteral("gb%1").arg(k + 1));
        EXPECT_EQ(box->title(), QString::fromUtf8(names[k])) << k;
        EXPECT_EQ(box->palette().color(QPalette::Window), k == 3 ? QColor(0xFF, 0xB3, 0xB3) : QColor(0xD3, 0xE4, 0xF8)) << k;
        EXPECT_EQ(control<QLabel>(QStringLiteral("l%1").arg(k + 1))->text(), QString::number(7 + k).rightJustified(2, u'0'));
        EXPECT_EQ(text(kd[k]), QString::fromLatin1(counts[k])) << kd[k];
    }
    EXPECT_EQ(control<RadioGroup>(QStringLiteral("rg"))->itemIndex(), 0);

    const QColor grey(0x60, 0x60, 0x60), red(0xFF, 0, 0), green(0xD2, 0xFF, 0xA6), cyan(0xBF, 0xFF, 0xFF);
    const QList<BarChart::Bar> expected = {
        {"04.03", 2, grey}, {"05.03", 1, red},   {"06.03", 1, green}, {"07.03", 1, cyan}, {"08.03", 0, cyan},
        {"09.03", 0, cyan}, {"10.03", 1, cyan}, {"11.03", 0, cyan},  {"12.03", 0, cyan}, {"13.03", 1, cyan},
    };
    EXPECT_EQ(control<BarChart>(QStringLiteral("Chart1"))->bars(), expected);

    // The working file was empty: it now holds the overdue cards, once.
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{2, 6}));
    EXPECT_EQ(main.vRab, "2");
    window.hide();
    window.show();
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{2, 6}));
    EXPECT_EQ(lines("Prosr").count(QLatin1Char('\n')), 1);
    window.hide();

    EXPECT_EQ(std::memcmp(&UnitGlo::TekAnketa, &shownByMain, sizeof(AnketaRec)), 0);
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

// A card a bad sector keeps from being read once the lists are shown: its line says the read
// error, the drawing does not fail, and the other lines stand.
TEST_F(ReminderWindowTest, ALineWhoseCardCannotBeReadSaysTheReadError)
{
    makeCards();
    window.show();
    stopReadsAt(FAnketi.path(), 5 * qint64(sizeof(AnketaRec)), true);  // card 6 and after
    FAnketi.write(0, FAnketi.at(0));  // a change of the file: the lines read their cards again
    const QStringList overdue = lines("Prosr").split(QLatin1Char('\n'));
    ASSERT_EQ(overdue.size(), 2);
    EXPECT_EQ(overdue[0], "2. 04.02.24 Письмо Петров 1234");
    EXPECT_TRUE(overdue[1].startsWith(QStringLiteral("Ошибка ввода-вывода: чтение"))) << overdue[1].toStdString();
    EXPECT_NO_THROW(control<LineList>(QStringLiteral("Prosr"))->grab());
    fileio::setReadFaultHook({});
}

TEST_F(ReminderWindowTest, AWorkingFileWithCardsGetsNoOverdueCardsYetTheirPrintHasThem)
{
    makeCards();
    FAnketi.append(card(13, T - 20));  // overdue, after a later one in the file
    FRabAnket.append(card(77, T + 40));
    main.vRab.clear();
    window.FormActivate();
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{77}));
    EXPECT_EQ(main.vRab, QString());

    const struct {
        bool sorted;
        QStringList printed;  // journal numbers in the report, in its order
    } cases[] = {{false, {"2", "6", "13"}}, {true, {"2", "13", "6"}}};
    chooseTipPrint(2);
    for (const auto& c : cases) {
        control<QCheckBox>(QStringLiteral("SortirDK"))->setChecked(c.sorted);
        doubles.launcher.starts.clear();
        click("ProsrPr");
        // The working selection the person built stays as it was.
        EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{77}));
        EXPECT_EQ(main.vRab, QString());
        EXPECT_EQ(reportStarted(), "SidSkDat.txt");
        const QString data = report("SidSk");
        EXPECT_TRUE(data.contains(QStringLiteral("|0:Poyas:Просроченные дела\r\n")));
        QStringList printed;
        for (const QString& line : data.split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("|1:GuN:")))
                printed << line.mid(7).section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(printed, c.printed) << c.sorted;
    }
}

TEST_F(ReminderWindowTest, PrintButtonsSelectAndPrintTheirReportKind)
{
    struct Case {
        const char* button;
        int rgItem;  // -1: as the opening left it
        int tipPrint;
        std::vector<int> working;
        const char* kind;
        const char* poyas;  // the title line, for the kinds that have one
    };
    const Case cases[] = {
        // Today whatever the control state, executed cards left out.
        {"SegodPr", -1, 2, {3, 4}, "SidSk", "Выполнить сегодня"},
        {"ZavtrPr", -1, 0, {7, 12}, "Kniga", nullptr},
        {"BitBtn1", -1, 1, {8}, "KartS", nullptr},  // no day chosen: the first box, today + 2
        {"BitBtn1", 3, 3, {9}, "Albom", "Альбом"},  // the fourth box: Sunday
        {"BitBtn1", 6, 2, {10}, "SidSk", "Грядущие"},
        // Not executed, due outside today .. today + 7, registered within the week; from the last card back.
        {"Na10dnei", -1, 2, {11, 10, 6, 2, 1}, "SidSk", "Грядущие"},
    };
    makeCards();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.kind);
        FRabAnket.append(card(77, T));  // whatever the working file held is replaced
        window.FormActivate();
        if (c.rgItem >= 0)
            control<RadioGroup>(QStringLiteral("rg"))->setItemIndex(c.rgItem);
        chooseTipPrint(c.tipPrint);
        doubles.launcher.starts.clear();
        doubles.messages.boxes.clear();

        click(c.button);

        EXPECT_EQ(gurNsOf(FRabAnket), c.working);
        EXPECT_EQ(main.vRab, QString::number(c.working.size()));
        EXPECT_EQ(reportStarted(), QStringLiteral("%1Dat.txt").arg(QLatin1String(c.kind)));
        if (c.poyas) {
            EXPECT_TRUE(report(c.kind).contains(QStringLiteral("|0:Poyas:%1\r\n").arg(QString::fromUtf8(c.poyas))));
        }
        // Only the book asks whether to print the contents.
        EXPECT_EQ(doubles.messages.boxes.size(), std::strcmp(c.kind, "Kniga") == 0 ? 1 : 0);
    }
}

TEST_F(ReminderWindowTest, SortingByControlDateBeforePrinting)
{
    makeCards();
    window.FormActivate();
    control<QCheckBox>(QStringLiteral("SortirDK"))->setChecked(true);
    chooseTipPrint(1);
    click("Na10dnei");
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{1, 2, 6, 10, 11}));
    EXPECT_EQ(reportStarted(), "KartSDat.txt");
    // The settings stay for the next opening.
    window.FormActivate();
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("SortirDK"))->isChecked());
    EXPECT_EQ(control<RadioGroup>(QStringLiteral("TipPrint"))->itemIndex(), 1);
}

TEST_F(ReminderWindowTest, AnEmptyCardFileShowsNothing)
{
    window.FormActivate();
    EXPECT_EQ(text("Prost"), "0");
    EXPECT_EQ(text("Sego"), "0");
    EXPECT_EQ(text("Zavtrak"), "0");
    EXPECT_EQ(lines("Prosr"), QString());
    const auto& bars = control<BarChart>(QStringLiteral("Chart1"))->bars();
    ASSERT_EQ(bars.size(), 10);
    for (const BarChart::Bar& bar : bars)
        EXPECT_EQ(bar.value, 0);
    chooseTipPrint(2);
    click("Na10dnei");  // the report is still called on an empty selection
    EXPECT_EQ(FRabAnket.count(), 0);
    EXPECT_EQ(reportStarted(), "SidSkDat.txt");
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

TEST_F(ReminderWindowTest, EnterPrintsNothing)
{
    makeCards();
    window.show();
    QLineEdit* heading = control<QLineEdit>(QStringLiteral("KDPosch"));
    heading->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(heading, &enter);
    EXPECT_TRUE(doubles.launcher.starts.isEmpty());
    EXPECT_EQ(gurNsOf(FRabAnket), (std::vector<int>{2, 6}));
    window.hide();
}

TEST_F(ReminderWindowTest, FontSwitchOfTheThreeLists)
{
    const char* lists[] = {"Prosr", "Segodnya", "Zavtra"};
    for (const char* name : lists)
        EXPECT_TRUE(control<LineList>(QLatin1String(name))->font().bold()) << name;
    click("Gir");
    for (const char* name : lists)
        EXPECT_FALSE(control<LineList>(QLatin1String(name))->font().bold()) << name;
    click("Gir");
    for (const char* name : lists)
        EXPECT_TRUE(control<LineList>(QLatin1String(name))->font().bold()) << name;
}

TEST_F(ReminderWindowTest, ColourFromTheSettingsAndTheTwoWaysOut)
{
    EXPECT_EQ(window.color(), QColor(0xE4, 0xE4, 0xE4));
    folder.write(QStringLiteral("CwetFona.ozt"), "Form1 clBlue\r\nPerva clRed\r\nPerva $00FFDDCC\r\nPrint clLime\r\n");
    TPervay coloured(main);
    EXPECT_EQ(coloured.color(), QColor(0xCC, 0xDD, 0xFF));

    // The outgoing button waits for the outgoing window.
    window.show();
    EXPECT_FALSE(control<QAbstractButton>(QStringLiteral("IshWKL"))->isEnabled());
    int outgoingShown = 0;
    window.setShowIshod([&] { ++outgoingShown; });
    click("IshWKL");
    EXPECT_EQ(outgoingShown, 1);
    EXPECT_TRUE(window.isVisible());
    click("WhodWKL");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ReminderWindowTest, ListLinesAndFourDigitDayCountsAreSeenWhole)
{
    AnketaRec today = card(1, T + 0.5);
    today.NazwDok.set(QStringLiteral("О предоставлении сведений о ходе капитального ремонта жилого фонда"));
    today.KomuPor.set(QStringLiteral("Константинопольский К.К."));
    FAnketi.append(today);
    FAnketi.append(today);
    window.show();
    QApplication::processEvents();
    for (const char* name : {"Prosr", "Segodnya", "Zavtra"}) {
        auto* list = control<LineList>(QLatin1String(name));
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << name;
        EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << name;
    }
    for (const char* name : {"KD1", "KD2", "KD3", "Kd4", "KD5", "KD6", "KD7"}) {
        auto* count = control<QLineEdit>(QLatin1String(name));
        QStyleOptionFrame frame;
        frame.initFrom(count);
        frame.lineWidth = count->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, count);
        const QRect inside = count->style()->subElementRect(QStyle::SE_LineEditContents, &frame, count);
        // The edit keeps two pixels of its inside free on either side of the text.
        EXPECT_LE(count->fontMetrics().horizontalAdvance(QStringLiteral("1190")), inside.width() - 4) << name;
    }
}

// A minimise hides the window without closing it: restored, it shows what it showed, and a
// restore is no opening (nothing is scanned again nor copied into the working file).
TEST_F(ReminderWindowTest, AMinimiseKeepsTheListsAndTheirCounts)
{
    makeCards();
    window.show();
    const QString overdue = lines("Prosr");
    ASSERT_FALSE(overdue.isEmpty());
    FRabAnket.recreate();  // an opening would fill it again

    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();

    EXPECT_EQ(lines("Prosr"), overdue);
    EXPECT_EQ(lines("Segodnya"), "3. Письмо Петров 1234");
    EXPECT_EQ(lines("Zavtra"), "7. Письмо Петров 1234");
    EXPECT_EQ(text("Prost"), "2");
    EXPECT_EQ(text("Sego"), "1");
    EXPECT_EQ(text("Zavtrak"), "1");
    EXPECT_EQ(FRabAnket.count(), 0);
    window.hide();
}

// Closed, the window holds no view of the card file: a card file replaced while it was open is
// not kept on the disk until the program ends.
TEST_F(ReminderWindowTest, AClosedWindowHoldsNoReplacedCardFile)
{
    makeCards();
    window.show();
    const QString cardFile = QFileInfo(FAnketi.path()).canonicalFilePath();
    FAnketi.replaceAll(FAnketi.readAll());
    window.close();

    QStringList heldRemoved;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        if (n > 0 && QFile::decodeName(QByteArray(target, n)) == cardFile + QStringLiteral(" (deleted)"))
            heldRemoved << fd;
    }
    EXPECT_EQ(heldRemoved, QStringList());
}
