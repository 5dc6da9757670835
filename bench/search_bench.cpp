// The card file at 100,000 and at 1,000,000 cards, read as the program reads it (its view, in
// blocks): the floor of reading the file into memory once; the incoming search over all cards
// with three text conditions; the reminder's scan; filling the main list's model; the save of a
// new card (the key check against the kept keys, then the append). Goals: the scans within two
// times the floor, the model fill and the save independent of the file's size (a save under 5 ms).
// The files lie in folders of their own, so these runs never touch the shared file handles.

#include "generated_cards.h"

#include "core/incoming/incoming_list.h"
#include "core/incoming/reminder_scan.h"
#include "core/search/incoming_search.h"
#include "core/search/record_search.h"
#include "core/storage/record_keys.h"
#include "core/storage/record_rows.h"
#include "core/text/date_value.h"

#include <QDate>

#include <cstddef>
#include <map>
#include <memory>

namespace {

const double kToday = datevalue::fromDate(QDate(2024, 6, 3));

AnketaRec card(int i)
{
    AnketaRec r{};
    r.GurN = i + 1;
    r.Klu4 = 200000000 + i;
    r.Kontrol = i % 4 ? 1 : 0;
    // Control dates spread over two months around today, registration a month earlier.
    r.KontrolDate = kToday - 30 + (i % 61) + 0.5;
    r.NashaWxodDat = r.KontrolDate - 30;
    r.Rezultat.set(i % 3 ? QStringLiteral("В работе") : QStringLiteral("Исполнено"));
    r.KomuPor.set(i % 2 ? QStringLiteral("Петров П.П.") : QStringLiteral("Сидорова А.А."));
    r.FIOAvtor.set(QStringLiteral("Иванов Иван Иванович"));
    r.NazwDok.set(QStringLiteral("Письмо"));
    r.TelIspoln.set(QStringLiteral("1234567"));
    r.Fabula.set(QStringLiteral("О предоставлении сведений за отчётный период, письмо номер %1").arg(i));
    return r;
}

// One file per size, made when a benchmark first asks for it.
TypedFile<AnketaRec>& cardFile(int n)
{
    static std::map<int, std::unique_ptr<LargeCardFile>> files;
    auto& f = files[n];
    if (!f)
        f = std::make_unique<LargeCardFile>(QStringLiteral("Anketi.dat"), n, card);
    return f->file;
}

int cards(const benchmark::State& state) { return int(state.range(0)); }

void setBytes(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(cards(state)) * int64_t(sizeof(AnketaRec)));
}

void BM_SearchFloor_StreamingRead(benchmark::State& state)
{
    readWholeFile(state, cardFile(cards(state)).path());
}
BENCHMARK(BM_SearchFloor_StreamingRead)->Arg(kBenchCards)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

// All at once, three text conditions of which the first two hold for every card.
void BM_IncomingSearch_AllCardsThreeTexts(benchmark::State& state)
{
    IncomingSearch s;
    s.naSE = 1;
    s.koSE = cards(state);
    s.naDat = NulDate;
    s.koDat = kToday + 365 + 86399.0 / 86400;
    s.swhodData = NulDate;
    s.poWhodData = kToday + 86399.0 / 86400;
    s.klSlovo = QStringLiteral("ОТЧЁТНЫЙ");
    s.zayavitel = QStringLiteral("иванович");
    s.komuPor = QStringLiteral("петров");
    const auto conditions = s.conditions();
    RecordView view(cardFile(cards(state)));
    for (auto _ : state) {
        const std::vector<int> found = recordsearch::indices<AnketaRec>(view, conditions);
        benchmark::DoNotOptimize(found.data());
    }
    setBytes(state);
}
BENCHMARK(BM_IncomingSearch_AllCardsThreeTexts)->Arg(kBenchCards)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

void BM_ReminderScan(benchmark::State& state)
{
    RecordView view(cardFile(cards(state)));
    for (auto _ : state) {
        const reminder::Overview o = reminder::scan(view, kToday);
        benchmark::DoNotOptimize(o.days.data());
    }
    setBytes(state);
}
BENCHMARK(BM_ReminderScan)->Arg(kBenchCards)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

// What the main window does when it shows its list: takes the file, builds the rows on the
// screen (the last forty, where the list opens).
void BM_SpisokModelFill(benchmark::State& state)
{
    RecordRows rows(cardFile(cards(state)), [](const char* bytes, int position) {
        return incominglist::spisokRow(recordbytes::from<AnketaRec>(bytes), position + 1);
    });
    for (auto _ : state) {
        rows.reindex();
        for (int r = rows.count() - 40; r < rows.count(); ++r)
            benchmark::DoNotOptimize(rows.row(r));
    }
}
BENCHMARK(BM_SpisokModelFill)->Arg(kBenchCards)->Arg(kMillionCards)->Unit(benchmark::kMillisecond);

// A save in mode "New": the key checked against the kept keys of the card file, the card
// appended and put on disk (the keys follow the append). The appended cards are cut off again
// afterwards.
void BM_SaveNewCard(benchmark::State& state)
{
    TypedFile<AnketaRec>& file = cardFile(cards(state));
    RecordKeys keys(file, int(offsetof(AnketaRec, Klu4)));
    keys.prepare();
    AnketaRec r = card(cards(state));
    for (auto _ : state) {
        ++r.Klu4;
        if (keys.contains(r.Klu4))
            state.SkipWithError("key already there");
        file.save(file.count(), r);
    }
    file.truncate(cards(state));
}
BENCHMARK(BM_SaveNewCard)->Arg(kBenchCards)->Arg(kMillionCards)->Unit(benchmark::kMicrosecond);

}  // namespace
