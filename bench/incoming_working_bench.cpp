// The working tab of the main incoming window for 100,000 working cards: taking the working file
// into its grid's model and building the rows on the screen (the first forty, where the tab
// opens). Goal: under half a second; a model over the file takes well under a millisecond.

#include "generated_cards.h"

#include "core/incoming/incoming_working.h"
#include "core/storage/record_rows.h"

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

TypedFile<AnketaRec>& workingFile()
{
    static GeneratedCardFile f(QStringLiteral("RabAnket.dat"), generatedCards(kBenchCards, workingCard));
    return f.file;
}

void BM_WorkingTabRows(benchmark::State& state)
{
    RecordRows rows(workingFile(), [](const char* card, int position) {
        return incomingworking::rabTabRow(recordbytes::from<AnketaRec>(card), position + 1);
    });
    for (auto _ : state) {
        rows.reindex();
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(rows.row(r));
    }
}
BENCHMARK(BM_WorkingTabRows)->Unit(benchmark::kMillisecond);

}  // namespace
