// The commands that rewrite the card file or write a selection, at a million cards (1.18 GB),
// each beside the floors of the same run: a streaming read of the file in 4 MB blocks and the
// system's own copy of it (copy_file_range, else sendfile, into a new file in the same folder,
// synced, renamed, the folder synced). A command is set against the copy of the bytes it must
// write ("x_copy", its fastest run against the copy's), and reports what it read and wrote
// ("read_MB", "written_MB", from /proc/self/io, the system's copies included) and the peak
// resident memory while it ran ("peak_MB"). The card file's key set is kept current throughout,
// as the main window keeps it. The files lie under $TAMREX_BENCH_DIR (a tmpfs such as /dev/shm,
// or a folder of the data disk), else in the system's temporary folder.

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
#include "core/storage/record_keys.h"

#include <QDir>

#include <chrono>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kToday = 46000.0;

// A program folder whose card file holds a million office cards; a pristine copy beside it puts
// the file back between runs.
struct MillionFolder {
    QTemporaryDir dir{(qEnvironmentVariableIsEmpty("TAMREX_BENCH_DIR") ? QDir::tempPath()
                                                                        : qEnvironmentVariable("TAMREX_BENCH_DIR"))
                      + QStringLiteral("/rewrite-XXXXXX")};
    QString pristine;
    RecordKeys keys{UnitGlo::FAnketi, int(offsetof(AnketaRec, Klu4))};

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
        keys.prepare();
    }
};

MillionFolder& folder()
{
    static MillionFolder f;
    return f;
}

std::int64_t fileBytes()
{
    return std::int64_t(kMillionCards) * std::int64_t(sizeof(AnketaRec));
}

// The system's copy of the card file in this run, in milliseconds.
double copyFloorMs = 0;

using Clock = std::chrono::steady_clock;

// Runs the command once an iteration on the pristine files and reports its peak memory, the bytes
// it read and wrote, and its fastest time in milliseconds ("best_ms"; on a shared machine, and on
// one whose memory is still new to it, a run may pay for what others do: the ratios are of the
// fastest runs).
template <class Command>
double measure(benchmark::State& state, Command command)
{
    folder();
    double peak = 0;
    double read = 0;
    double written = 0;
    auto best = Clock::duration::max();
    for (auto _ : state) {
        state.PauseTiming();
        folder().restore();
        resetPeak();
        read -= ioBytes("rchar");
        written -= ioBytes("wchar");
        const auto start = Clock::now();
        state.ResumeTiming();
        command();
        state.PauseTiming();
        best = std::min(best, Clock::now() - start);
        read += ioBytes("rchar");
        written += ioBytes("wchar");
        peak = std::max(peak, statusMegabytes("VmHWM"));
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["peak_MB"] = peak;
    state.counters["read_MB"] = read / runs / (1 << 20);
    state.counters["written_MB"] = written / runs / (1 << 20);
    state.SetBytesProcessed(int64_t(state.iterations()) * fileBytes());
    const double ms = std::chrono::duration<double, std::milli>(best).count();
    state.counters["best_ms"] = ms;
    return ms;
}

// A command that must write `files` times the card file's bytes, set against the system's copy
// of that many bytes.
template <class Command>
void measureRewrite(benchmark::State& state, double files, Command command)
{
    const double ms = measure(state, command);
    state.counters["copy_floor_ms"] = copyFloorMs * files;
    state.counters["x_copy"] = copyFloorMs > 0 ? ms / (copyFloorMs * files) : 0;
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

// The whole file copied by the system into a new file beside `to`, put on disk and renamed over
// `to`, the folder put on disk: what any atomic replacement of the file's size must at least cost.
void systemCopy(const QString& from, const QString& to)
{
    const QByteArray temporary = QFile::encodeName(to + QStringLiteral(".part"));
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    struct stat st {};
    if (in < 0 || out < 0 || ::fstat(in, &st) != 0)
        throw std::runtime_error("the copy floor cannot open its files");
    bool kernelCopy = true;
    for (off_t left = st.st_size; left > 0;) {
        ssize_t moved = kernelCopy ? ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0) : -1;
        if (moved < 0 && kernelCopy && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
            kernelCopy = false;
            continue;
        }
        if (!kernelCopy)
            moved = ::sendfile(out, in, nullptr, size_t(left));
        if (moved <= 0)
            throw std::runtime_error("the copy floor failed to copy");
        left -= moved;
    }
    const int folderFd = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (::fsync(out) != 0 || ::close(out) != 0 || ::close(in) != 0
        || ::rename(temporary.constData(), QFile::encodeName(to).constData()) != 0 || ::fsync(folderFd) != 0)
        throw std::runtime_error("the copy floor failed to commit");
    ::close(folderFd);
}

void BM_Million_Floor_SystemCopy(benchmark::State& state)
{
    folder();
    const QString copy = UnitGlo::FAnketi.path() + QStringLiteral(".copy");
    // Every run replaces a file of the same size, as a command replaces the card file: the old
    // file's memory is given back within the rename, as it is within the command.
    systemCopy(UnitGlo::FAnketi.path(), copy);
    copyFloorMs = measure(state, [&copy] { systemCopy(UnitGlo::FAnketi.path(), copy); });
    QFile::remove(copy);
}
BENCHMARK(BM_Million_Floor_SystemCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Million_DeleteOneCardToTheArchive(benchmark::State& state)
{
    measureRewrite(state, 1, [] {
        const int index = kMillionCards / 2;
        benchmark::DoNotOptimize(maintenance::removeCard(index, UnitGlo::FAnketi.at(index).Klu4,
                                                         maintenance::Disposal::ToArchive));
    });
}
BENCHMARK(BM_Million_DeleteOneCardToTheArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Million_InsertOneCard(benchmark::State& state)
{
    const AnketaRec card = officeCard(kMillionCards, kMillionCards, kToday);
    // The card file and its copy in the working file.
    measureRewrite(state, 2, [&card] {
        benchmark::DoNotOptimize(rebuild::insert(UnitGlo::FAnketi, kMillionCards / 2, &card, UnitGlo::FRabAnket));
    });
}
BENCHMARK(BM_Million_InsertOneCard)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Million_CutOffHalfToTheArchive(benchmark::State& state)
{
    // The kept half and the archived half.
    measureRewrite(state, 1, [] {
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
    // The card file and the marked half in the working file.
    measureRewrite(state, 1.5, [&chosen] {
        benchmark::DoNotOptimize(selectionfilter::markForRemoval(UnitGlo::FAnketi, chosen, UnitGlo::FRabAnket));
    });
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
    // Read once, written once.
    measureRewrite(state, 1, [&conditions] {
        RecordView view(UnitGlo::FAnketi);
        const int found = recordsearch::writeMatching<AnketaRec>(view, conditions, UnitGlo::FRabAnket,
                                                                 RecordOutput::Mode::Replace);
        if (found != kMillionCards)
            throw std::runtime_error("the search did not find every card");
    });
}
BENCHMARK(BM_Million_SearchWithoutConditionsIntoTheWorkingFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
