// The card list of the main incoming window for 100,000 cards: filling its model over the card
// file (the rows on the screen built, nothing kept for the others), and the search of a card by
// its key.

#include "generated_cards.h"

#include "core/incoming/incoming_list.h"
#include "core/storage/record_rows.h"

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

// What the main window does when it shows its list: takes the file, builds the rows on the
// screen (the last forty, where the list opens).
void BM_SpisokModelFill(benchmark::State& state)
{
    GeneratedCardFile generated(QStringLiteral("Anketi.dat"), cards());
    RecordRows rows(generated.file, [](const char* card, int position) {
        return incominglist::spisokRow(recordbytes::from<AnketaRec>(card), position + 1);
    });
    for (auto _ : state) {
        rows.reindex();
        for (int r = rows.count() - 40; r < rows.count(); ++r)
            benchmark::DoNotOptimize(rows.row(r));
    }
}
BENCHMARK(BM_SpisokModelFill)->Unit(benchmark::kMillisecond);

void BM_IndexOfTheLastKey(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(incominglist::indexOfKey(cards(), 100000000 + kBenchCards - 1));
    state.SetBytesProcessed(int64_t(state.iterations()) * cards().size());
}
BENCHMARK(BM_IndexOfTheLastKey)->Unit(benchmark::kMillisecond);

}  // namespace
