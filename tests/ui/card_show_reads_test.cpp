// A show of a card reads everything it needs before the screen or the window's card changes: one
// read that fails, whichever file and whichever way the card was reached, leaves the window on the
// card it stood on with that card whole on the screen, and a save then changes that card alone.

#include "main_window_fixture.h"
#include "outgoing_window_fixture.h"

#include "core/records/spisfil_shablon_recs.h"
#include "incoming/search_window.h"
#include "outgoing/outgoing_search_window.h"
#include "outgoing/outgoing_table_window.h"
#include "reports/print_selection_window.h"
#include "widgets/pick_list_combo.h"
#include "widgets/string_grid.h"

#include "../core/reads_stop.h"

#include <QTabWidget>

#include <algorithm>
#include <utility>

namespace {

// How the person reaches the first card from the last.
enum class Route { Beg, ListRow, Search, Selection };

const Route kRoutes[] = {Route::Beg, Route::ListRow, Route::Search, Route::Selection};

const char* routeName(Route r)
{
    switch (r) {
    case Route::Beg:
        return "◀◀";
    case Route::ListRow:
        return "list row";
    case Route::Search:
        return "search";
    case Route::Selection:
        return "selection";
    }
    return "?";
}

// The file whose next read fails, and whether the working tab is up. With the tab down the
// working file is not read: that show goes through.
struct Fault {
    const char* file;
    bool workingTab;
};

template <class Rec>
std::vector<std::int32_t> keysOf(const QByteArray& bytes)
{
    std::vector<std::int32_t> keys;
    for (qsizetype i = 0; i < bytes.size() / qsizetype(sizeof(Rec)); ++i)
        keys.push_back(recordbytes::at<Rec>(bytes, int(i)).Klu4);
    return keys;
}

// The working row (from 1) that holds the card of this key, 0 for none: the search empties the
// working file.
template <class Rec>
int workingRow(const TempProgramFolder& folder, const char* file, std::int32_t key)
{
    const auto keys = keysOf<Rec>(folder.bytes(file));
    const auto at = std::find(keys.begin(), keys.end(), key);
    return at == keys.end() ? 0 : int(at - keys.begin()) + 1;
}

// The card the window must stand on after the first card was reached from the third with one
// read failing: the third when the show stopped, the first when it went through. A failed read
// puts up one box naming the device error and the file. The step to the first card reads every
// file of a show (the working file with its tab up); a list row shows its card twice (as it is
// selected, then pressed), the second time with the read going through; another window's own
// reads may meet the failure before its show.
int shownAfter(ServiceDoubles& doubles, const Fault& f, Route route, const char* workingFile, const std::string& what)
{
    const bool read = f.workingTab || QString::fromLatin1(f.file) != QLatin1String(workingFile);
    if (route == Route::Beg) {
        EXPECT_EQ(doubles.messages.boxes.size(), read ? 1 : 0) << what;
    }
    if (!read) {
        EXPECT_TRUE(doubles.messages.boxes.empty()) << what;
    }
    if (doubles.messages.boxes.empty())
        return 0;
    EXPECT_EQ(doubles.messages.boxes.size(), 1) << what;
    const QString text = doubles.messages.boxes[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ошибка ввода-вывода: чтение"))) << what << " " << text.toStdString();
    EXPECT_TRUE(text.contains(QFileInfo(QString::fromLatin1(f.file)).fileName())) << what << " " << text.toStdString();
    return route == Route::ListRow ? 0 : 2;
}

}  // namespace

class IncomingShowReadsTest : public MainWindowTest {
protected:
    // Three cards; two snapshots of card 1 and co-executors of cards 1 and 3; the window on card 3,
    // the working file holding cards 1 and 3.
    TForm1& openOnLastCard()
    {
        writeCards(3);
        AnketaRec snapshot = card(1);
        snapshot.Rezolucia.set("Снимок");
        writeCards({snapshot, snapshot}, "Baza/Istor.dat");
        QByteArray coExecutors;
        for (const auto& [key, name] : {std::pair{500001, "Акимов А.А."}, {500003, "Орлов О.О."}}) {
            SoispRec s{};
            s.Klu4 = key;
            s.FIO.set(QString::fromUtf8(name));
            coExecutors += recordbytes::of(s);
        }
        folder.write("Baza/SpSoisp.dat", coExecutors);
        TForm1& w = open();
        UnitGlo::FRabAnket.append(storedCard(0));
        UnitGlo::FRabAnket.append(storedCard(2));
        // Attachments are counted from an index of their keys: a file written since the start is
        // read again at the next show.
        SpisFilRec attachment{};
        attachment.Klu4 = 500001;
        folder.write("Baza/SpisFil.dat", recordbytes::of(attachment));
        return w;
    }

    // The screen shows, whole, the stored card the window stands on.
    void expectScreenOnWindowCard(TForm1& w, int shownIndex, const std::string& what)
    {
        ASSERT_EQ(w.position(), shownIndex) << what;
        const AnketaRec stored = storedCard(shownIndex);
        EXPECT_EQ(text("GurN"), QString::number(stored.GurN)) << what;
        EXPECT_EQ(text("Klu4Form1"), QString::number(stored.Klu4)) << what;
        EXPECT_EQ(find<StringGrid>("Spisok")->row(), shownIndex + 1) << what;
        const bool first = shownIndex == 0;
        EXPECT_EQ(text("SkolPrik"), first ? "1" : "0") << what;
        EXPECT_EQ(find<StringGrid>("SoIspTab")->cells(0, 1), first ? "Акимов А.А." : "Орлов О.О.") << what;
        EXPECT_EQ(text("IstorKol"), first ? "2" : "0") << what;
        if (find<QTabWidget>("Zakl1")->currentWidget() == find("TabSheet2")) {
            EXPECT_EQ(find<StringGrid>("RabTab")->row(), workingRow<AnketaRec>(folder, "Temp/RabAnket.dat", stored.Klu4))
                << what;
        }
    }

    void reach(TForm1& w, Route route, const char* file)
    {
        const QString path = folder.path(file);
        switch (route) {
        case Route::Beg:
            failNextRead(path);
            click("SpeedButBeg");
            break;
        case Route::ListRow: {
            auto* list = find<StringGrid>("Spisok");
            failNextRead(path);
            list->setRow(1);
            emit list->mousePressed(0, 1);
            break;
        }
        case Route::Search: {
            TPoisk poisk(w, &w);
            poisk.findChild<QLineEdit*>("KlSlovo")->setText(QStringLiteral("вторая"));
            failNextRead(path);
            namedControl<QAbstractButton>(poisk, "sBegin")->click();
            break;
        }
        case Route::Selection: {
            TPrintWibor selection(w, &w);
            selection.show();
            auto* table = namedControl<StringGrid>(selection, "Tabl");
            table->setRow(1);
            emit table->mousePressed(0, 1);
            failNextRead(path);
            namedControl<QAbstractButton>(selection, "GurnNom")->click();
            break;
        }
        }
        fileio::setReadFaultHook({});
    }
};

TEST_F(IncomingShowReadsTest, AShowWhoseReadFailsLeavesTheWindowWholeOnItsCardAndTheSaveTakesThatCard)
{
    const Fault faults[] = {
        {"Baza/Anketi.dat", false}, {"Baza/SpisFil.dat", false},  {"Baza/SpSoisp.dat", false},
        {"Baza/Istor.dat", false},  {"Temp/RabAnket.dat", true}, {"Temp/RabAnket.dat", false},
    };
    for (const Fault& f : faults) {
        for (const Route route : kRoutes) {
            const std::string what = std::string(f.file) + (f.workingTab ? " (tab up), " : ", ") + routeName(route);
            TForm1& w = openOnLastCard();
            ASSERT_EQ(w.position(), 2) << what;
            if (f.workingTab)
                find<QTabWidget>("Zakl1")->setCurrentWidget(find("TabSheet2"));
            const QByteArray cardsBefore = folder.bytes("Baza/Anketi.dat");
            const auto coExecutorsBefore = keysOf<SoispRec>(folder.bytes("Baza/SpSoisp.dat"));

            reach(w, route, f.file);
            const int shown = shownAfter(doubles, f, route, "Temp/RabAnket.dat", what);
            expectScreenOnWindowCard(w, shown, what);

            find<PickListCombo>("NazwDok")->setText(QStringLiteral("Исправлено"));
            click("nSave");
            ASSERT_EQ(storedCount(), 3) << what;
            for (int i = 0; i < 3; ++i) {
                if (i == shown)
                    EXPECT_EQ(storedCard(i).NazwDok.get(), QStringLiteral("Исправлено")) << what;
                else
                    EXPECT_EQ(cardBytes(i), cardsBefore.mid(i * qsizetype(sizeof(AnketaRec)), sizeof(AnketaRec)))
                        << what << ", card " << i;
            }
            EXPECT_EQ(storedCard(shown).Klu4, 500001 + shown) << what;
            auto coExecutors = keysOf<SoispRec>(folder.bytes("Baza/SpSoisp.dat"));
            std::sort(coExecutors.begin(), coExecutors.end());
            EXPECT_EQ(coExecutors, coExecutorsBefore) << what;

            doubles.messages.boxes.clear();
            window.reset();
            UnitGlo::CloseDataFiles();
        }
    }
}

// The key control holding another card's key (as a show stopped halfway once left it): the save
// still writes the card, and its co-executors, under the key of the card the window stands on.
TEST_F(IncomingShowReadsTest, ASaveTakesTheKeyOfTheCardTheWindowStandsOnNotOfItsControl)
{
    TForm1& w = openOnLastCard();
    ASSERT_EQ(w.position(), 2);
    find<QLineEdit>("Klu4Form1")->setText(QStringLiteral("500001"));
    click("nSave");
    EXPECT_TRUE(doubles.messages.boxes.empty());
    EXPECT_EQ(keysOf<AnketaRec>(folder.bytes("Baza/Anketi.dat")), (std::vector<std::int32_t>{500001, 500002, 500003}));
    auto coExecutors = keysOf<SoispRec>(folder.bytes("Baza/SpSoisp.dat"));
    std::sort(coExecutors.begin(), coExecutors.end());
    EXPECT_EQ(coExecutors, (std::vector<std::int32_t>{500001, 500003}));
}

class OutgoingShowReadsTest : public OutgoingWindowTest {
protected:
    // Three cards, the first with a file attached; the window on card 3, the working file holding
    // cards 1 and 3.
    TIshod& openOnLastCard()
    {
        writeCards(3);
        TIshod& w = open();
        UnitGlo::FRabIsh.append(storedCard(0));
        UnitGlo::FRabIsh.append(storedCard(2));
        // Written since the start: the index of its keys reads it again at the next show.
        SpisFilRec attachment{};
        attachment.Klu4 = 700001;
        folder.write("Baza/SpisFil.dat", recordbytes::of(attachment));
        return w;
    }

    void expectScreenOnWindowCard(TIshod& w, int shownIndex, const std::string& what)
    {
        ASSERT_EQ(w.position(), shownIndex) << what;
        const IshodRec stored = storedCard(shownIndex);
        EXPECT_EQ(text("GurN"), QString::number(stored.GurN)) << what;
        EXPECT_EQ(text("Klu4Ishod"), QString::number(stored.Klu4)) << what;
        EXPECT_EQ(find<StringGrid>("Spisok")->row(), shownIndex + 1) << what;
        EXPECT_EQ(text("SkolPrik"), shownIndex == 0 ? "1" : "0") << what;
        if (find<QTabWidget>("Zakl")->currentWidget() == find("TabSheet2")) {
            EXPECT_EQ(find<StringGrid>("RabTab")->row(), workingRow<IshodRec>(folder, "Temp/RabIsh.dat", stored.Klu4))
                << what;
        }
    }

    void reach(TIshod& w, Route route, const char* file)
    {
        const QString path = folder.path(file);
        switch (route) {
        case Route::Beg:
            failNextRead(path);
            click("SpeedButBeg");
            break;
        case Route::ListRow: {
            auto* list = find<StringGrid>("Spisok");
            failNextRead(path);
            list->setRow(1);
            emit list->mousePressed(0, 1);
            break;
        }
        case Route::Search: {
            TIshPoisk search(w, &w);
            search.findChild<QLineEdit*>("Fabula")->setText(QStringLiteral("строка"));
            failNextRead(path);
            namedControl<QAbstractButton>(search, "sBegin")->click();
            break;
        }
        case Route::Selection: {
            TIshodTabl table(w, &w);
            table.show();
            table.TablMouseDown(0, 1);
            failNextRead(path);
            namedControl<QAbstractButton>(table, "GurnNom")->click();
            break;
        }
        }
        fileio::setReadFaultHook({});
    }
};

TEST_F(OutgoingShowReadsTest, AShowWhoseReadFailsLeavesTheWindowWholeOnItsCardAndTheSaveTakesThatCard)
{
    const Fault faults[] = {
        {"Baza/KartIsh.dat", false},
        {"Baza/SpisFil.dat", false},
        {"Temp/RabIsh.dat", true},
        {"Temp/RabIsh.dat", false},
    };
    for (const Fault& f : faults) {
        for (const Route route : kRoutes) {
            const std::string what = std::string(f.file) + (f.workingTab ? " (tab up), " : ", ") + routeName(route);
            TIshod& w = openOnLastCard();
            ASSERT_EQ(w.position(), 2) << what;
            if (f.workingTab)
                find<QTabWidget>("Zakl")->setCurrentWidget(find("TabSheet2"));
            const QByteArray cardsBefore = folder.bytes("Baza/KartIsh.dat");

            reach(w, route, f.file);
            const int shown = shownAfter(doubles, f, route, "Temp/RabIsh.dat", what);
            expectScreenOnWindowCard(w, shown, what);

            find<PickListCombo>("NazwIsh")->setText(QStringLiteral("Исправлено"));
            click("nSave");
            ASSERT_EQ(storedCount(), 3) << what;
            for (int i = 0; i < 3; ++i) {
                if (i == shown)
                    EXPECT_EQ(storedCard(i).NazwIsh.get(), QStringLiteral("Исправлено")) << what;
                else
                    EXPECT_EQ(cardBytes(i), cardsBefore.mid(i * qsizetype(sizeof(IshodRec)), sizeof(IshodRec)))
                        << what << ", card " << i;
            }
            EXPECT_EQ(storedCard(shown).Klu4, 700001 + shown) << what;

            doubles.messages.boxes.clear();
            closeCase();
        }
    }
}

TEST_F(OutgoingShowReadsTest, ASaveTakesTheKeyOfTheCardTheWindowStandsOnNotOfItsControl)
{
    TIshod& w = openOnLastCard();
    ASSERT_EQ(w.position(), 2);
    find<QLineEdit>("Klu4Ishod")->setText(QStringLiteral("700001"));
    click("nSave");
    EXPECT_TRUE(doubles.messages.boxes.empty());
    EXPECT_EQ(keysOf<IshodRec>(folder.bytes("Baza/KartIsh.dat")), (std::vector<std::int32_t>{700001, 700002, 700003}));
}

// A new card is saved, then the working tab cannot read its row: the card is in the file, so the
// window stands on it all the same, and the next save changes it in place, in both windows.
TEST_F(IncomingShowReadsTest, ANewCardSavedStaysTheWindowsCardWhenItsTabsCannotFollow)
{
    openOnLastCard();
    find<QTabWidget>("Zakl1")->setCurrentWidget(find("TabSheet2"));
    click("nNew");
    find<PickListCombo>("NazwDok")->setText(QStringLiteral("Новая"));
    failNextRead(folder.path("Temp/RabAnket.dat"));
    click("nSave");
    fileio::setReadFaultHook({});
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    ASSERT_EQ(storedCount(), 4);

    doubles.messages.boxes.clear();
    find<PickListCombo>("NazwDok")->setText(QStringLiteral("Исправлено"));
    click("nSave");
    EXPECT_TRUE(doubles.messages.boxes.empty());
    ASSERT_EQ(storedCount(), 4);
    EXPECT_EQ(storedCard(3).NazwDok.get(), QStringLiteral("Исправлено"));
}

TEST_F(OutgoingShowReadsTest, ANewCardSavedStaysTheWindowsCardWhenItsTabsCannotFollow)
{
    openOnLastCard();
    find<QTabWidget>("Zakl")->setCurrentWidget(find("TabSheet2"));
    click("nNew");
    find<PickListCombo>("NazwIsh")->setText(QStringLiteral("Новая"));
    failNextRead(folder.path("Temp/RabIsh.dat"));
    click("nSave");
    fileio::setReadFaultHook({});
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    ASSERT_EQ(storedCount(), 4);

    doubles.messages.boxes.clear();
    find<PickListCombo>("NazwIsh")->setText(QStringLiteral("Исправлено"));
    click("nSave");
    EXPECT_TRUE(doubles.messages.boxes.empty());
    ASSERT_EQ(storedCount(), 4);
    EXPECT_EQ(storedCard(3).NazwIsh.get(), QStringLiteral("Исправлено"));
}
