// The directories filled from a million cards (1.18 GB), "Добавить корреспондентов из карточек"
// and "Добавить сотрудников из карточек" as the main window runs them: the card file read through
// a view in 4 MB blocks, the new entries appended to an empty directory. Beside them the floor of
// the same run: the card file read once in 4 MB blocks. Each reports its time and the peak
// resident memory of the process (PeakMB) and its rise during the run (PeakAddedMB), the peak reset
// before each run, and the bytes each run read and wrote (/proc/self/io). Goal: the time near the
// floor's, one read of the card file, the peak not above the program's.

#include "generated_cards.h"
#include "process_memory.h"

#include "core/directories/directory_from_cards.h"
#include "core/records/directory_recs.h"

namespace {

LargeCardFile& cards()
{
    static LargeCardFile file(QStringLiteral("Anketi.dat"), kMillionCards, [](int i) {
        return officeCard(i, kMillionCards, datevalue::fromDate(QDate::currentDate()));
    });
    return file;
}

void BM_DirectoryFromCardsFloor_StreamingRead(benchmark::State& state)
{
    const QString path = cards().file.name();
    const double held = resetPeak();
    readWholeFile(state, path);
    countMemory(state, held);
}
BENCHMARK(BM_DirectoryFromCardsFloor_StreamingRead)->Unit(benchmark::kMillisecond);

// Argument 0: the correspondents, 1: the employees.
void BM_DirectoryFromCards(benchmark::State& state)
{
    const bool employees = state.range(0) == 1;
    RecordView view(cards().file);
    QTemporaryDir dir;
    RecordFile directory(dir.filePath(QStringLiteral("directory.dat")), employees ? int(sizeof(SotrRec)) : int(sizeof(FirmRec)));
    double held = 0;
    double read = 0;
    double written = 0;
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        directory.recreate();
        held = resetPeak();
        read = ioBytes("rchar");
        written = ioBytes("wchar");
        state.ResumeTiming();
        added = employees ? directoryfromcards::addEmployees(directory, view, 46000)
                          : directoryfromcards::addCorrespondents(directory, view, 46000);
        state.PauseTiming();
        read = ioBytes("rchar") - read;
        written = ioBytes("wchar") - written;
        state.ResumeTiming();
    }
    countMemory(state, held);
    state.counters["ReadMB"] = read / (1 << 20);
    state.counters["WrittenKB"] = written / (1 << 10);
    if (added < 2 || directory.count() != added)
        state.SkipWithError("the directory did not take the cards' people");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(view.count()) * int64_t(sizeof(AnketaRec)));
}
BENCHMARK(BM_DirectoryFromCards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
