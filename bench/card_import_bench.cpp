// The import of an older card file of 100,000 and 1,000,000 cards into a main file of a million
// cards (1.18 GB): both passes over the old file and the append, with the time and the memory
// at its peak, beside the floors of the same run: a streaming read of the old file in 4 MB blocks,
// and writing the bytes of the new cards to a file and putting them on disk. The memory is the
// peak resident size of the process (PeakMB) and its rise during the run (PeakAddedMB), the peak
// reset before each run (/proc/self/clear_refs). The second argument 1: the main file's key set
// is kept current by the append, as the main window keeps it.

#include "generated_cards.h"
#include "process_memory.h"

#include "core/maintenance/card_import.h"
#include "core/storage/program_folder.h"
#include "core/storage/record_keys.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The program folder: a main file of a million office cards, made once for the run.
struct ImportFolder {
    QTemporaryDir dir;
    std::unique_ptr<LargeCardFile> main;
    std::map<int, QString> oldFiles;

    ImportFolder()
    {
        QDir root(dir.path());
        root.mkdir(QStringLiteral("Baza"));
        root.mkdir(QStringLiteral("Temp"));
        programfolder::setRoot(dir.path());
        const double today = datevalue::fromDate(QDate::currentDate());
        main = std::make_unique<LargeCardFile>(QStringLiteral("Anketi.dat"), kMillionCards,
                                               [today](int i) { return officeCard(i, kMillionCards, today); });
    }

    // An old file of n cards: the office's cards in the shorter record, written in chunks.
    const QString& oldFile(int n)
    {
        QString& path = oldFiles[n];
        if (!path.isEmpty())
            return path;
        path = dir.path() + QStringLiteral("/Temp/old%1.dat").arg(n);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        const double today = datevalue::fromDate(QDate::currentDate());
        constexpr int chunk = 10000;
        for (int first = 0; first < n; first += chunk) {
            QByteArray bytes;
            for (int i = first; i < std::min(n, first + chunk); ++i) {
                AnketaStarRec old{};
                const AnketaRec card = officeCard(i, n, today);
                std::memcpy(&old, &card, sizeof old - 1);
                old.Klu4 = 50000000 + i;  // made before every card of the main file
                bytes += recordbytes::of(old);
            }
            out.write(bytes);
        }
        return path;
    }
};

ImportFolder& folder()
{
    static ImportFolder f;
    return f;
}

void BM_CardImportFloor_StreamingRead(benchmark::State& state)
{
    const QString& path = folder().oldFile(int(state.range(0)));
    const double held = resetPeak();
    readWholeFile(state, path);
    countMemory(state, held);
}
BENCHMARK(BM_CardImportFloor_StreamingRead)->Arg(kBenchCards)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

// The floor of the writing: as many bytes as the new cards take, appended to a file in 4 MB
// blocks and put on disk.
void BM_CardImportFloor_AppendAndSync(benchmark::State& state)
{
    const qint64 size = state.range(0) * qint64(sizeof(AnketaRec));
    const QString path = folder().dir.path() + QStringLiteral("/Temp/floor.dat");
    const double held = resetPeak();
    for (auto _ : state) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const QByteArray block(4 << 20, 'x');
        for (qint64 written = 0; written < size;)
            written += ::write(fd, block.constData(), size_t(std::min<qint64>(block.size(), size - written)));
        ::fsync(fd);
        ::close(fd);
    }
    countMemory(state, held);
    QFile::remove(path);
}
BENCHMARK(BM_CardImportFloor_AppendAndSync)->Arg(kBenchCards)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

// Each run pours the old cards after the million, then the main file is cut back (not timed).
void BM_CardImport_IntoAMillion(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString& path = folder().oldFile(n);
    TypedFile<AnketaRec>& target = folder().main->file;
    std::optional<RecordKeys> windowKeys;
    if (state.range(1)) {
        windowKeys.emplace(target, int(offsetof(AnketaRec, Klu4)));
        windowKeys->prepare();
    }
    double held = 0;
    double checkMs = 0;
    for (auto _ : state) {
        held = resetPeak();
        QElapsedTimer timer;
        timer.start();
        const cardimport::Plan plan = cardimport::prepare(path, target);
        checkMs = double(timer.nsecsElapsed()) / 1e6;
        cardimport::pour(target, plan);
        state.PauseTiming();
        countMemory(state, held);
        if (target.count() != kMillionCards + n)
            state.SkipWithError("the cards were not poured");
        target.truncate(kMillionCards);
        if (windowKeys)
            windowKeys->prepare();
        state.ResumeTiming();
    }
    state.counters["CheckMs"] = checkMs;
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}
BENCHMARK(BM_CardImport_IntoAMillion)
    ->Args({kBenchCards, 0})
    ->Args({kBenchCards, 1})
    ->Args({kMillionCards, 0})
    ->Args({kMillionCards, 1})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
