// The program's start over a large register, as the program makes it: every window created in
// the program's order, the main window shown, the reminder opened over it and drawn, closed, and
// the main window idle. Measured: the bytes read in that time (/proc/self/io, every file, against
// the card file's size), the peak of memory from the first window on and what is held after.
// The card file holds `cards` cards of which `reminded` are listed by the reminder (overdue within
// the month, due today or tomorrow); the correspondent directory holds `correspondents` entries.
// Goals at a million cards, 260,000 of them reminded: the card file read once, a peak of about
// 100 MB. Run each size alone (--benchmark_filter=BM_Start/1000000/260000/0/) so that no other
// run's memory counts.

#include "bench_application.h"
#include "generated_cards.h"
#include "process_memory.h"

#include "core/records/directory_recs.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "foundation/correspondent_directory.h"
#include "foundation/employee_directory.h"
#include "incoming/main_window.h"
#include "incoming/reminder_window.h"
#include "incoming/search_window.h"
#include "outgoing/outgoing_window.h"
#include "platform/service_doubles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

namespace {

// An office card, or one the reminder lists: one in four, due from a month ago to tomorrow.
AnketaRec startCard(int i, int n, int reminded, double today)
{
    AnketaRec r = officeCard(i, n, today);
    const bool listed = qint64(i) * reminded / n != qint64(i + 1) * reminded / n;
    r.Kontrol = listed ? 1 : 0;
    if (listed) {
        r.Rezultat.set(QStringLiteral("В работе"));
        r.KontrolDate = today - 30 + i % 32 + 0.5;
    }
    return r;
}

QByteArray correspondentEntries(int n)
{
    static const QStringList surnames = {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Васильев", "Морозов"};
    QByteArray all;
    all.reserve(qsizetype(n) * qsizetype(sizeof(FirmRec)));
    for (int i = 0; i < n; ++i) {
        FirmRec r{};
        r.Kod = i + 1;
        r.FIO.set(surnames[(i * 7) % surnames.size()] +
                  QStringLiteral(" %1.%2. %3").arg(QChar(u'А' + (i * 13) % 32)).arg(QChar(u'А' + (i / 32) % 32)).arg(i));
        r.Gorod.set(QStringLiteral("Город %1").arg((i * 31) % 200));
        r.Predpr.set(QStringLiteral("ООО Предприятие %1").arg(i));
        all += recordbytes::of(r);
    }
    return all;
}

void BM_Start(benchmark::State& state)
{
    const int n = int(state.range(0));
    const int reminded = int(state.range(1));
    const int correspondents = int(state.range(2));
    QApplication& app = benchApplication();
    QTemporaryDir root;
    for (const char* folder : {"Baza", "Temp", "REPORT"})
        QDir(root.path()).mkpath(QLatin1String(folder));
    const QString cardPath = root.filePath(QStringLiteral("Baza/Anketi.dat"));
    {
        const double today = datevalue::fromDate(QDate::currentDate());
        LargeCardFile generated(QStringLiteral("Anketi.dat"), n,
                                [&](int i) { return startCard(i, n, reminded, today); });
        generated.file.close();
        QFile::rename(generated.file.name(), cardPath);
    }
    if (correspondents > 0) {
        QFile firms(root.filePath(QStringLiteral("Baza/FirmKod.dat")));
        firms.open(QIODevice::WriteOnly);
        firms.write(correspondentEntries(correspondents));
    }
    const double cardBytes = double(QFile(cardPath).size());
    programfolder::setRoot(root.path());
    ServiceDoubles doubles;
    for (auto _ : state) {
        const double held = resetPeak();
        const double readBefore = ioBytes("rchar");
        QElapsedTimer clock;
        clock.start();
        // The windows the program creates before the sign-in, in its order (those that hold no
        // data at start left out).
        TForm1 form1;
        TPoisk poisk(form1, &form1);
        TPervay pervay(form1, &form1);
        TRekvForm rekvForm;
        TIshod ishod(&form1);
        TSotrForm sotrForm;
        form1.setSearchWindow(&poisk);
        form1.setReminderWindow(&pervay);
        form1.setDirectoryWindows(&sotrForm, &rekvForm);
        form1.setOutgoingWindow(&ishod);
        ishod.setDirectoryWindows(&sotrForm, &rekvForm);

        // The reminder comes up modally as the main window is shown: drawn once, then closed.
        bool drawn = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!pervay.isVisible())
                return;
            pervay.grab();
            drawn = true;
            pervay.done(QDialog::Rejected);
        });
        poll.start();
        form1.show();
        app.processEvents();
        poll.stop();
        state.counters["StartMs"] = double(clock.nsecsElapsed()) / 1e6;
        if (!drawn || UnitGlo::FAnketi.count() != n || !doubles.messages.boxes.isEmpty())
            state.SkipWithError("the start did not come up on the generated files");
        state.counters["ReadMB"] = (ioBytes("rchar") - readBefore) / 1e6;
        state.counters["CardFileMB"] = cardBytes / 1e6;
        state.counters["ReadsOfCardFile"] = (ioBytes("rchar") - readBefore) / cardBytes;
        state.counters["Overdue"] = UnitGlo::FRabAnket.count();
        countMemory(state, held);
        state.counters["HeldAddedMB"] = statusMegabytes("VmRSS") - held;
        form1.hide();
    }
    UnitGlo::CloseDataFiles();
}
BENCHMARK(BM_Start)
    ->Args({kMillionCards, 260000, 0})
    ->Args({kMillionCards, 260000, 100000})
    ->Args({kMillionCards, 0, 0})
    ->Args({kMillionCards, 0, 100000})
    ->Args({kBenchCards, 26000, 100000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
