// The commands that rewrite the card file or write a selection, at a million cards (1.18 GB),
// each beside the floors of the same run: a streaming read of the file in 4 MB blocks and an
// atomic copy (written through the same 4 MB buffer, synced, renamed, folder synced). Each
// reports the program's peak resident memory while it ran ("peak_MB").

#include "generated_cards.h"
#include "process_memory.h"

#include "core/maintenance/card_removal.h"
#include "core/printsel/selection_filter.h"
#include "core/search/incoming_search.h"
#include "core/search/record_search.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/atomic_file.h"
#include "core/storage/file_io.h"
#include "core/storage/program_folder.h"
#include "core/storage/rebuild.h"

#include <QDir>

#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr double kToday = 46000.0;

// The peak resident memory is reset before a command and read after it.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A program folder whose card file holds a million office cards; a pristine copy beside it puts
// the file back between runs.
struct MillionFolder {
    QTemporaryDir dir;
    QString pristine;

    MillionFolder()
    {
        QDir root(dir.path());
        root.mkdir(QStringLiteral("Baza"));
        root.mkdir(QStringLiteral("Temp"));
        programfolder::setRoot(dir.path());
        pristine = dir.path() + QStringLiteral("/pristine.dat");
        {
            TypedFile<AnketaRec> file(pristine);
            file.recreate();
            constexpr int chunk = 10000;
            for (int first = 0; first < kMillionCards; first += chunk)
                file.appendAll(generatedCards(chunk, [&](int i) { return officeCard(first + i, kMillionCards, kToday); }));
        }
        UnitGlo::FAnketi.recreate();
        UnitGlo::FArhAnket.recreate();
        UnitGlo::FRabAnket.recreate();
        restore();
    }

    void restore()
    {
        const int from = ::open(QFile::encodeName(pristine).constData(), O_RDONLY | O_CLOEXEC);
        atomicfile::Replacement out(UnitGlo::FAnketi.path(), QStringLiteral("копия"));
        out.copy(from, 0, QFileInfo(pristine).size());
        ::close(from);
        UnitGlo::FAnketi.commitReplacement(out);
        UnitGlo::FArhAnket.recreate();
        UnitGlo::FRabAnket.recreate();
    }
};

MillionFolder& folder()
{
    static MillionFolder f;
    return f;
}

// Runs the command once an iteration on the pristine files and reports its peak memory.
template <class Command>
void measure(benchmark::State& state, Command command)
{
    folder();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder().restore();
        resetPeak();
        state.ResumeTiming();
        command();
        state.PauseTiming();
        peak = std::max(peak, statusMegabytes("VmHWM"));
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kMillionCards) * int64_t(sizeof(AnketaRec)));
}

void BM_Million_Floor_StreamingRead(benchmark::State& state)
{
    measure(state, [] {
        const int fd = ::open(QFile::encodeName(UnitGlo::FAnketi.path()).constData(), O_RDONLY | O_CLOEXEC);
        QByteArray block(4 << 20, Qt::Uninitialized);
        std::int64_t sum = 0;
        for (ssize_t got; (got = ::read(fd, block.data(), size_t(block.size()))) > 0;)
            sum += block[qsizetype(got) - 1];
        ::close(fd);
        benchmark::DoNotOptimize(sum);
    });
}
BENCHMARK(BM_Million_Floor_StreamingRead)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Million_Floor_AtomicCopy(benchmark::State& state)
{
    measure(state, [] {
        const QString path = UnitGlo::FAnketi.path();
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        atomicfile::Replacement out(path + QStringLiteral(".copy"), QStringLiteral("копия"));
        QByteArray block(4 << 20, Qt::Uninitialized);
        for (ssize_t got; (got = ::read(fd, block.data(), size_t(block.size()))) > 0;)
            out.write(block.constData(), got);
        ::close(fd);
        out.commit();
    });
}
BENCHMARK(BM_Million_Floor_AtomicCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Million_DeleteOneCardToTheArchive(benchmark::State& state)
{
    measure(state, [] {
        const int index = kMillionCards / 2;
        benchmark::DoNotOptimize(maintenance::removeCard(index, UnitGlo::FAnketi.at(index).Klu4,
                                                         maintenance::Disposal::ToArchive));
    });
}
BENCHMARK(BM_Million_DeleteOneCardToTheArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Million_InsertOneCard(benchmark::State& state)
{
    const AnketaRec card = officeCard(kMillionCards, kMillionCards, kToday);
    measure(state, [&card] {
        benchmark::DoNotOptimize(rebuild::insert(UnitGlo::FAnketi, kMillionCards / 2, &card, UnitGlo::FRabAnket));
    });
}
BENCHMARK(BM_Million_InsertOneCard)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Million_CutOffHalfToTheArchive(benchmark::State& state)
{
    measure(state, [] {
        const double middle = UnitGlo::FAnketi.at(kMillionCards / 2).NashaWxodDat;
        benchmark::DoNotOptimize(maintenance::cutOff(middle, maintenance::Disposal::ToArchive));
    });
}
BENCHMARK(BM_Million_CutOffHalfToTheArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Million_MarkHalfForRemoval(benchmark::State& state)
{
    std::vector<int> chosen;
    for (int i = 0; i < kMillionCards; i += 2)
        chosen.push_back(i);
    measure(state, [&chosen] { benchmark::DoNotOptimize(selectionfilter::markForRemoval(UnitGlo::FAnketi, chosen)); });
}
BENCHMARK(BM_Million_MarkHalfForRemoval)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Найти" with no conditions: every card into the working file.
void BM_Million_SearchWithoutConditionsIntoTheWorkingFile(benchmark::State& state)
{
    IncomingSearch s;
    s.naSE = 1;
    s.koSE = kMillionCards;
    s.naDat = s.swhodData = 0;
    s.koDat = s.poWhodData = kToday + 400;
    const auto conditions = s.conditions();
    measure(state, [&conditions] {
        RecordView view(UnitGlo::FAnketi);
        const int found = recordsearch::writeMatching<AnketaRec>(view, conditions, UnitGlo::FRabAnket,
                                                                 RecordOutput::Mode::Replace);
        if (found != kMillionCards)
            throw std::runtime_error("the search did not find every card");
    });
}
BENCHMARK(BM_Million_SearchWithoutConditionsIntoTheWorkingFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
