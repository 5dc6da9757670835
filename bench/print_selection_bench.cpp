// The print-selection window over 100,000 cards in each of its three files: its activation,
// which fills the three tables, and a sort of the table shown by a text, a number and a date
// column (and by the text at a million cards). Then a save in another window (a new card
// appended, a card written over) at 100,000 and 1,000,000 cards after the window sorted its main
// table, beside the floor of the same write. Goals: the three tables filled in under half a
// second, a sort at 100,000 cards in under one second, a save under 5 ms whatever was sorted.

#include "bench_application.h"
#include "generated_cards.h"

#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "platform/service_doubles.h"
#include "reports/print_selection_window.h"
#include "widgets/string_grid.h"

#include "../tests/ui/card_window_double.h"

#include <QDir>
#include <QPushButton>

namespace {

AnketaRec selectionCard(int i)
{
    AnketaRec r{};
    r.GurN = int(int64_t(i) * 7919 % kBenchCards) + 1;
    r.Klu4 = 300000000 + i;
    r.Rezultat.set(i % 3 ? QStringLiteral("Исполнено") : QStringLiteral("В работе"));
    r.Kontrol = i % 3;
    r.KontrolDate = 45010.0 + (i * 31) % 3000 + 0.5;
    r.KomuPor.set(i % 2 ? QStringLiteral("Сидорова Е.В.") : QStringLiteral("Петров-%1").arg(i % 997));
    r.NashWxodNom.set(QStringLiteral("Вх-%1").arg(i + 1));
    r.NashaWxodDat = 45000.0 + i / 100;
    r.NazwDok.set(QStringLiteral("Документ %1").arg((i * 13) % 5000));
    r.NasheIshData = i % 2 ? 367.0 : 45020.0;
    r.NeNashaIshDat = 367.0;
    r.DeloDat = 367.0;
    return r;
}

// The program folder with the three card files and the window over them. One at a time: the card
// files are the program's shared handles. The million cards are written in chunks.
struct Setup {
    QTemporaryDir dir;
    ServiceDoubles doubles;
    CardWindowDouble main;
    std::unique_ptr<TPrintWibor> window;

    Setup(int mainCards, int otherCards)
    {
        QDir root(dir.path());
        root.mkdir(QStringLiteral("Baza"));
        root.mkdir(QStringLiteral("Temp"));
        programfolder::setRoot(dir.path());
        for (auto* file : {&UnitGlo::FAnketi, &UnitGlo::FRabAnket, &UnitGlo::FArhAnket}) {
            file->recreate();
            const int n = file == &UnitGlo::FAnketi ? mainCards : otherCards;
            constexpr int chunk = 10000;
            for (int first = 0; first < n; first += chunk)
                file->appendAll(
                    generatedCards(std::min(chunk, n - first), [first](int i) { return selectionCard(first + i); }));
        }
        window = std::make_unique<TPrintWibor>(main);
    }
};

Setup& setup(int mainCards, int otherCards)
{
    benchApplication();
    static std::unique_ptr<Setup> s;
    static std::pair<int, int> made;
    if (!s || made != std::pair(mainCards, otherCards)) {
        s.reset();
        s = std::make_unique<Setup>(mainCards, otherCards);
        made = {mainCards, otherCards};
    }
    return *s;
}

void sortMainTable(TPrintWibor& window, int column)
{
    auto* grid = window.findChild<StringGrid*>(QStringLiteral("Tabl"));
    emit grid->mousePressed(column, 1);
    window.findChild<QPushButton*>(QStringLiteral("Sortir"))->click();
}

void BM_PrintSelectionFillThreeTables(benchmark::State& state)
{
    TPrintWibor& window = *setup(kBenchCards, kBenchCards).window;
    for (auto _ : state) {
        window.show();  // the opening is the activation: every table takes its file
        QCoreApplication::processEvents();
        window.hide();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 3 * kBenchCards);
}
BENCHMARK(BM_PrintSelectionFillThreeTables)->Unit(benchmark::kMillisecond);

// Arg 0: the column; arg 1: the cards of the main file.
void BM_PrintSelectionSort(benchmark::State& state)
{
    const int cards = int(state.range(1));
    TPrintWibor& window = *setup(cards, cards == kBenchCards ? kBenchCards : 0).window;
    window.show();
    for (auto _ : state)
        sortMainTable(window, int(state.range(0)));
    window.hide();
    state.SetItemsProcessed(int64_t(state.iterations()) * cards);
}
// Executor (text), journal number, control date.
BENCHMARK(BM_PrintSelectionSort)
    ->Args({3, kBenchCards})
    ->Args({4, kBenchCards})
    ->Args({2, kBenchCards})
    ->Args({3, kMillionCards})
    ->Unit(benchmark::kMillisecond);

// A save in another window, after what the print selection did with its main table. Modes: 0 the
// floor (the same append or write through a handle of its own, which no table follows), 1 the
// window opened but never sorted, 2 sorted by the executor and closed (as the person leaves it),
// 3 sorted and still open (a table that puts the card in its place).
enum SaveMode { Floor, Unsorted, SortedClosed, SortedOpen };

struct SaveRun {
    Setup& s;
    int cards;
    SaveMode mode;
    std::unique_ptr<TypedFile<AnketaRec>> bare;

    SaveRun(benchmark::State& state)
        : s(setup(int(state.range(0)), 0)), cards(int(state.range(0))), mode(SaveMode(state.range(1)))
    {
        s.window->show();
        QCoreApplication::processEvents();
        if (mode == SortedClosed || mode == SortedOpen)
            sortMainTable(*s.window, 3);
        if (mode != SortedOpen)
            s.window->hide();
        if (mode == Floor) {
            bare = std::make_unique<TypedFile<AnketaRec>>(UnitGlo::FAnketi.path());
            bare->openOrCreate();
        }
    }
    TypedFile<AnketaRec>& file() { return bare ? *bare : UnitGlo::FAnketi; }
    ~SaveRun()
    {
        s.window->hide();  // the table back in file order before the file is cut back
        file().truncate(cards);
        if (bare)
            UnitGlo::FAnketi.openOrCreate();  // the tables take the file cut back underneath
    }
};

void BM_PrintSelectionSaveNewCard(benchmark::State& state)
{
    SaveRun run(state);
    AnketaRec card = selectionCard(run.cards);
    for (auto _ : state) {
        ++card.Klu4;
        card.KomuPor.set(card.Klu4 % 2 ? QStringLiteral("Абрамов") : QStringLiteral("Яковлев"));
        run.file().save(run.file().count(), card);
    }
}
BENCHMARK(BM_PrintSelectionSaveNewCard)
    ->ArgsProduct({{kBenchCards, kMillionCards}, {Floor, Unsorted, SortedClosed, SortedOpen}})
    ->Unit(benchmark::kMicrosecond);

// The card in the middle of the file written over, its executor changed back and forth (in a
// sorted table it moves from one end to the other).
void BM_PrintSelectionSaveChangedCard(benchmark::State& state)
{
    SaveRun run(state);
    const int index = run.cards / 2;
    AnketaRec card = run.file().at(index);
    const AnketaRec stored = card;
    bool first = true;
    for (auto _ : state) {
        card.KomuPor.set(first ? QStringLiteral("Абрамов") : QStringLiteral("Яковлев"));
        first = !first;
        run.file().save(index, card);
    }
    run.file().write(index, stored);
}
BENCHMARK(BM_PrintSelectionSaveChangedCard)
    ->ArgsProduct({{kBenchCards, kMillionCards}, {Floor, Unsorted, SortedClosed, SortedOpen}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
