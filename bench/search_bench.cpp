// The incoming search over all cards and the reminder's scan on 100,000 cards, each against the
// floor of reading the same card file into memory. Goal: each within three times the floor.
// The file lies in a folder of its own, so these runs never touch the shared file handles.

#include "generated_cards.h"

#include "core/text/date_value.h"
#include "core/search/incoming_search.h"
#include "core/search/record_search.h"
#include "core/incoming/reminder_scan.h"

#include <QDate>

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

const TypedFile<AnketaRec>& cardFile()
{
    static GeneratedCardFile f(QStringLiteral("Anketi.dat"), generatedCards(kBenchCards, card));
    return f.file;
}

void setBytes(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBenchCards) * int64_t(sizeof(AnketaRec)));
}

void BM_SearchFloor_QFileReadAll(benchmark::State& state)
{
    readWholeFile(state, cardFile().path());
}
BENCHMARK(BM_SearchFloor_QFileReadAll)->Unit(benchmark::kMillisecond);

// All at once, three text conditions of which the first two hold for every card.
void BM_IncomingSearch_AllCardsThreeTexts(benchmark::State& state)
{
    IncomingSearch s;
    s.naSE = 1;
    s.koSE = kBenchCards;
    s.naDat = NulDate;
    s.koDat = kToday + 365 + 86399.0 / 86400;
    s.swhodData = NulDate;
    s.poWhodData = kToday + 86399.0 / 86400;
    s.klSlovo = QStringLiteral("ОТЧЁТНЫЙ");
    s.zayavitel = QStringLiteral("иванович");
    s.komuPor = QStringLiteral("петров");
    const auto conditions = s.conditions();
    for (auto _ : state) {
        const QByteArray found = recordsearch::matching(cardFile().readAll(), conditions);
        benchmark::DoNotOptimize(found.data());
    }
    setBytes(state);
}
BENCHMARK(BM_IncomingSearch_AllCardsThreeTexts)->Unit(benchmark::kMillisecond);

void BM_ReminderScan(benchmark::State& state)
{
    for (auto _ : state) {
        const reminder::Overview o = reminder::scan(cardFile().readAll(), kToday);
        benchmark::DoNotOptimize(o.days.data());
    }
    setBytes(state);
}
BENCHMARK(BM_ReminderScan)->Unit(benchmark::kMillisecond);

}  // namespace
