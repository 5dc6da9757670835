// The commands that rewrite the card file or fill the working file, at a million cards (1.18 GB),
// each through the path the user waits for, and in every iteration beside the system's floors of
// the same moment (system_floors.h): for a rewrite, the copy of the card file by the kernel
// (copy_file_range), by `cp` and by `dd bs=4M`, each synced, renamed over the card file (a file of
// the same size) and its folder synced; for the search, `cat` of the card file, or a read in 4 MB
// blocks, and the write of its hits into a new file renamed over one of the same size, unsynced
// as the working file may be. Five runs each; at the end a table of the median and fastest run of
// every command beside the median of its floors, the bytes read and written (/proc/self/io, the
// children's and the system's copies included) and the peak resident memory (the largest of the
// runs), then the goals and whether the medians meet them. The files lie under $TAMREX_BENCH_DIR
// (a tmpfs such as /dev/shm, or a folder of the data disk), else in the system's temporary
// folder; run once for each:
//   TAMREX_BENCH_DIR=/dev/shm ./tamrex_bench --benchmark_filter=Million_

#include "generated_cards.h"
#include "system_floors.h"

#include "core/maintenance/card_removal.h"
#include "core/printsel/selection_filter.h"
#include "core/search/incoming_search.h"
#include "core/search/record_search.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_keys.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <linux/magic.h>
#include <sys/vfs.h>

namespace {

using systemfloors::Copier;
using systemfloors::median;
using systemfloors::Run;

constexpr double kToday = 46000.0;
constexpr int kRuns = 5;
// Each goal: the command's median at most this many times its floor's.
constexpr double kGoal = 1.3;

// A program folder whose card file holds a million office cards; a pristine copy beside it puts
// the file back between runs. The card file's key set is kept current throughout, as the main
// window keeps it.
struct MillionFolder {
    QTemporaryDir dir{benchRoot() + QStringLiteral("/rewrite-XXXXXX")};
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
            writeRecords(file, kMillionCards, [](int i) { return officeCard(i, kMillionCards, kToday); });
        }
        restore();
    }

    // The card file closed, so that a floor's rename over it gives its memory back as a
    // command's does.
    void closeCards() { UnitGlo::FAnketi.close(); }

    // The card file as the pristine copy left it (renamed over it), the archive and the working
    // file empty.
    void reopen()
    {
        UnitGlo::FAnketi.openOrCreate();
        UnitGlo::FArhAnket.recreate();
        UnitGlo::FRabAnket.recreate();
        keys.prepare();
    }

    void restore()
    {
        closeCards();
        systemfloors::kernelCopy(pristine, QFileInfo(pristine).size(), UnitGlo::FAnketi.path(), true);
        reopen();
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

double medianOf(const std::vector<Run>& runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run& r : runs)
        values.push_back(r.*field);
    return median(values);
}

double largestOf(const std::vector<Run>& runs, double Run::*field)
{
    double largest = 0;
    for (const Run& r : runs)
        largest = std::max(largest, r.*field);
    return largest;
}

// A floor's runs, taken `times` over (an insertion writes two files of the card file's size).
struct Floor {
    QString name;
    double times = 1;
    std::vector<Run> runs;

    double medianMs() const { return medianOf(runs, &Run::ms) * times; }
};

// A command's runs and its floors'; the first floor is the goal's.
struct Row {
    Row(QString command, QString goal) : command(std::move(command)), goal(std::move(goal)) {}

    QString command;
    QString goal;
    std::vector<Run> runs;
    std::vector<Floor> floors;

    double ratio(const Floor& f) const
    {
        const double floorMs = f.medianMs();
        return floorMs > 0 ? medianOf(runs, &Run::ms) / floorMs : 0;
    }
};

QString fileSystem(const QString& path)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return QStringLiteral("?");
    return fs.f_type == TMPFS_MAGIC ? QStringLiteral("tmpfs") : QStringLiteral("disk");
}

// The rows of this process, printed as one table when it ends.
struct Report {
    std::vector<Row> rows;

    ~Report()
    {
        if (rows.empty())
            return;
        const auto mb = [](const std::vector<Run>& runs, double Run::*field) {
            return medianOf(runs, field) / (1 << 20);
        };
        std::printf("\nCommands at %d cards under %s (%s), %d runs each; times in ms, bytes in MiB\n",
                    kMillionCards, qPrintable(benchRoot()), qPrintable(fileSystem(benchRoot())), kRuns);
        std::printf("%-50s %8s %8s  %-28s %8s %6s %8s %8s %7s\n", "command", "median", "fastest", "floor",
                    "floor md", "ratio", "read", "written", "peak MB");
        for (const Row& row : rows) {
            const Floor& goal = row.floors.front();
            const double fastest =
                std::min_element(row.runs.begin(), row.runs.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; })->ms;
            std::printf("%-50s %8.0f %8.0f  %-28s %8.0f %5.2fx %8.0f %8.0f %7.0f\n", qPrintable(row.command),
                        medianOf(row.runs, &Run::ms), fastest, qPrintable(goal.name), goal.medianMs(), row.ratio(goal),
                        mb(row.runs, &Run::read), mb(row.runs, &Run::written), largestOf(row.runs, &Run::peakMB));
            for (const Floor& f : row.floors) {
                double best = f.runs.front().ms;
                for (const Run& r : f.runs)
                    best = std::min(best, r.ms);
                std::printf("%-50s %8.0f %8.0f  %-28s %8s %5.2fx %8.0f %8.0f %7.0f\n",
                            qPrintable(QStringLiteral("  floor: ") + f.name), f.medianMs(), best * f.times, "", "",
                            row.ratio(f), mb(f.runs, &Run::read) * f.times, mb(f.runs, &Run::written) * f.times,
                            largestOf(f.runs, &Run::peakMB));
            }
        }
        std::printf("\nGoals (the median against the median of the first floor):\n");
        for (const Row& row : rows) {
            const double ratio = row.ratio(row.floors.front());
            std::printf("  %-70s %5.2fx  %s\n", qPrintable(row.goal), ratio, ratio <= kGoal ? "met" : "NOT MET");
        }
        std::fflush(stdout);
    }
};

Report& report()
{
    static Report r;
    return r;
}

// Counters of the command's runs, as Google Benchmark shows them.
void count(benchmark::State& state, const Row& row)
{
    state.counters["median_ms"] = medianOf(row.runs, &Run::ms);
    state.counters["floor_ms"] = row.floors.front().medianMs();
    state.counters["ratio"] = row.ratio(row.floors.front());
    state.counters["read_MB"] = medianOf(row.runs, &Run::read) / (1 << 20);
    state.counters["written_MB"] = medianOf(row.runs, &Run::written) / (1 << 20);
    state.counters["peak_MB"] = largestOf(row.runs, &Run::peakMB);
    state.SetBytesProcessed(int64_t(state.iterations()) * fileBytes());
}

// A command that rewrites the card file, after the copies of the card file by each copier in
// the same iteration (their order turning from one iteration to the next). The copies put the
// pristine card file back; `check` looks at what the command left.
void measureRewrite(benchmark::State& state, Row row, double copies, const std::function<void()>& command,
                    const std::function<bool()>& check)
{
    folder();
    const Copier copiers[] = {Copier::Kernel, Copier::Cp, Copier::Dd};
    for (Copier c : copiers)
        row.floors.push_back({QStringLiteral("%1 x%2").arg(QLatin1String(systemfloors::nameOf(c))).arg(copies), copies, {}});
    int iteration = 0;
    for (auto _ : state) {
        folder().closeCards();
        for (int k = 0; k < 3; ++k) {
            const int which = (iteration + k) % 3;
            row.floors[std::size_t(which)].runs.push_back(
                systemfloors::copyOver(copiers[which], folder().pristine, UnitGlo::FAnketi.path()));
        }
        folder().reopen();
        const Run run = systemfloors::measured([&](Run&) { command(); });
        state.SetIterationTime(run.ms / 1000);
        row.runs.push_back(run);
        if (!check())
            state.SkipWithError("the command did not leave what it should");
        ++iteration;
    }
    count(state, row);
    report().rows.push_back(std::move(row));
}

void BM_Million_DeleteOneCardToTheArchive(benchmark::State& state)
{
    const int index = kMillionCards / 2;
    measureRewrite(
        state, {QStringLiteral("delete one card (to the archive)"), QStringLiteral("delete one card <= 1.3x the copy")},
        1,
        [index] {
            benchmark::DoNotOptimize(maintenance::removeCard(index, UnitGlo::FAnketi.at(index).Klu4,
                                                             maintenance::Disposal::ToArchive));
        },
        [] { return UnitGlo::FAnketi.count() == kMillionCards - 1 && UnitGlo::FArhAnket.count() == 1; });
}
BENCHMARK(BM_Million_DeleteOneCardToTheArchive)->Unit(benchmark::kMillisecond)->Iterations(kRuns)->UseManualTime();

void BM_Million_InsertOneCard(benchmark::State& state)
{
    const AnketaRec card = officeCard(kMillionCards, kMillionCards, kToday);
    // The card file and its copy in the working file.
    measureRewrite(
        state, {QStringLiteral("insert one card"), QStringLiteral("insert <= 1.3x two copies")}, 2,
        [&card] { benchmark::DoNotOptimize(rebuild::insert(UnitGlo::FAnketi, kMillionCards / 2, &card, UnitGlo::FRabAnket)); },
        [] { return UnitGlo::FAnketi.count() == kMillionCards + 1 && UnitGlo::FRabAnket.count() == kMillionCards + 1; });
}
BENCHMARK(BM_Million_InsertOneCard)->Unit(benchmark::kMillisecond)->Iterations(kRuns)->UseManualTime();

void BM_Million_CutOffHalfToTheArchive(benchmark::State& state)
{
    const double middle = officeCard(kMillionCards / 2, kMillionCards, kToday).NashaWxodDat;
    // The kept half and the archived half: the card file's bytes once.
    measureRewrite(
        state, {QStringLiteral("cut-off of half (to the archive)"), QStringLiteral("cut-off of half <= 1.3x the copy")}, 1,
        [middle] { benchmark::DoNotOptimize(maintenance::cutOff(middle, maintenance::Disposal::ToArchive)); },
        [] {
            return UnitGlo::FAnketi.count() + UnitGlo::FArhAnket.count() == kMillionCards
                   && std::abs(UnitGlo::FAnketi.count() - kMillionCards / 2) < 1000;
        });
}
BENCHMARK(BM_Million_CutOffHalfToTheArchive)->Unit(benchmark::kMillisecond)->Iterations(kRuns)->UseManualTime();

// The selection filter's "Выборка из главной картотеки" with removal marks chosen: its search
// pass over the card file (every card whose correspondent is a woman, about half of them,
// scattered), then, once the question is answered, the marks and the marked cards into the
// working file.
SelectionFilter womenCorrespondents()
{
    SelectionFilter f = SelectionFilter::defaults(datevalue::toDate(kToday), kMillionCards, 0);
    f.naDat = NulDate;
    f.koDat = kToday + 400;
    f.zayavitel = QStringLiteral("вна");
    return f;
}

void BM_Million_MarkHalfForRemoval(benchmark::State& state)
{
    const auto conditions = womenCorrespondents().conditions();
    int chosen = 0;
    // The card file and the marked half in the working file.
    measureRewrite(
        state,
        {QStringLiteral("removal marks on half, with the filter's search"),
         QStringLiteral("removal marks <= 1.3x one and a half copies")},
        1.5,
        [&] {
            RecordView view(UnitGlo::FAnketi);
            const std::vector<int> hits = recordsearch::indices<AnketaRec>(view, conditions);
            chosen = int(hits.size());
            benchmark::DoNotOptimize(selectionfilter::markForRemoval(UnitGlo::FAnketi, hits, UnitGlo::FRabAnket));
        },
        [&chosen] {
            return std::abs(chosen - kMillionCards / 2) < kMillionCards / 10 && UnitGlo::FRabAnket.count() == chosen
                   && UnitGlo::FAnketi.count() == kMillionCards;
        });
}
BENCHMARK(BM_Million_MarkHalfForRemoval)->Unit(benchmark::kMillisecond)->Iterations(kRuns)->UseManualTime();

// "Найти все сразу" in the incoming search window with three text conditions (words of the
// summary, the correspondent, the executor; the first holds for every card, the last for most, so
// some 43,000 cards, 48 MiB, are found), writing its hits in place of the working file's content,
// which holds the hits of the search before. Beside it the read of the card file and
// the write of as many bytes as the hits hold, into a new file renamed over one of that size.
void BM_Million_SearchAllAtOnceThreeTexts(benchmark::State& state)
{
    folder().restore();
    IncomingSearch s;
    s.naSE = 1;
    s.koSE = kMillionCards;
    s.naDat = s.swhodData = NulDate;
    s.koDat = s.poWhodData = kToday + 400;
    s.klSlovo = QStringLiteral("ОТЧЁТНЫЙ");
    s.zayavitel = QStringLiteral("иванов");
    s.komuPor = QStringLiteral("ов");
    const auto conditions = s.conditions();
    const int expected = [&] {
        RecordView view(UnitGlo::FAnketi);
        return int(recordsearch::indices<AnketaRec>(view, conditions).size());
    }();
    const qint64 hitBytes = qint64(expected) * qint64(sizeof(AnketaRec));
    const QString cards = UnitGlo::FAnketi.path();
    const QString working = UnitGlo::FRabAnket.path();
    const QString floorTarget = working + QStringLiteral(".copy");
    const auto search = [&] {
        RecordView view(UnitGlo::FAnketi);
        return recordsearch::writeMatching<AnketaRec>(view, conditions, UnitGlo::FRabAnket, RecordOutput::Mode::Replace);
    };
    // The files each run replaces, of the size they are replaced with.
    search();
    systemfloors::unsyncedWrite(cards, hitBytes, floorTarget);

    Row row{QStringLiteral("search all at once, three texts (%1 hits)").arg(expected),
            QStringLiteral("search all at once <= 1.3x a read plus the write of its hits")};
    row.floors = {{QStringLiteral("cat + write of the hits"), 1, {}},
                  {QStringLiteral("4 MB reads + write of the hits"), 1, {}}};
    for (auto _ : state) {
        row.floors[0].runs.push_back(
            systemfloors::sum(systemfloors::catRead(cards), systemfloors::unsyncedWrite(cards, hitBytes, floorTarget)));
        row.floors[1].runs.push_back(systemfloors::sum(systemfloors::streamingRead(cards),
                                                       systemfloors::unsyncedWrite(cards, hitBytes, floorTarget)));
        int found = 0;
        const Run run = systemfloors::measured([&](Run&) { found = search(); });
        state.SetIterationTime(run.ms / 1000);
        row.runs.push_back(run);
        if (found != expected || UnitGlo::FRabAnket.count() != expected)
            state.SkipWithError("the search did not write its hits");
    }
    state.counters["hits"] = expected;
    count(state, row);
    report().rows.push_back(std::move(row));
    QFile::remove(floorTarget);
}
BENCHMARK(BM_Million_SearchAllAtOnceThreeTexts)->Unit(benchmark::kMillisecond)->Iterations(kRuns)->UseManualTime();

}  // namespace
