// The print-selection window over 100,000 cards in each of its three files: its activation,
// which fills the three tables, and a sort of the table shown by a text, a number and a date
// column. Goals: the three tables filled in under half a second, a sort in under one second.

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
    r.GurN = (i * 7919) % kBenchCards + 1;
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

// The program folder with the three card files, the application and the window, made once.
struct Setup {
    QTemporaryDir dir;
    ServiceDoubles doubles;
    CardWindowDouble main;
    std::unique_ptr<TPrintWibor> window;

    Setup()
    {
        QDir root(dir.path());
        root.mkdir(QStringLiteral("Baza"));
        root.mkdir(QStringLiteral("Temp"));
        programfolder::setRoot(dir.path());
        const QByteArray cards = generatedCards(kBenchCards, selectionCard);
        for (auto* file : {&UnitGlo::FAnketi, &UnitGlo::FRabAnket, &UnitGlo::FArhAnket}) {
            file->recreate();
            file->appendAll(cards);
        }
        window = std::make_unique<TPrintWibor>(main);
    }
};

Setup& setup()
{
    benchApplication();
    static Setup s;
    return s;
}

void BM_PrintSelectionFillThreeTables(benchmark::State& state)
{
    TPrintWibor& window = *setup().window;
    for (auto _ : state) {
        window.show();  // the opening is the activation: every table takes its file
        QCoreApplication::processEvents();
        window.hide();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 3 * kBenchCards);
}
BENCHMARK(BM_PrintSelectionFillThreeTables)->Unit(benchmark::kMillisecond);

void BM_PrintSelectionSort(benchmark::State& state)
{
    TPrintWibor& window = *setup().window;
    window.show();
    auto* grid = window.findChild<StringGrid*>(QStringLiteral("Tabl"));
    auto* sortir = window.findChild<QPushButton*>(QStringLiteral("Sortir"));
    const int column = int(state.range(0));
    for (auto _ : state) {
        emit grid->mousePressed(column, 1);
        sortir->click();
    }
    window.hide();
    state.SetItemsProcessed(int64_t(state.iterations()) * kBenchCards);
}
// Executor (text), journal number, control date.
BENCHMARK(BM_PrintSelectionSort)->Arg(3)->Arg(4)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
