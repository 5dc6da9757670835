// The search of a card by its key among 100,000 cards (the fill of the card list's model is in
// search_bench.cpp, at two sizes).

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

void BM_IndexOfTheLastKey(benchmark::State& state)
{
    const QByteArray& all = cards();
    for (auto _ : state)
        benchmark::DoNotOptimize(incominglist::indexOfKey(all, 100000000 + kBenchCards - 1));
    state.SetBytesProcessed(int64_t(state.iterations()) * cards().size());
}
BENCHMARK(BM_IndexOfTheLastKey)->Unit(benchmark::kMillisecond);

}  // namespace
