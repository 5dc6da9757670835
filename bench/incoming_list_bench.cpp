// The card list of the main incoming window for 100,000 cards: the rows it shows, built from
// one read of the card file held in memory, and the search of a card by its key.

#include "generated_cards.h"

#include "core/incoming/incoming_list.h"

namespace {

const QByteArray& cards()
{
    static const QByteArray all = generatedCards(kBenchCards, [](int i) {
        AnketaRec r{};
        r.GurN = i + 1;
        r.Klu4 = 100000000 + i;
        r.Rezultat.set(i % 3 ? QStringLiteral("Исполнено") : QStringLiteral("В работе"));
        r.NashWxodNom.set(QStringLiteral("Вх-%1").arg(i + 1));
        r.NashaWxodDat = 45000.0 + i / 100;
        r.Kontrol = i % 3;
        r.KontrolDate = 45010.0 + i / 100;
        r.NasheIshData = 367.0;
        return r;
    });
    return all;
}

void BM_SpisokRows(benchmark::State& state)
{
    for (auto _ : state) {
        auto rows = incominglist::spisokRows(cards());
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBenchCards);
}
BENCHMARK(BM_SpisokRows)->Unit(benchmark::kMillisecond);

void BM_IndexOfTheLastKey(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(incominglist::indexOfKey(cards(), 100000000 + kBenchCards - 1));
    state.SetBytesProcessed(int64_t(state.iterations()) * cards().size());
}
BENCHMARK(BM_IndexOfTheLastKey)->Unit(benchmark::kMillisecond);

}  // namespace
