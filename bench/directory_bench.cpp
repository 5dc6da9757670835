// The directories at 1,000 employees and 10,000 correspondents: what opening a directory builds
// (grid rows and name lists from one read of the file), the sort of the file, and the look-up
// that runs at every key typed in a card's name field.

#include "core/directories/directory.h"
#include "core/directories/directory_links.h"
#include "core/directories/directory_names.h"
#include "core/records/directory_recs.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCorrespondents = 10000;
constexpr int kEmployees = 1000;

const QStringList kSurnames = {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Васильев", "Морозов"};

// Builds 10,000 correspondent records as raw bytes laid end to end, which is the form the
// directory code reads. Surname index (i*7)%8 and letter (i*13)%32 both repeat every 32 records,
// so there are only 32 distinct names, each shared by about 312 records. For example, i=1 gives
// kSurnames[7], "Морозов".
QByteArray correspondents()
{
    QByteArray all;
    for (int i = 0; i < kCorrespondents; ++i) {
        FirmRec r{};
        r.Kod = i + 1;
        // Unsorted names, many shared, so the sort has ties to keep in place.
        r.FIO.set(kSurnames[(i * 7) % kSurnames.size()] + QStringLiteral(" %1.").arg(QChar(u'А' + (i * 13) % 32)));
        r.Gorod.set(QStringLiteral("Город %1").arg((i * 31) % 200));
        r.Predpr.set(QStringLiteral("ООО Предприятие %1").arg(i));
        // The whole struct is copied byte for byte, so each record takes sizeof(FirmRec) bytes,
        // the size the correspondents' kind is read with.
        all += QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return all;
}

// Each name carries the number i, so every employee name is distinct even though the surnames
// repeat every 8 records (5 and 8 share no factor). Departments cycle through 40 values.
QByteArray employees()
{
    QByteArray all;
    for (int i = 0; i < kEmployees; ++i) {
        SotrRec r{};
        r.Kod = i + 1;
        r.FIO.set(kSurnames[(i * 5) % kSurnames.size()] + QStringLiteral(" %1").arg(i));
        r.Podrazd.set(QStringLiteral("Отдел %1").arg(i % 40));
        all += QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return all;
}

void BM_OpenCorrespondents(benchmark::State& state)
{
    // The records are built once outside the loop, so only the grid rows and the name list are
    // timed, both from the same bytes.
    const QByteArray all = correspondents();
    const DirectoryKind& kind = directorykinds::correspondents();
    for (auto _ : state) {
        auto rows = directory::gridRows(kind, all);
        auto names = directory::names(kind, all);
        benchmark::DoNotOptimize(rows.data());
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_OpenCorrespondents)->Unit(benchmark::kMillisecond);

void BM_NameListAfterASave(benchmark::State& state)
{
    const QStringList names = directory::names(directorykinds::correspondents(), correspondents());
    for (auto _ : state)
        benchmark::DoNotOptimize(directory::pushedNames(names).size());
}
BENCHMARK(BM_NameListAfterASave)->Unit(benchmark::kMillisecond);

// N is only the record count used to report items per second; it must match the number of records
// in the content passed in.
template <int N>
void sortFile(benchmark::State& state, const DirectoryKind& kind, const QByteArray& content)
{
    QTemporaryDir dir;
    RecordFile file(dir.filePath(QStringLiteral("dir.dat")), kind.recordSize);
    for (auto _ : state) {
        // While the timer is paused, the file is refilled with the unsorted records before each
        // sort. Without this, every run after the first would sort a file that is already in
        // order.
        state.PauseTiming();
        file.recreate();
        file.appendAll(content);
        state.ResumeTiming();
        benchmark::DoNotOptimize(directory::sort(kind, file).size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * N);
}

void BM_SortCorrespondents(benchmark::State& state)
{
    sortFile<kCorrespondents>(state, directorykinds::correspondents(), correspondents());
}
BENCHMARK(BM_SortCorrespondents)->Unit(benchmark::kMillisecond);

void BM_SortEmployees(benchmark::State& state) { sortFile<kEmployees>(state, directorykinds::employees(), employees()); }
BENCHMARK(BM_SortEmployees)->Unit(benchmark::kMillisecond);

// A key typed in FIOAvtor: a text no name begins with, and one that many names begin with.
void BM_LookUpWhileTyping(benchmark::State& state)
{
    QTemporaryDir dir;
    RecordFile file(dir.filePath(QStringLiteral("FirmKod.dat")), int(sizeof(FirmRec)));
    file.recreate();
    file.appendAll(correspondents());
    DirectoryNames names(file, directorykinds::correspondents());
    // One look-up is made before the loop, so the first call's work stays out of the timed ones.
    names.lookUp(QStringLiteral("И"));
    const QString typed = state.range(0) ? QStringLiteral("Яковлев") : QStringLiteral("Морозов Я");
    for (auto _ : state)
        benchmark::DoNotOptimize(names.lookUp(typed));
}
BENCHMARK(BM_LookUpWhileTyping)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DirectorySearch(benchmark::State& state)
{
    const QStringList names = directory::names(directorykinds::correspondents(), correspondents());
    // None of the generated names contains "яковлев" in any case, so the search finds no match.
    for (auto _ : state)
        benchmark::DoNotOptimize(directorylinks::search(names, int(names.size()), QStringLiteral("яковлев")));
}
BENCHMARK(BM_DirectorySearch)->Unit(benchmark::kMicrosecond);

}  // namespace
