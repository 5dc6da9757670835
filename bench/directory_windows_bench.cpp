// The correspondent directory at 100,000 entries (40 MB) as the windows meet it, beside the floor
// of reading the directory file once in 4 MB blocks: the program's start (the main window, the
// two directory windows and the outgoing window made as the program makes them, the outgoing
// window shown once), the search window opened, and the keys typed in the incoming card's name
// field (its look-up and the box's inline completion), each timed on its own: the mean and the
// slowest, the first key of each letter included. Goals: the search window opened under a
// millisecond beyond what the window does without names, and every key under a millisecond.
// Run alone (--benchmark_filter=DirectoryWindows).

#include "bench_application.h"
#include "generated_cards.h"

#include "core/directories/directory_names.h"
#include "core/records/directory_recs.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/program_folder.h"
#include "core/text/prefix_index.h"
#include "foundation/correspondent_directory.h"
#include "foundation/employee_directory.h"
#include "incoming/main_window.h"
#include "incoming/search_window.h"
#include "outgoing/outgoing_window.h"
#include "platform/service_doubles.h"
#include "widgets/pick_list_combo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int kCorrespondents = 100000;
constexpr int kEmployees = 1000;

const QStringList kSurnames = {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Васильев", "Морозов"};

template <class R, class Fill>
QByteArray entries(int n, Fill fill)
{
    QByteArray all;
    all.reserve(qsizetype(n) * qsizetype(sizeof(R)));
    for (int i = 0; i < n; ++i) {
        R r{};
        r.Kod = i + 1;
        fill(r, i);
        all += recordbytes::of(r);
    }
    return all;
}

// A program folder with the directories; the card files are made by the first start.
QTemporaryDir& programFolder()
{
    static QTemporaryDir* folder = [] {
        auto* made = new QTemporaryDir;
        QTemporaryDir& dir = *made;
        for (const char* sub : {"Baza", "Temp", "REPORT"})
            QDir(dir.path()).mkpath(QLatin1String(sub));
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile f(dir.filePath(QLatin1String(name)));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        };
        write("Baza/FirmKod.dat", entries<FirmRec>(kCorrespondents, [](FirmRec& r, int i) {
                  r.FIO.set(kSurnames[(i * 7) % kSurnames.size()] + QStringLiteral(" %1.%2.")
                                                                       .arg(QChar(u'А' + (i * 13) % 32))
                                                                       .arg(QChar(u'А' + (i / 32) % 32)));
                  r.Gorod.set(QStringLiteral("Город %1").arg((i * 31) % 200));
                  r.Predpr.set(QStringLiteral("ООО Предприятие %1").arg(i));
              }));
        write("Baza/SotrKod.dat", entries<SotrRec>(kEmployees, [](SotrRec& r, int i) {
                  r.FIO.set(kSurnames[(i * 5) % kSurnames.size()] + QStringLiteral(" %1").arg(i));
                  r.Podrazd.set(QStringLiteral("Отдел %1").arg(i % 40));
              }));
        return made;
    }();
    return *folder;
}

void BM_DirectoryWindowsFloor_StreamingRead(benchmark::State& state)
{
    readWholeFile(state, programFolder().filePath(QStringLiteral("Baza/FirmKod.dat")));
}
BENCHMARK(BM_DirectoryWindowsFloor_StreamingRead)->Unit(benchmark::kMillisecond);

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void typeKey(QWidget* into, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(into, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(into, &release);
}

// The start, then the search window opened ten times, then a name typed and taken back key by
// key in the incoming card's correspondent field.
void BM_DirectoryWindows(benchmark::State& state)
{
    QApplication& app = benchApplication();
    programfolder::setRoot(programFolder().path());
    ServiceDoubles doubles;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TForm1 form1;
        state.counters["StartMainMs"] = msSince(clock);
        TPoisk poisk(form1, &form1);
        TRekvForm rekvForm;
        TIshod ishod(&form1);
        TSotrForm sotrForm;
        form1.setSearchWindow(&poisk);
        form1.setDirectoryWindows(&sotrForm, &rekvForm);
        form1.setOutgoingWindow(&ishod);
        ishod.setDirectoryWindows(&sotrForm, &rekvForm);
        ishod.show();
        app.processEvents();
        ishod.hide();
        state.counters["StartMs"] = msSince(clock);
        if (!doubles.messages.boxes.isEmpty() || directorynames::correspondents().names().size() != kCorrespondents)
            state.SkipWithError("the program did not start on the generated directories");

        form1.show();
        app.processEvents();
        constexpr int openings = 10;
        clock.restart();
        for (int i = 0; i < openings; ++i) {
            poisk.show();
            app.processEvents();
            poisk.hide();
        }
        state.counters["SearchOpenedMs"] = msSince(clock) / openings;
        if (poisk.findChild<PickListCombo*>(QStringLiteral("Zayavitel"))->count() != kCorrespondents)
            state.SkipWithError("the search window did not take the names");

        QLineEdit* name = form1.findChild<PickListCombo*>(QStringLiteral("FIOAvtor"))->lineEdit();
        // The box completes inline only while it has the focus, as when the person types.
        QApplication::setActiveWindow(&form1);
        name->setFocus();
        if (!name->hasFocus())
            state.SkipWithError("the name field did not take the focus");
        name->clear();
        // Names typed and taken back key by key, each first letter new to the run, the last one
        // a text no name begins with: every key is timed on its own, so the first key of a
        // letter shows beside the keys that extend a prefix typed before.
        const QStringList typed = {QStringLiteral("Морозов Я.Я"), QStringLiteral("Петров Б"),
                                   QStringLiteral("Кузнецов"), QStringLiteral("Яковлев")};
        double slowest = 0;
        double total = 0;
        int keys = 0;
        bool completed = false;
        const auto timed = [&](Qt::Key key, const QString& text) {
            clock.restart();
            typeKey(name, key, text);
            const double ms = msSince(clock);
            slowest = std::max(slowest, ms);
            total += ms;
            ++keys;
            completed = completed || name->hasSelectedText();
        };
        for (const QString& word : typed) {
            for (const QChar ch : word)
                timed(Qt::Key_unknown, QString(ch));
            for (qsizetype i = 0; i < word.size(); ++i)
                timed(Qt::Key_Backspace, QString());
        }
        if (!completed)
            state.SkipWithError("the name field completed nothing");
        state.counters["KeyTypedMs"] = total / keys;
        state.counters["SlowestKeyMs"] = slowest;
        clock.restart();
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(rekvForm.lookUp(QStringLiteral("Морозов Я")));
        state.counters["LookUpMs"] = msSince(clock) / 100;
        // What the start pays for those keys: the look-up's index of the names and a box's index
        // for its inline completion, each made once more here.
        const QStringList& names = directorynames::correspondents().names();
        clock.restart();
        benchmark::DoNotOptimize(PrefixIndex(names, Qt::CaseSensitive).size());
        state.counters["NamesIndexMs"] = msSince(clock);
        clock.restart();
        benchmark::DoNotOptimize(PrefixIndex(names, Qt::CaseInsensitive).size());
        state.counters["CompletionIndexMs"] = msSince(clock);
    }
    UnitGlo::CloseDataFiles();
}
BENCHMARK(BM_DirectoryWindows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
