// The program's memory with its main incoming window filled over 100,000 and 1,000,000 cards:
// the main window and the reminder created as the program creates them, the window shown, the
// reminder's scan run, the list drawn; then the anonymous memory and its peak read from
// /proc/self/status; then the whole save of a new card as the person makes it ("Новый", then
// "Записать"). Goals at a million cards: under 300 MB held, a peak under 500 MB, a save under
// 5 ms. Run each
// size alone (--benchmark_filter=MainWindowMemory/1000000) so that no other run's data counts.
// With TAMREX_KEEP_FOLDER set, the program folder is made there and kept, to try the program on it.

#include "bench_application.h"
#include "generated_cards.h"
#include "process_memory.h"

#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "incoming/main_window.h"
#include "incoming/reminder_window.h"
#include "platform/service_doubles.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>

namespace {

void BM_MainWindowMemory(benchmark::State& state)
{
    const int n = int(state.range(0));
    QApplication& app = benchApplication();
    QTemporaryDir temporary;
    const QString kept = qEnvironmentVariable("TAMREX_KEEP_FOLDER");
    const QString root = kept.isEmpty() ? temporary.path() : kept;
    for (const char* folder : {"Baza", "Temp", "REPORT"})
        QDir(root).mkpath(QLatin1String(folder));
    {
        const double today = datevalue::fromDate(QDate::currentDate());
        LargeCardFile generated(QStringLiteral("Anketi.dat"), n, [n, today](int i) { return officeCard(i, n, today); });
        generated.file.close();
        QFile::remove(root + QStringLiteral("/Baza/Anketi.dat"));
        QFile::rename(generated.file.name(), root + QStringLiteral("/Baza/Anketi.dat"));
    }
    programfolder::setRoot(root);
    ServiceDoubles doubles;
    const double before = statusMegabytes("RssAnon");
    for (auto _ : state) {
        TForm1 form1;
        TPervay pervay(form1, &form1);
        form1.show();
        pervay.show();  // its activation runs the reminder's scan
        app.processEvents();
        if (UnitGlo::FAnketi.count() != n || !doubles.messages.boxes.isEmpty())
            state.SkipWithError("the window did not start on the generated cards");
        state.counters["Overdue"] = UnitGlo::FRabAnket.count();
        state.counters["RssAnonMB"] = statusMegabytes("RssAnon");
        state.counters["AddedMB"] = statusMegabytes("RssAnon") - before;
        state.counters["PeakMB"] = statusMegabytes("VmHWM");
        pervay.hide();

        auto* nNew = form1.findChild<QAbstractButton*>(QStringLiteral("nNew"));
        auto* nSave = form1.findChild<QAbstractButton*>(QStringLiteral("nSave"));
        // The first save after the start, and the one after it.
        for (const char* counter : {"FirstSaveMs", "NextSaveMs"}) {
            nNew->click();
            QElapsedTimer saving;
            saving.start();
            nSave->click();
            state.counters[counter] = double(saving.nsecsElapsed()) / 1e6;
        }
        if (UnitGlo::FAnketi.count() != n + 2 || !doubles.messages.boxes.isEmpty())
            state.SkipWithError("the new card was not saved");
    }
    UnitGlo::CloseDataFiles();
}
BENCHMARK(BM_MainWindowMemory)->Arg(kBenchCards)->Arg(kMillionCards)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
