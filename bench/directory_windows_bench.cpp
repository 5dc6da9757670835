// The correspondent directory at 100,000 entries (40 MB) as the windows meet it, beside the floor
// of reading the directory file once in 4 MB blocks: the program's start (the main window, the
// two directory windows and the outgoing window made as the program makes them, the outgoing
// window shown once), the search window opened, and the keys typed in the incoming card's name
// field (its look-up and the box's inline completion), each timed on its own: the mean and the
// slowest, the first key of each letter included. Goals: the search window opened under a
// millisecond beyond what the window does without names, and every key under a millisecond.
// Beside it, BM_DirectorySave: a directory save at 1,000 and at 100,000 correspondents and the
// opening's added peak memory, goals printed beside each (see there).
// Run alone (--benchmark_filter=DirectoryWindows or DirectorySave).

#include "bench_application.h"
#include "generated_cards.h"
#include "process_memory.h"
#include "system_floors.h"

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
#include "widgets/string_grid.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <map>

namespace {

constexpr int kCorrespondents = 100000;
constexpr int kEmployees = 1000;
constexpr int kDeletions = 5;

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

// A program folder with the directories, `correspondents` of them, their names alike or each its
// own (`distinct`, as an office's correspondents are); the card files are made by the first start.
QTemporaryDir& programFolder(int correspondents = kCorrespondents, bool distinct = false)
{
    static std::map<std::pair<int, bool>, QTemporaryDir*> folders;
    QTemporaryDir*& folder = folders[{correspondents, distinct}];
    if (!folder) {
        auto* made = new QTemporaryDir;
        QTemporaryDir& dir = *made;
        for (const char* sub : {"Baza", "Temp", "REPORT"})
            QDir(dir.path()).mkpath(QLatin1String(sub));
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile f(dir.filePath(QLatin1String(name)));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            // On disk, as a directory of an office is: the first save syncs no more than its record.
            f.flush();
            ::fsync(f.handle());
        };
        write("Baza/FirmKod.dat", entries<FirmRec>(correspondents, [distinct](FirmRec& r, int i) {
                  r.FIO.set(kSurnames[(i * 7) % kSurnames.size()] + QStringLiteral(" %1.%2.")
                                                                       .arg(QChar(u'А' + (i * 13) % 32))
                                                                       .arg(QChar(u'А' + (i / 32) % 32)) +
                            (distinct ? QStringLiteral(" %1").arg(i) : QString()));
                  r.Gorod.set(QStringLiteral("Город %1").arg((i * 31) % 200));
                  r.Predpr.set(QStringLiteral("ООО Предприятие %1").arg(i));
              }));
        write("Baza/SotrKod.dat", entries<SotrRec>(kEmployees, [](SotrRec& r, int i) {
                  r.FIO.set(kSurnames[(i * 5) % kSurnames.size()] + QStringLiteral(" %1").arg(i));
                  r.Podrazd.set(QStringLiteral("Отдел %1").arg(i % 40));
              }));
        folder = made;
    }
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

// The windows the start makes beside the main one, wired as the program wires them; the
// outgoing window shown once, as at the start.
struct StartedWindows {
    TPoisk poisk;
    TRekvForm rekvForm;
    TIshod ishod;
    TSotrForm sotrForm;

    StartedWindows(QApplication& app, TForm1& form1) : poisk(form1, &form1), ishod(&form1)
    {
        form1.setSearchWindow(&poisk);
        form1.setDirectoryWindows(&sotrForm, &rekvForm);
        form1.setOutgoingWindow(&ishod);
        ishod.setDirectoryWindows(&sotrForm, &rekvForm);
        ishod.show();
        app.processEvents();
        ishod.hide();
    }
};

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
        StartedWindows started(app, form1);
        TPoisk& poisk = started.poisk;
        TRekvForm& rekvForm = started.rekvForm;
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

// The program started on a directory of `correspondents` as the program starts, and the
// correspondent directory opened: the peak memory the opening adds, then saves of one
// correspondent each (the first after the opening, then a changed organisation and a changed name
// in turn, on rows far apart), timed one by one. The floor: one 400-byte write plus fdatasync of the directory file, as many times.
struct DirectorySaves {
    double openAddedMB = 0;
    double openMs = 0;
    double firstSaveMs = 0; // the first save after the opening, which changes a field other than the name
    double saveMs = 0;      // the mean of the later saves that change a field other than the name
    double renameMs = 0;    // the mean of the saves that change the name
    double floorMs = 0;
    double deleteMs = 0;    // the median of the deletions (each a rewrite of the file)
    double copyMs = 0;      // the median of the system's atomic copies of the file beside them
};

DirectorySaves directorySaves(int correspondents)
{
    QApplication& app = benchApplication();
    QTemporaryDir& folder = programFolder(correspondents, true);
    programfolder::setRoot(folder.path());
    ServiceDoubles doubles;
    DirectorySaves out;
    {
        TForm1 form1;
        StartedWindows started(app, form1);
        TRekvForm& rekvForm = started.rekvForm;

        const double held = resetPeak();
        QElapsedTimer opening;
        opening.start();
        rekvForm.show();
        app.processEvents();
        out.openMs = msSince(opening);
        out.openAddedMB = statusMegabytes("VmHWM") - held;

        auto* grid = rekvForm.findChild<StringGrid*>(QStringLiteral("FiKo"));
        auto* save = rekvForm.findChild<QAbstractButton*>(QStringLiteral("Sohran"));
        constexpr int saves = 21;
        double changed = 0, renamed = 0;
        for (int i = 0; i < saves; ++i) {
            const int row = 1 + int((qint64(i) * 7919) % correspondents);
            emit grid->mousePressed(1, row);
            const bool rename = i % 2;
            if (rename)
                rekvForm.setCardText(QStringLiteral("FIORuk"), QStringLiteral("Новиков %1").arg(i));
            else
                rekvForm.setCardText(QStringLiteral("NazPredp"), QStringLiteral("АО Новое %1").arg(i));
            QElapsedTimer clock;
            clock.start();
            save->click();
            app.processEvents();
            if (i == 0)
                out.firstSaveMs = msSince(clock);
            else
                (rename ? renamed : changed) += msSince(clock);
        }
        out.saveMs = changed / (saves / 2);
        out.renameMs = renamed / (saves / 2);
        if (!doubles.messages.boxes.isEmpty())
            throw std::runtime_error("the directory refused a save");

        // Deletions in the middle, each a rewrite of the file, each after the system's atomic copy
        // of the file over one of its size (whose old content goes, as the directory's does).
        UnitGlo::PolzDostup = QStringLiteral("Z");
        const QString file = folder.filePath(QStringLiteral("Baza/FirmKod.dat"));
        const QString copy = file + QStringLiteral(".copy");
        systemfloors::copyOver(systemfloors::Copier::Kernel, file, copy);
        std::vector<double> deletions, copies;
        for (int i = 0; i < kDeletions; ++i) {
            copies.push_back(systemfloors::copyOver(systemfloors::Copier::Kernel, file, copy).ms);
            emit grid->mousePressed(1, correspondents / 2);
            QElapsedTimer clock;
            clock.start();
            rekvForm.findChild<QAbstractButton*>(QStringLiteral("DelFirm"))->click();
            app.processEvents();
            deletions.push_back(msSince(clock));
        }
        QFile::remove(copy);
        out.deleteMs = systemfloors::median(deletions);
        out.copyMs = systemfloors::median(copies);
        // Each deletion asks its question and says nothing else.
        if (doubles.messages.boxes.size() != kDeletions || directorynames::correspondents().count() != correspondents - kDeletions)
            throw std::runtime_error("the directory refused a deletion");
        rekvForm.hide();
    }
    UnitGlo::CloseDataFiles();

    const QString floor = folder.filePath(QStringLiteral("Baza/floor.dat"));
    const int fd = ::open(QFile::encodeName(floor).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const QByteArray record(400, 'x');
    QElapsedTimer clock;
    clock.start();
    constexpr int writes = 20;
    for (int i = 0; i < writes; ++i)
        if (::pwrite(fd, record.constData(), 400, qint64(i) * 400) != 400 || ::fdatasync(fd) != 0)
            throw std::runtime_error("the floor's write failed");
    out.floorMs = msSince(clock) / writes;
    ::close(fd);
    QFile::remove(floor);
    return out;
}

// A directory save at 1,000 and at 100,000 correspondents beside the floor of one 400-byte write
// plus fdatasync, and what opening the directory adds to the program's peak at 100,000; the
// deletion at 100,000 beside the system's atomic copy of the file. Goals: a save at 100,000 at
// most twice the same save at 1,000; the opening adds at most 60 MB; a deletion at most 1.3 times
// the copy (the medians of five each).
void BM_DirectorySave(benchmark::State& state)
{
    for (auto _ : state) {
        const DirectorySaves small = directorySaves(1000);
        const DirectorySaves large = directorySaves(kCorrespondents);
        state.counters["FloorMs"] = (small.floorMs + large.floorMs) / 2;
        state.counters["FirstSave1kMs"] = small.firstSaveMs;
        state.counters["FirstSave100kMs"] = large.firstSaveMs;
        state.counters["FirstSaveTimes1k"] = large.firstSaveMs / small.firstSaveMs;
        state.counters["Save1kMs"] = small.saveMs;
        state.counters["Save100kMs"] = large.saveMs;
        state.counters["SaveTimes1k"] = large.saveMs / small.saveMs;
        state.counters["RenameSave1kMs"] = small.renameMs;
        state.counters["RenameSave100kMs"] = large.renameMs;
        state.counters["RenameSaveTimes1k"] = large.renameMs / small.renameMs;
        state.counters["GoalTimes1k"] = 2;
        state.counters["OpenAddedMB100k"] = large.openAddedMB;
        state.counters["Open1kMs"] = small.openMs;
        state.counters["Open100kMs"] = large.openMs;
        state.counters["GoalOpenAddedMB"] = 60;
        state.counters["Delete100kMs"] = large.deleteMs;
        state.counters["KernelCopy100kMs"] = large.copyMs;
        state.counters["DeleteTimesCopy"] = large.deleteMs / large.copyMs;
        state.counters["GoalDeleteTimesCopy"] = 1.3;
    }
}
BENCHMARK(BM_DirectorySave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
