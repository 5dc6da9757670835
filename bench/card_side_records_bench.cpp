// Showing a card beside large side files: the history ("Istor.dat"), the attachments
// ("SpisFil.dat") and the co-executors ("SpSoisp.dat") with no records and with a million each,
// one record in 331 belonging to the 1,000 cards of the card file (about three a card, far
// apart), the rest to other cards. Measured: the main window's "Следующая" (the show of one card
// with its history, co-executors and attachment count), the window's start (where the side files
// are first looked through), the core calls of one show, and the index's build at first use
// beside a scan of the three files for one card's records, which is what every show cost
// before. Goal: a show under 3 ms with a million side records, and no slower than with none.

#include "bench_application.h"
#include "generated_cards.h"

#include "core/incoming/incoming_list.h"
#include "core/records/soisp_rec.h"
#include "core/records/spisfil_shablon_recs.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "core/storage/record_key_index.h"
#include "core/storage/records.h"
#include "incoming/main_window.h"
#include "platform/service_doubles.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>

#include <map>
#include <memory>

namespace {

constexpr int kCards = 1000;
const double kToday = datevalue::fromDate(QDate(2024, 6, 3));

std::int32_t cardKey(int c) { return officeCard(c, kCards, kToday).Klu4; }

// The key of side record j: one in 331 belongs to a card of the card file, the others to cards
// of earlier years, three records each.
std::int32_t sideKey(int j) { return j % 331 == 0 ? cardKey(j / 331 % kCards) : 300000000 + j / 3; }

AnketaRec snapshot(int j)
{
    AnketaRec r = officeCard(j % kCards, kCards, kToday);
    r.Klu4 = sideKey(j);
    r.Rezolucia.set(QStringLiteral("Подготовить ответ"));
    r.KemOtpis.set(QStringLiteral("Иванов И.И."));
    return r;
}

SpisFilRec link(int j)
{
    SpisFilRec r{};
    r.Klu4 = sideKey(j);
    r.ImaDok.set(QStringLiteral("Письмо %1").arg(j));
    r.SodFil.set(QStringLiteral("Ответ на запрос"));
    r.PutFil.set(QStringLiteral("C:\\Документы\\%1.doc").arg(j));
    return r;
}

SoispRec coExecutor(int j)
{
    SoispRec r{};
    r.Klu4 = sideKey(j);
    r.FIO.set(QStringLiteral("Петров П.П."));
    r.Otdel.set(QStringLiteral("Канцелярия"));
    return r;
}

template <class MakeRecord>
void writeRecords(const QString& path, int n, MakeRecord record)
{
    TypedFile<decltype(record(0))> file(path);
    writeRecords(file, n, record);
}

// A program folder with the card file and side files of n records each; one per size, made when
// a benchmark first asks for it and kept for the run.
struct SideFolder {
    QTemporaryDir dir;
    explicit SideFolder(int n)
    {
        for (const char* folder : {"Baza", "Temp", "REPORT"})
            QDir(dir.path()).mkpath(QLatin1String(folder));
        writeRecords(path("Baza/Anketi.dat"), kCards, [](int i) { return officeCard(i, kCards, kToday); });
        writeRecords(path("Baza/Istor.dat"), n, snapshot);
        writeRecords(path("Baza/SpisFil.dat"), n, link);
        writeRecords(path("Baza/SpSoisp.dat"), n, coExecutor);
    }
    QString path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
};

const SideFolder& sideFolder(int n)
{
    static std::map<int, std::unique_ptr<SideFolder>> folders;
    auto& f = folders[n];
    if (!f)
        f = std::make_unique<SideFolder>(n);
    return *f;
}

// The three side files of a folder opened as files of their own, apart from the program's.
struct SideFiles {
    TypedFile<AnketaRec> history;
    TypedFile<SpisFilRec> links;
    TypedFile<SoispRec> coExecutors;
    explicit SideFiles(const SideFolder& folder)
        : history(folder.path("Baza/Istor.dat")),
          links(folder.path("Baza/SpisFil.dat")),
          coExecutors(folder.path("Baza/SpSoisp.dat"))
    {
        history.openOrCreate();
        links.openOrCreate();
        coExecutors.openOrCreate();
    }
};

void BM_ShowNextCard(benchmark::State& state)
{
    const SideFolder& folder = sideFolder(int(state.range(0)));
    benchApplication();
    programfolder::setRoot(folder.dir.path());
    ServiceDoubles doubles;
    {
        QElapsedTimer starting;
        starting.start();
        TForm1 form1;  // shows the last card, its side records first looked up here
        state.counters["StartMs"] = double(starting.nsecsElapsed()) / 1e6;
        auto* next = form1.findChild<QAbstractButton*>(QStringLiteral("SpeedButNext"));
        auto* first = form1.findChild<QAbstractButton*>(QStringLiteral("SpeedButBeg"));
        auto* running = form1.findChild<QLineEdit*>(QStringLiteral("NNaidena"));
        int snapshots = 0;
        for (auto _ : state) {
            // From the last card on to the first: a show all the same.
            (running->text().toInt() >= kCards ? first : next)->click();
            snapshots += form1.findChild<QLineEdit*>(QStringLiteral("IstorKol"))->text().toInt();
        }
        state.counters["SnapshotsShown"] = benchmark::Counter(snapshots, benchmark::Counter::kAvgIterations);
        if (!doubles.messages.boxes.isEmpty())
            state.SkipWithError("the window showed a message");
    }
    UnitGlo::CloseDataFiles();
}
BENCHMARK(BM_ShowNextCard)->Arg(0)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

// The core calls of one show: the history rows, the co-executor rows and the attachment count.
void BM_CardSideRecords(benchmark::State& state)
{
    SideFiles files(sideFolder(int(state.range(0))));
    KeyIndex<AnketaRec> history(files.history);
    KeyIndex<SpisFilRec> links(files.links);
    KeyIndex<SoispRec> coExecutors(files.coExecutors);
    history.prepare();
    links.prepare();
    coExecutors.prepare();
    int c = 0;
    for (auto _ : state) {
        const std::int32_t key = cardKey(c++ % kCards);
        benchmark::DoNotOptimize(incominglist::istoriyaRows(history, key));
        benchmark::DoNotOptimize(incominglist::soIspRows(coExecutors, key));
        benchmark::DoNotOptimize(incominglist::attachmentCount(links, key));
    }
}
BENCHMARK(BM_CardSideRecords)->Arg(0)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

// The first look-up: the three indexes built by one scan each.
void BM_IndexBuild(benchmark::State& state)
{
    SideFiles files(sideFolder(int(state.range(0))));
    for (auto _ : state) {
        KeyIndex<AnketaRec> history(files.history);
        KeyIndex<SpisFilRec> links(files.links);
        KeyIndex<SoispRec> coExecutors(files.coExecutors);
        benchmark::DoNotOptimize(history.positions(cardKey(0)));
        benchmark::DoNotOptimize(links.positions(cardKey(0)));
        benchmark::DoNotOptimize(coExecutors.positions(cardKey(0)));
    }
}
BENCHMARK(BM_IndexBuild)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

// What a show cost without the index: every record of the three files read through views.
void BM_ScanSideFiles(benchmark::State& state)
{
    SideFiles files(sideFolder(int(state.range(0))));
    int c = 0;
    for (auto _ : state) {
        const std::int32_t key = cardKey(c++ % kCards);
        int found = 0;
        RecordView history(files.history);
        Records<AnketaRec>(history).scan([&](int, const AnketaRec& r) {
            found += r.Klu4 == key;
            return true;
        });
        RecordView links(files.links);
        Records<SpisFilRec>(links).scan([&](int, const SpisFilRec& r) {
            found += r.Klu4 == key;
            return true;
        });
        RecordView coExecutors(files.coExecutors);
        Records<SoispRec>(coExecutors).scan([&](int, const SoispRec& r) {
            found += r.Klu4 == key;
            return true;
        });
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ScanSideFiles)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

}  // namespace
