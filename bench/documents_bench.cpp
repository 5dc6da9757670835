// The incoming card's list of outgoing cards on 100,000 outgoing cards, against the floor of
// reading the card file: the items built from the file, and the combo box filled with them.
// Goal: the list filled within a second.

#include "bench_application.h"
#include "generated_cards.h"

#include "core/incoming/outgoing_link.h"
#include "core/records/ishod_rec.h"

#include <QComboBox>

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

GeneratedFile<IshodRec>& cardFile()
{
    static GeneratedFile<IshodRec> f(QStringLiteral("KartIsh.dat"), generatedCards(kBenchCards, card));
    return f;
}

void BM_OutgoingListFloor_StreamingRead(benchmark::State& state) { readWholeFile(state, cardFile().file.path()); }
BENCHMARK(BM_OutgoingListFloor_StreamingRead)->Unit(benchmark::kMillisecond);

void BM_OutgoingListItems(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(outgoinglink::outgoingItems(cardFile().file.readAll()));
}
BENCHMARK(BM_OutgoingListItems)->Unit(benchmark::kMillisecond);

// ZapolnSpIsh as the window runs it: the items, then the box emptied and filled.
void BM_OutgoingListFilled(benchmark::State& state)
{
    benchApplication();
    QComboBox box;
    for (auto _ : state) {
        const auto items = outgoinglink::outgoingItems(cardFile().file.readAll());
        QStringList texts;
        texts.reserve(qsizetype(items.size()));
        for (const auto& item : items)
            texts.append(item.text);
        box.clear();
        box.addItems(texts);
        box.setCurrentIndex(0);
    }
}
BENCHMARK(BM_OutgoingListFilled)->Unit(benchmark::kMillisecond);

}  // namespace
