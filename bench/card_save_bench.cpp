// "Записать" on the card shown in the main incoming window (a stored card, mode "Korr") over a
// million cards with a co-executor each: the save with the card's co-executor as stored and with
// it changed, each beside its floor of the same iteration: one record of the card's size written
// through a handle of its own beside the card file and put on disk by fdatasync (system_floors.h),
// and for the changed co-executor a co-executor's record before it, in a file of its own.
// Then the same save, its co-executor as stored, in a program folder crowded with 2,000 stray
// files beside the save in the folder as installed, turn about: the crowded folder is a twin of
// the installed one (a link to each of its entries, so the window's files are the same files,
// and the strays), and the program folder is switched between the two, a save untimed after each
// switch. The save's own processor time is what its thread spends beyond what its floor's thread
// spends (the floor's write and sync are done by the processor too): the gather and the show of
// the card's controls, the same however large the files. Goals, by the medians: each save at most
// 1.3x its floor plus its own processor time (that is, no sync nor file work beyond the floor's),
// its own processor time at most 0.15 ms; in the crowded folder at most 1.3x the installed one.
// The save beside its floor alone is printed as well.
// The files lie under $TAMREX_BENCH_DIR, else in the system's temporary folder; on a tmpfs a sync
// costs nothing, so run it on the data disk:
//   TAMREX_BENCH_DIR=/var/tmp ./tamrex_bench --benchmark_filter=CardSave

#include "bench_application.h"
#include "generated_cards.h"
#include "system_floors.h"

#include "core/records/soisp_rec.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "incoming/main_window.h"
#include "platform/service_doubles.h"
#include "widgets/string_grid.h"

#include <QAbstractButton>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

using systemfloors::median;

constexpr int kRuns = 30;
// A save's own processor work is the gather and the show of the card's controls: this much at
// most on the test machine, whatever the size of the files.
constexpr double kOwnCpuGoalMs = 0.15;
constexpr int kStrays = 2000;
const double kToday = datevalue::fromDate(QDate(2024, 6, 3));
const QString kDepartment = QStringLiteral("Канцелярия");

SoispRec coExecutor(int card)
{
    SoispRec r{};
    r.Klu4 = officeCard(card, kMillionCards, kToday).Klu4;
    r.FIO.set(QStringLiteral("Петров П.П."));
    r.Otdel.set(kDepartment);
    return r;
}

// The program folder as installed, over a million cards and their co-executors, with the floors'
// files beside the card file; and its crowded twin. Made when first asked and kept for the run.
struct SaveFolders {
    QTemporaryDir dir{benchRoot() + QStringLiteral("/card-save-XXXXXX")};
    QString installed = dir.path() + QStringLiteral("/installed");
    QString crowded = dir.path() + QStringLiteral("/crowded");
    QString floorFiles[2] = {installed + QStringLiteral("/Baza/floor-card.dat"),
                             installed + QStringLiteral("/Baza/floor-co-executor.dat")};

    SaveFolders()
    {
        for (const char* folder : {"Baza", "Help", "Otveti", "WhodWord", "report", "Temp"})
            QDir(installed).mkpath(QLatin1String(folder));
        TypedFile<AnketaRec> cards(installed + QStringLiteral("/Baza/Anketi.dat"));
        writeRecords(cards, kMillionCards, [](int i) { return officeCard(i, kMillionCards, kToday); });
        TypedFile<SoispRec> coExecutors(installed + QStringLiteral("/Baza/SpSoisp.dat"));
        writeRecords(coExecutors, kMillionCards, coExecutor);
        // On disk before any run, so that no save or floor pays for writing them back.
        systemfloors::syncFile(cards.path());
        systemfloors::syncFile(coExecutors.path());
        for (const QString& name : floorFiles) {
            QFile floor(name);
            if (!floor.open(QIODevice::WriteOnly) || !floor.write(QByteArray(1 << 20, '\0')) || !floor.flush())
                systemfloors::fail(QStringLiteral("cannot make ") + name);
            systemfloors::syncFile(name);
        }
    }

    // The twin, once the program has made its files in the installed folder.
    void crowd() const
    {
        if (QDir(crowded).exists())
            return;
        QDir().mkpath(crowded);
        const QDir from(installed);
        for (const QString& entry : from.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!QFile::link(from.filePath(entry), crowded + QLatin1Char('/') + entry))
                systemfloors::fail(QStringLiteral("cannot link ") + entry);
        for (int i = 0; i < kStrays; ++i) {
            QFile stray(crowded + QStringLiteral("/письмо-%1.txt").arg(i));
            if (!stray.open(QIODevice::WriteOnly) || !stray.write("?"))
                systemfloors::fail(stray.fileName());
        }
    }
};

const SaveFolders& folders()
{
    static const SaveFolders f;
    return f;
}

// The time a task takes and the processor time this thread spends in it, in ms.
struct Timed {
    double ms = 0;
    double cpuMs = 0;
};

template <class Work>
Timed timed(Work work)
{
    const double cpu = systemfloors::threadCpuMs();
    const auto start = systemfloors::Clock::now();
    work();
    const double ms = systemfloors::msSince(start);
    return {ms, systemfloors::threadCpuMs() - cpu};
}

// The main window over the installed folder, showing the last card; the floors' handles.
struct ShownCard {
    ServiceDoubles doubles;
    std::unique_ptr<TForm1> form1;
    QAbstractButton* save = nullptr;
    StringGrid* coExecutors = nullptr;
    int floors[2] = {-1, -1};
    int floorWrites = 0;

    ShownCard()
    {
        benchApplication();
        programfolder::setRoot(folders().installed);
        form1 = std::make_unique<TForm1>();
        save = form1->findChild<QAbstractButton*>(QStringLiteral("nSave"));
        coExecutors = form1->findChild<StringGrid*>(QStringLiteral("SoIspTab"));
        for (int i : {0, 1})
            floors[i] = systemfloors::openOrFail(folders().floorFiles[i], O_RDWR);
        // The first save stores what the window adds to a generated card.
        save->click();
    }
    ~ShownCard()
    {
        for (int fd : floors)
            ::close(fd);
        form1.reset();
        UnitGlo::CloseDataFiles();
        programfolder::setRoot(folders().installed);
    }

    bool saved() const { return doubles.messages.boxes.isEmpty() && UnitGlo::FAnketi.count() == kMillionCards; }
    // The card's record synced; before it, when `coExecutor`, a co-executor's record synced.
    Timed floor(bool coExecutor)
    {
        const qint64 at = qint64(floorWrites++ % 256) * 4096;
        return timed([&] {
            if (coExecutor)
                systemfloors::syncedRecordWrite(floors[1], at, qint64(sizeof(SoispRec)));
            systemfloors::syncedRecordWrite(floors[0], at, qint64(sizeof(AnketaRec)));
        });
    }
    Timed saveOnce()
    {
        return timed([&] { save->click(); });
    }
};

// The median of a command, of what it is measured against, their ratio and the goal, as
// counters and as one line of the run's output.
void report(benchmark::State& state, const char* what, double command, const char* against, double floor,
            double goal)
{
    const double ratio = command / floor;
    state.counters["median_ms"] = command;
    state.counters["against_ms"] = floor;
    state.counters["ratio"] = ratio;
    state.counters["goal"] = goal;
    std::printf("%-44s %8.3f ms, %-34s %8.3f ms: %5.2fx, goal <= %.1fx %s\n", what, command, against, floor, ratio,
                goal, ratio <= goal ? "met" : "NOT MET");
    std::fflush(stdout);
}

// Two measurements in one iteration, their order turning from one iteration to the next.
void turnAbout(int iteration, const std::function<void()>& a, const std::function<void()>& b)
{
    if (iteration % 2) {
        b();
        a();
    } else {
        a();
        b();
    }
}

// Range 0: the co-executor as stored; 1: its name changed at every save.
void BM_CardSave(benchmark::State& state)
{
    const bool changed = state.range(0) == 1;
    ShownCard shown;
    const QString names[] = {QStringLiteral("Сидорова Е.В."), QStringLiteral("Петров П.П.")};
    std::vector<double> saves, floors, saveCpu, floorCpu;
    int iteration = 0;
    for (auto _ : state) {
        if (changed)
            shown.coExecutors->setRowCells(1, {names[iteration % 2], kDepartment});
        turnAbout(iteration++,
                  [&] {
                      const Timed f = shown.floor(changed);
                      floors.push_back(f.ms);
                      floorCpu.push_back(f.cpuMs);
                  },
                  [&] {
                      const Timed s = shown.saveOnce();
                      saves.push_back(s.ms);
                      saveCpu.push_back(s.cpuMs);
                      state.SetIterationTime(s.ms / 1000);
                  });
    }
    const SoispRec stored = UnitGlo::FSpSoisp.at(kMillionCards - 1);
    if (!shown.saved() || stored.FIO.get() != (changed ? names[(iteration - 1) % 2] : names[1]))
        state.SkipWithError("the card and its co-executor were not saved");
    const double own = std::max(median(saveCpu) - median(floorCpu), 0.0);
    state.counters["floor_ms"] = median(floors);
    state.counters["own_cpu_ms"] = own;
    std::printf("%-44s %8.3f ms, %-34s %8.3f ms: %5.2fx; its own processor time %.3f ms, goal <= %.2f ms %s\n",
                changed ? "card save, its co-executor changed" : "card save, its co-executor as stored", median(saves),
                changed ? "two records synced" : "one record synced", median(floors),
                median(saves) / median(floors), own, kOwnCpuGoalMs, own <= kOwnCpuGoalMs ? "met" : "NOT MET");
    report(state, changed ? "card save, its co-executor changed" : "card save, its co-executor as stored",
           median(saves), changed ? "two records synced + own processor" : "one record synced + own processor",
           median(floors) + own, 1.3);
}
BENCHMARK(BM_CardSave)->Arg(0)->Arg(1)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// The save in the crowded folder and in the folder as installed; the floor beside them.
void BM_CardSaveCrowdedFolder(benchmark::State& state)
{
    ShownCard shown;
    folders().crowd();
    std::vector<double> crowded, installed, floors;
    // The program watches its folder from the first write on: after a switch one untimed save
    // pays for that, as the first save after a start does, and the next one is measured.
    const auto saveIn = [&](const QString& root, std::vector<double>& times) {
        programfolder::setRoot(root);
        shown.saveOnce();
        times.push_back(shown.saveOnce().ms);
    };
    int iteration = 0;
    for (auto _ : state) {
        floors.push_back(shown.floor(false).ms);
        turnAbout(iteration++, [&] { saveIn(folders().crowded, crowded); },
                  [&] { saveIn(folders().installed, installed); });
        state.SetIterationTime(crowded.back() / 1000);
    }
    if (!shown.saved())
        state.SkipWithError("the card was not saved");
    state.counters["floor_ms"] = median(floors);
    report(state, "card save, 2,000 stray files in the folder", median(crowded), "the folder as installed",
           median(installed), 1.3);
}
BENCHMARK(BM_CardSaveCrowdedFolder)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
