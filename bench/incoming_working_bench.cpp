// The working tab of the main incoming window for 100,000 working cards: reading the working
// file and building the rows of its grid (the grid then takes them whole with setRows).
// Goal: under half a second.

#include "generated_cards.h"

#include "core/incoming/incoming_working.h"

namespace {

AnketaRec workingCard(int i)
{
    AnketaRec r{};
    r.GurN = i + 1;
    r.Klu4 = 300000000 + i;
    r.Rezultat.set(i % 3 ? QStringLiteral("Исполнено") : QStringLiteral("В работе"));
    r.NashWxodNom.set(QStringLiteral("Вх-%1").arg(i + 1));
    r.NashaWxodDat = 45000.0 + i / 100;
    r.Kontrol = i % 3;
    r.KontrolDate = 45010.0 + i / 100 + 0.5;
    r.NashIshNom.set(QStringLiteral("Исх-%1").arg(i + 1));
    r.NasheIshData = i % 2 ? 367.0 : 45020.0;
    r.Otmetka.set(i % 10 ? QString() : QStringLiteral("уд"));
    return r;
}

const TypedFile<AnketaRec>& workingFile()
{
    static GeneratedCardFile f(QStringLiteral("RabAnket.dat"), generatedCards(kBenchCards, workingCard));
    return f.file;
}

void BM_WorkingTabRows(benchmark::State& state)
{
    const TypedFile<AnketaRec>& file = workingFile();
    for (auto _ : state) {
        auto rows = incomingworking::rabTabRows(file.readAll());
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBenchCards);
}
BENCHMARK(BM_WorkingTabRows)->Unit(benchmark::kMillisecond);

}  // namespace
