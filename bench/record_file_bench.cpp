// Record file operations on 100,000 incoming cards, each against the floor: reading the same
// file through once in 4 MB blocks.

#include "generated_cards.h"

#include "core/storage/program_folder.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "core/shared/unitglo_state.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

// Each field follows from i: GurN is i + 1 and Klu4 is 100000000 + i, so keys never repeat.
// Rezultat is "В работе" when i is a multiple of three (0, 3, 6…) and "Исполнено" otherwise.
AnketaRec sampleCard(int i, double kontrolDate)
{
    AnketaRec r{};
    r.GurN = i + 1;
    r.Klu4 = 100000000 + i;
    r.KontrolDate = kontrolDate;
    r.Kontrol = 1;
    r.NashWxodNom.set(QStringLiteral("Вх-%1").arg(i + 1));
    r.Fabula.set(QStringLiteral("О предоставлении сведений за отчётный период, письмо номер %1").arg(i));
    r.FIOAvtor.set(QStringLiteral("Иванов Иван Иванович"));
    r.Rezultat.set(i % 3 ? QStringLiteral("Исполнено") : QStringLiteral("В работе"));
    return r;
}

// A program folder with a card file and a working file of kBenchCards each, made once for the run.
struct ProgramFolder {
    QTemporaryDir dir;
    QByteArray cards;    // the card file as generated
    QByteArray working;  // the working file, control dates in random order

    // The root is set before the shared files are recreated, so the files are made in the
    // temporary folder that this object owns. The archive and working files start empty; the
    // working bytes are only kept in memory for the sort benchmark.
    ProgramFolder()
    {
        QDir root(dir.path());
        root.mkdir(QStringLiteral("Baza"));
        root.mkdir(QStringLiteral("Temp"));
        programfolder::setRoot(dir.path());
        // A fixed seed gives the same random control dates, and so the same working file, on every
        // run.
        std::mt19937 random(12345);
        std::uniform_real_distribution<double> dates(44000.0, 46000.0);
        // Control dates rise with the card number in steps of 0.01. Card 0 gets 45000.0 and card
        // 99,999 gets 45999.99.
        cards = generatedCards(kBenchCards, [](int i) { return sampleCard(i, 45000.0 + i / 100.0); });
        // The generator is captured by reference and drawn once per card, so the dates depend on
        // the order in which the cards are generated.
        working = generatedCards(kBenchCards, [&](int i) { return sampleCard(i, dates(random)); });
        UnitGlo::FAnketi.recreate();
        UnitGlo::FAnketi.appendAll(cards);
        UnitGlo::FRabAnket.recreate();
        UnitGlo::FArhAnket.recreate();
    }
};

ProgramFolder& folder()
{
    // The folder is built on first use only; every benchmark calls folder() before timing so that
    // the files exist.
    static ProgramFolder f;
    return f;
}

void setBytes(benchmark::State& state)
{
    // The bytes reported per iteration are the whole generated card file, whether the work read it
    // or rewrote it.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(folder().cards.size()));
}

void BM_Floor_StreamingRead(benchmark::State& state)
{
    folder();
    readWholeFile(state, UnitGlo::FAnketi.path());
}
BENCHMARK(BM_Floor_StreamingRead)->Unit(benchmark::kMillisecond);

void BM_ReadEveryCardByIndex(benchmark::State& state)
{
    folder();
    auto& file = UnitGlo::FAnketi;
    AnketaRec card;
    for (auto _ : state) {
        // The sum of GurN keeps the reads from being optimised away. At 100,000 cards it is
        // 5,000,050,000, which exceeds 32 bits.
        std::int64_t sum = 0;
        const int n = file.count();
        for (int i = 0; i < n; ++i) {
            file.read(i, card);
            sum += card.GurN;
        }
        benchmark::DoNotOptimize(sum);
    }
    setBytes(state);
}
BENCHMARK(BM_ReadEveryCardByIndex)->Unit(benchmark::kMillisecond);

void BM_ReadAllThenEveryCard(benchmark::State& state)
{
    folder();
    for (auto _ : state) {
        // The file is read in one call, then the cards are taken from memory, unlike the read by
        // index above.
        const QByteArray all = UnitGlo::FAnketi.readAll();
        std::int64_t sum = 0;
        for (int i = 0, n = recordbytes::count<AnketaRec>(all); i < n; ++i)
            sum += recordbytes::at<AnketaRec>(all, i).GurN;
        benchmark::DoNotOptimize(sum);
    }
    setBytes(state);
}
BENCHMARK(BM_ReadAllThenEveryCard)->Unit(benchmark::kMillisecond);

void BM_OverwriteOneCard(benchmark::State& state)
{
    folder();
    // This card equals the stored one: KontrolDate 45000 + 50000 / 100 = 45500. The file is
    // therefore unchanged for later benchmarks.
    const AnketaRec card = sampleCard(kBenchCards / 2, 45500.0);
    for (auto _ : state)
        UnitGlo::FAnketi.write(kBenchCards / 2, card);
}
BENCHMARK(BM_OverwriteOneCard)->Unit(benchmark::kMicrosecond);

void BM_AppendOneCard(benchmark::State& state)
{
    folder();
    const AnketaRec card = sampleCard(kBenchCards, 45500.0);
    for (auto _ : state) {
        UnitGlo::FAnketi.append(card);
        // The cut back to kBenchCards is untimed. It keeps the file at its size, so each append
        // lands at the same place.
        state.PauseTiming();
        UnitGlo::FAnketi.truncate(kBenchCards);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendOneCard)->Unit(benchmark::kMicrosecond);

void restoreCards(benchmark::State& state)
{
    state.PauseTiming();
    // The card file is put back from the generated bytes outside the timing, so each rebuild
    // starts from the same file.
    UnitGlo::FAnketi.replaceAll(folder().cards);
    state.ResumeTiming();
}

void BM_Rebuild_DeleteOneCardToTheArchive(benchmark::State& state)
{
    folder();
    using namespace UnitGlo;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rebuild::remove(FAnketi, [](int i, const AnketaRec&) { return i != kBenchCards / 2; }, FRabAnket, &FArhAnket));
        restoreCards(state);
    }
    setBytes(state);
}
BENCHMARK(BM_Rebuild_DeleteOneCardToTheArchive)->Unit(benchmark::kMillisecond);

void BM_Rebuild_InsertOneCard(benchmark::State& state)
{
    folder();
    using namespace UnitGlo;
    const AnketaRec card = sampleCard(kBenchCards, 45500.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rebuild::insert(FAnketi, kBenchCards / 2, &card, FRabAnket));
        restoreCards(state);
    }
    setBytes(state);
}
BENCHMARK(BM_Rebuild_InsertOneCard)->Unit(benchmark::kMillisecond);

void BM_SortPoKontrDate(benchmark::State& state)
{
    folder();
    for (auto _ : state) {
        // Each timed sort starts from the same working file with its dates in random order.
        state.PauseTiming();
        UnitGlo::FRabAnket.replaceAll(folder().working);
        state.ResumeTiming();
        UnitGlo::SortPoKontrDate();
    }
    setBytes(state);
}
BENCHMARK(BM_SortPoKontrDate)->Unit(benchmark::kMillisecond);

// The atomic replacement alone (write, flush to disk, rename): the part of every rebuild and of
// the sort that is writing rather than reading.
void BM_ReplaceWholeFile(benchmark::State& state)
{
    folder();
    for (auto _ : state)
        UnitGlo::FRabAnket.replaceAll(folder().working);
    setBytes(state);
}
BENCHMARK(BM_ReplaceWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace

// This is the program's single main; it runs every registered benchmark.
BENCHMARK_MAIN();
