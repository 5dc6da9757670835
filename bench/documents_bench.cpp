// The incoming card's list of outgoing cards on 1,000,000 outgoing cards (1.1 GB), beside the
// floor of reading the card file once in 4 MB blocks: the list filled as ZapolnSpIsh fills it
// (the box over the file, newest card first, its first item shown), the memory it holds, and
// the list opened. Goals: filled under 0.3 s, under 50 MB held. Run alone
// (--benchmark_filter=OutgoingList) so that no other run's memory counts.

#include "bench_application.h"
#include "generated_cards.h"
#include "process_memory.h"

#include "core/incoming/outgoing_link.h"
#include "core/records/ishod_rec.h"
#include "widgets/card_list_box.h"

#include <QComboBox>
#include <QElapsedTimer>

namespace {

IshodRec card(int i)
{
    IshodRec r{};
    r.Klu4 = 400000000 + i;
    r.NashIshNom.set(QStringLiteral("Исх-%1").arg(i + 1));
    r.NashaIshDat = 45000 + i / 400;
    r.FIOKor.set(QStringLiteral("Иванов Иван Иванович"));
    r.FIOIspoln.set(QStringLiteral("Петров П.П."));
    return r;
}

LargeRecordFile<IshodRec>& cardFile()
{
    static LargeRecordFile<IshodRec> f(QStringLiteral("KartIsh.dat"), kMillionCards, card);
    return f;
}

void BM_OutgoingListFloor_StreamingRead(benchmark::State& state) { readWholeFile(state, cardFile().file.path()); }
BENCHMARK(BM_OutgoingListFloor_StreamingRead)->Unit(benchmark::kMillisecond);

// The box as the main window makes it (laid out without measuring its items).
QComboBox& listBox()
{
    static QComboBox* box = [] {
        benchApplication();
        auto* b = new QComboBox;
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        b->setMinimumContentsLength(10);
        return b;
    }();
    return *box;
}

void fill()
{
    cardlistbox::fill<IshodRec>(&listBox(), cardFile().file, outgoinglink::outgoingItem);
    benchmark::DoNotOptimize(listBox().currentText());
}

// ZapolnSpIsh as the window runs it, the first time and again; the memory held afterwards.
void BM_OutgoingListFilled(benchmark::State& state)
{
    cardFile();
    const double before = statusMegabytes("RssAnon");
    for (auto _ : state)
        fill();
    state.counters["Cards"] = listBox().count();
    state.counters["HeldMB"] = statusMegabytes("RssAnon") - before;
}
BENCHMARK(BM_OutgoingListFilled)->Unit(benchmark::kMillisecond);

// The person opens the filled list: the rows on the screen are built.
void BM_OutgoingListOpened(benchmark::State& state)
{
    fill();
    listBox().show();
    const double before = statusMegabytes("RssAnon");
    for (auto _ : state) {
        listBox().showPopup();
        QApplication::processEvents();
        listBox().hidePopup();
    }
    state.counters["HeldMB"] = statusMegabytes("RssAnon") - before;
}
BENCHMARK(BM_OutgoingListOpened)->Unit(benchmark::kMillisecond);

}  // namespace
