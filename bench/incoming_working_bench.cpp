// The working tab of the main incoming window for 100,000 working cards: reading the working
// file and building the rows of its grid (the grid then takes them whole with setRows).
// Goal: under half a second.

#include "core/incoming_working.h"
#include "core/record_bytes.h"
#include "core/record_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWorkingCards = 100000;

struct WorkingFile {
    QTemporaryDir dir;
    TypedFile<AnketaRec> file{dir.path() + QStringLiteral("/RabAnket.dat")};

    WorkingFile()
    {
        QByteArray cards;
        cards.reserve(qsizetype(kWorkingCards) * qsizetype(sizeof(AnketaRec)));
        for (int i = 0; i < kWorkingCards; ++i) {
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
            cards += recordbytes::of(r);
        }
        file.recreate();
        file.appendAll(cards);
    }
};

WorkingFile& workingFile()
{
    static WorkingFile f;
    return f;
}

void BM_WorkingTabRows(benchmark::State& state)
{
    const TypedFile<AnketaRec>& file = workingFile().file;
    for (auto _ : state) {
        auto rows = incomingworking::rabTabRows(file.readAll());
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kWorkingCards);
}
BENCHMARK(BM_WorkingTabRows)->Unit(benchmark::kMillisecond);

}  // namespace
