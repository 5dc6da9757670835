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

// What tells the two card windows apart in these cases: their files, controls and keys.
struct IncomingCard {
    using Fixture = MainWindowTest;
    using Window = TForm1;
    using Rec = AnketaRec;
    static constexpr const char* cardFile = "Baza/Anketi.dat";
    static constexpr const char* workingFile = "Temp/RabAnket.dat";
    static constexpr const char* tabs = "Zakl1";
    static constexpr const char* keyControl = "Klu4Form1";
    static constexpr const char* titleControl = "NazwDok";
    static constexpr std::int32_t firstKey = 500001;
    static TypedFile<Rec>& working() { return UnitGlo::FRabAnket; }
    static QString title(const Rec& r) { return r.NazwDok.get(); }
};

struct OutgoingCard {
    using Fixture = OutgoingWindowTest;
    using Window = TIshod;
    using Rec = IshodRec;
    static constexpr const char* cardFile = "Baza/KartIsh.dat";
    static constexpr const char* workingFile = "Temp/RabIsh.dat";
    static constexpr const char* tabs = "Zakl";
    static constexpr const char* keyControl = "Klu4Ishod";
    static constexpr const char* titleControl = "NazwIsh";
    static constexpr std::int32_t firstKey = 700001;
    static TypedFile<Rec>& working() { return UnitGlo::FRabIsh; }
    static QString title(const Rec& r) { return r.NazwIsh.get(); }
};

}  // namespace

// The cases run alike in both card windows; each window's fixture says how a search and a
// selection reach a card there, and what else the window keeps of a card.
template <class Card>
class ShowReadsTest : public Card::Fixture {
protected:
    using Base = typename Card::Fixture;
    using Window = typename Card::Window;
    using Rec = typename Card::Rec;
    using Base::cardBytes;
    using Base::click;
    using Base::doubles;
    using Base::folder;
    using Base::open;
    using Base::storedCard;
    using Base::storedCount;
    using Base::text;
    using Base::writeCards;
    template <class W = QWidget>
    W* find(const char* name) const
    {
        return Base::template find<W>(name);
    }

    // The files beside the card file that the window shows, written before it opens.
    virtual void writeOwnFiles() {}
    // What else the screen shows of the card the window stands on, the first or the last.
    virtual void expectOwnParts(bool /*first*/, const std::string& /*what*/) {}
    // The keys, sorted, of the records the window saves beside a card; none for a window without.
    virtual std::vector<std::int32_t> storedBeside() const { return {}; }
    // The card of list row 1 reached by a search, or by a selection, with `path`'s next read failing.
    virtual void reachBySearch(Window& w, const QString& path) = 0;
    virtual void reachBySelection(Window& w, const QString& path) = 0;

    // Three cards, the first with a file attached; the window on card 3, the working file holding
    // cards 1 and 3.
    Window& openOnLastCard()
    {
        writeCards(3);
        writeOwnFiles();
        Window& w = open();
        Card::working().append(storedCard(0));
        Card::working().append(storedCard(2));
        // Attachments are counted from an index of their keys: a file written since the start is
        // read again at the next show.
        SpisFilRec attachment{};
        attachment.Klu4 = Card::firstKey;
        folder.write("Baza/SpisFil.dat", recordbytes::of(attachment));
        return w;
    }

    // The screen shows, whole, the stored card the window stands on.
    void expectScreenOnWindowCard(Window& w, int shownIndex, const std::string& what)
    {
        ASSERT_EQ(w.position(), shownIndex) << what;
        const Rec stored = storedCard(shownIndex);
        EXPECT_EQ(text("GurN"), QString::number(stored.GurN)) << what;
        EXPECT_EQ(text(Card::keyControl), QString::number(stored.Klu4)) << what;
        EXPECT_EQ(find<StringGrid>("Spisok")->row(), shownIndex + 1) << what;
        EXPECT_EQ(text("SkolPrik"), shownIndex == 0 ? "1" : "0") << what;
        expectOwnParts(shownIndex == 0, what);
        if (find<QTabWidget>(Card::tabs)->currentWidget() == find("TabSheet2")) {
            EXPECT_EQ(find<StringGrid>("RabTab")->row(), workingRow<Rec>(folder, Card::workingFile, stored.Klu4))
                << what;
        }
    }

    void reach(Window& w, Route route, const char* file)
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
        case Route::Search:
            reachBySearch(w, path);
            break;
        case Route::Selection:
            reachBySelection(w, path);
            break;
        }
        fileio::setReadFaultHook({});
    }

    // Each fault over each route, from the last card to the first: the window stays whole on the
    // card the show left it, and a save changes that card alone.
    void expectEveryFailedShowToKeepTheCard(std::initializer_list<Fault> faults)
    {
        for (const Fault& f : faults) {
            for (const Route route : kRoutes) {
                const std::string what = std::string(f.file) + (f.workingTab ? " (tab up), " : ", ") + routeName(route);
                Window& w = openOnLastCard();
                ASSERT_EQ(w.position(), 2) << what;
                if (f.workingTab)
                    find<QTabWidget>(Card::tabs)->setCurrentWidget(find("TabSheet2"));
                const QByteArray cardsBefore = folder.bytes(Card::cardFile);
                const auto besideBefore = storedBeside();

                reach(w, route, f.file);
                const int shown = shownAfter(doubles, f, route, Card::workingFile, what);
                expectScreenOnWindowCard(w, shown, what);

                find<PickListCombo>(Card::titleControl)->setText(QStringLiteral("Исправлено"));
                click("nSave");
                ASSERT_EQ(storedCount(), 3) << what;
                for (int i = 0; i < 3; ++i) {
                    if (i == shown)
                        EXPECT_EQ(Card::title(storedCard(i)), QStringLiteral("Исправлено")) << what;
                    else
                        EXPECT_EQ(cardBytes(i), cardsBefore.mid(i * qsizetype(sizeof(Rec)), sizeof(Rec)))
                            << what << ", card " << i;
                }
                EXPECT_EQ(storedCard(shown).Klu4, Card::firstKey + shown) << what;
                EXPECT_EQ(storedBeside(), besideBefore) << what;

                doubles.messages.boxes.clear();
                this->closeCase();
            }
        }
    }

    // The key control holding another card's key (as a show stopped halfway once left it): the
    // save still writes the card, and what the window saves beside it, under the key of the card
    // the window stands on.
    void expectTheSaveToTakeTheWindowsKey()
    {
        Window& w = openOnLastCard();
        ASSERT_EQ(w.position(), 2);
        const auto besideBefore = storedBeside();
        find<QLineEdit>(Card::keyControl)->setText(QString::number(Card::firstKey));
        click("nSave");
        EXPECT_TRUE(doubles.messages.boxes.empty());
        EXPECT_EQ(keysOf<Rec>(folder.bytes(Card::cardFile)),
                  (std::vector<std::int32_t>{Card::firstKey, Card::firstKey + 1, Card::firstKey + 2}));
        EXPECT_EQ(storedBeside(), besideBefore);
    }

    // A new card is saved, then the working tab cannot read its row: the card is in the file, so
    // the window stands on it all the same, and the next save changes it in place.
    void expectANewCardToStayWhenItsTabsCannotFollow()
    {
        openOnLastCard();
        find<QTabWidget>(Card::tabs)->setCurrentWidget(find("TabSheet2"));
        click("nNew");
        find<PickListCombo>(Card::titleControl)->setText(QStringLiteral("Новая"));
        failNextRead(folder.path(Card::workingFile));
        click("nSave");
        fileio::setReadFaultHook({});
        ASSERT_EQ(doubles.messages.boxes.size(), 1);
        ASSERT_EQ(storedCount(), 4);

        doubles.messages.boxes.clear();
        find<PickListCombo>(Card::titleControl)->setText(QStringLiteral("Исправлено"));
        click("nSave");
        EXPECT_TRUE(doubles.messages.boxes.empty());
        ASSERT_EQ(storedCount(), 4);
        EXPECT_EQ(Card::title(storedCard(3)), QStringLiteral("Исправлено"));
    }
};

class IncomingShowReadsTest : public ShowReadsTest<IncomingCard> {
protected:
    // Two snapshots of card 1 and co-executors of cards 1 and 3.
    void writeOwnFiles() override
    {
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
    }
    void expectOwnParts(bool first, const std::string& what) override
    {
        EXPECT_EQ(find<StringGrid>("SoIspTab")->cells(0, 1), first ? "Акимов А.А." : "Орлов О.О.") << what;
        EXPECT_EQ(text("IstorKol"), first ? "2" : "0") << what;
    }
    std::vector<std::int32_t> storedBeside() const override
    {
        auto coExecutors = keysOf<SoispRec>(folder.bytes("Baza/SpSoisp.dat"));
        std::sort(coExecutors.begin(), coExecutors.end());
        return coExecutors;
    }
    void reachBySearch(TForm1& w, const QString& path) override
    {
        TPoisk poisk(w, &w);
        poisk.findChild<QLineEdit*>("KlSlovo")->setText(QStringLiteral("вторая"));
        failNextRead(path);
        namedControl<QAbstractButton>(poisk, "sBegin")->click();
    }
    void reachBySelection(TForm1& w, const QString& path) override
    {
        TPrintWibor selection(w, &w);
        selection.show();
        auto* table = namedControl<StringGrid>(selection, "Tabl");
        table->setRow(1);
        emit table->mousePressed(0, 1);
        failNextRead(path);
        namedControl<QAbstractButton>(selection, "GurnNom")->click();
    }
};

class OutgoingShowReadsTest : public ShowReadsTest<OutgoingCard> {
protected:
    void reachBySearch(TIshod& w, const QString& path) override
    {
        TIshPoisk search(w, &w);
        search.findChild<QLineEdit*>("Fabula")->setText(QStringLiteral("строка"));
        failNextRead(path);
        namedControl<QAbstractButton>(search, "sBegin")->click();
    }
    void reachBySelection(TIshod& w, const QString& path) override
    {
        TIshodTabl table(w, &w);
        table.show();
        table.TablMouseDown(0, 1);
        failNextRead(path);
        namedControl<QAbstractButton>(table, "GurnNom")->click();
    }
};

TEST_F(IncomingShowReadsTest, AShowWhoseReadFailsLeavesTheWindowWholeOnItsCardAndTheSaveTakesThatCard)
{
    expectEveryFailedShowToKeepTheCard({
        {"Baza/Anketi.dat", false}, {"Baza/SpisFil.dat", false},  {"Baza/SpSoisp.dat", false},
        {"Baza/Istor.dat", false},  {"Temp/RabAnket.dat", true}, {"Temp/RabAnket.dat", false},
    });
}

TEST_F(OutgoingShowReadsTest, AShowWhoseReadFailsLeavesTheWindowWholeOnItsCardAndTheSaveTakesThatCard)
{
    expectEveryFailedShowToKeepTheCard({
        {"Baza/KartIsh.dat", false},
        {"Baza/SpisFil.dat", false},
        {"Temp/RabIsh.dat", true},
        {"Temp/RabIsh.dat", false},
    });
}

TEST_F(IncomingShowReadsTest, ASaveTakesTheKeyOfTheCardTheWindowStandsOnNotOfItsControl)
{
    expectTheSaveToTakeTheWindowsKey();
}

TEST_F(OutgoingShowReadsTest, ASaveTakesTheKeyOfTheCardTheWindowStandsOnNotOfItsControl)
{
    expectTheSaveToTakeTheWindowsKey();
}

TEST_F(IncomingShowReadsTest, ANewCardSavedStaysTheWindowsCardWhenItsTabsCannotFollow)
{
    expectANewCardToStayWhenItsTabsCannotFollow();
}

TEST_F(OutgoingShowReadsTest, ANewCardSavedStaysTheWindowsCardWhenItsTabsCannotFollow)
{
    expectANewCardToStayWhenItsTabsCannotFollow();
}
