// The outgoing register on 100,000 outgoing cards, each against the floor of reading the card
// file into memory: the start of the card window with its list, the search of all cards, the
// table window's three pages and a save. Goals: scans within 2-3 times the floor, a save under
// 5 ms.

#include "generated_cards.h"

#include "core/outgoing/outgoing_card_fields.h"
#include "core/outgoing/outgoing_list.h"
#include "core/records/ishod_rec.h"
#include "core/search/outgoing_search.h"
#include "core/search/record_search.h"
#include "core/shared/card_build.h"
#include "core/shared/shown_card.h"
#include "core/storage/record_keys.h"
#include "core/storage/record_rows.h"
#include "core/text/date_value.h"

#include <QDate>

#include <cstddef>

namespace {

const double kToday = datevalue::fromDate(QDate(2024, 6, 3));

IshodRec card(int i)
{
    IshodRec r{};
    r.Klu4 = 300000000 + i;
    r.GurN = i + 1;
    r.NashIshNom.set(QStringLiteral("Исх-%1").arg(i + 1));
    r.NashaIshDat = kToday - 300 + i / 400;
    r.NazwIsh.set(QStringLiteral("Ответ на запрос"));
    r.FabIsh.set(QStringLiteral("О предоставлении сведений за отчётный период, письмо номер %1").arg(i));
    r.FIOIspoln.set(i % 2 ? QStringLiteral("Петров П.П.") : QStringLiteral("Сидорова А.А."));
    r.FIOKor.set(QStringLiteral("Иванов Иван Иванович"));
    r.PredprKor.set(QStringLiteral("АО Завод"));
    r.NashaWxodDat = r.NashaIshDat - 5;
    r.IshDatKor = r.NashaIshDat - 7;
    r.DeloDat = NulDate;
    r.Kontrol = i % 3;
    r.KontrolDate = r.NashaIshDat + 10;
    r.Rezult.set(QStringLiteral("Ждемс"));
    return r;
}

const QByteArray& cards()
{
    static const QByteArray all = generatedCards(kBenchCards, card);
    return all;
}

GeneratedFile<IshodRec>& cardFile()
{
    static GeneratedFile<IshodRec> f(QStringLiteral("KartIsh.dat"), cards());
    return f;
}

void setBytes(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBenchCards) * int64_t(sizeof(IshodRec)));
}

void BM_OutgoingFloor_StreamingRead(benchmark::State& state) { readWholeFile(state, cardFile().file.path()); }
BENCHMARK(BM_OutgoingFloor_StreamingRead)->Unit(benchmark::kMillisecond);

// The window's start: the list takes the file and builds the rows on the screen (the last
// forty, where it opens), and the last card is read to be shown.
void BM_OutgoingStartWithList(benchmark::State& state)
{
    RecordRows rows(cardFile().file, [](const char* c, int position) {
        return outgoinglist::spisokRow(recordbytes::from<IshodRec>(c), position + 1);
    });
    for (auto _ : state) {
        rows.reindex();
        for (int r = rows.count() - 40; r < rows.count(); ++r)
            benchmark::DoNotOptimize(rows.row(r));
        benchmark::DoNotOptimize(cardFile().file.at(cardFile().file.count() - 1));
    }
}
BENCHMARK(BM_OutgoingStartWithList)->Unit(benchmark::kMillisecond);

// Find all with three text conditions of which two hold for every card.
void BM_OutgoingSearch_AllCardsThreeTexts(benchmark::State& state)
{
    OutgoingSearch s;
    s.naSE = 1;
    s.koSE = kBenchCards;
    s.naDat = s.swhodData = NulDate;
    s.koDat = s.poWhodData = kToday + 30 + 86399.0 / 86400;
    s.fabula = QStringLiteral("ОТЧЁТНЫЙ");
    s.fioKor = QStringLiteral("иванович");
    s.ispolnitel = QStringLiteral("петров");
    const auto conditions = s.conditions();
    for (auto _ : state) {
        RecordView view(cardFile().file);
        const std::vector<int> found = recordsearch::indices<IshodRec>(view, conditions);
        benchmark::DoNotOptimize(found.data());
    }
    setBytes(state);
}
BENCHMARK(BM_OutgoingSearch_AllCardsThreeTexts)->Unit(benchmark::kMillisecond);

// The table window's three pages, each over a file of 100,000 cards, with the rows on the screen.
void BM_OutgoingTableThreePages(benchmark::State& state)
{
    static GeneratedFile<IshodRec> working(QStringLiteral("RabIsh.dat"), cards());
    static GeneratedFile<IshodRec> archive(QStringLiteral("ArhIsh.dat"), cards());
    const auto rowOf = [](const char* c, int) { return outgoinglist::tablRow(recordbytes::from<IshodRec>(c)); };
    RecordRows pages[] = {{cardFile().file, rowOf}, {working.file, rowOf}, {archive.file, rowOf}};
    for (auto _ : state)
        for (RecordRows& page : pages) {
            page.reindex();
            for (int r = page.count() - 40; r < page.count(); ++r)
                benchmark::DoNotOptimize(page.row(r));
        }
}
BENCHMARK(BM_OutgoingTableThreePages)->Unit(benchmark::kMillisecond);

// A save of the card shown in mode "Korr": its place checked by its key, the record built on the
// stored bytes, stamped, written and put on disk.
void BM_OutgoingSaveKorr(benchmark::State& state)
{
    TypedFile<IshodRec>& file = cardFile().file;
    const int index = kBenchCards / 2;
    ShownCard<IshodRec, OutgoingCardFields> shown;
    shown.showStored(index, file.at(index));
    OutgoingCardFields fields;
    fields.Klu4 = QString::number(shown.key());
    fields.GurN = QString::number(index + 1);
    shown.setFields(fields);
    fields.Rezult = QStringLiteral("Получен");
    for (auto _ : state) {
        const auto at = shown.locate(file);
        IshodRec r = outgoingcard::build(shown.record(), fields, shown.fields());
        cardbuild::stampMoments(r, false, kToday);
        file.save(*at, r);
    }
}
BENCHMARK(BM_OutgoingSaveKorr)->Unit(benchmark::kMicrosecond);

// A save of a new card: the proposed number, the key checked against the kept keys, the card
// appended (in a file of its own: each run adds a card to 100,000).
void BM_OutgoingSaveNew(benchmark::State& state)
{
    static GeneratedFile<IshodRec> appended(QStringLiteral("KartIsh.dat"), cards());
    TypedFile<IshodRec>& file = appended.file;
    RecordKeys keys(file, int(offsetof(IshodRec, Klu4)));
    keys.prepare();
    OutgoingCardFields fields;
    static std::int32_t key = 900000000;  // each run goes on appending new keys
    for (auto _ : state) {
        fields.Klu4 = QString::number(++key);
        fields.GurN = QString::number(outgoingcard::nextGurN(file));
        IshodRec r = outgoingcard::build(IshodRec{}, fields, nullptr);
        if (keys.contains(r.Klu4))
            state.SkipWithError("key already there");
        cardbuild::stampMoments(r, true, kToday);
        file.save(file.count(), r);
    }
}
BENCHMARK(BM_OutgoingSaveNew)->Unit(benchmark::kMicrosecond);

}  // namespace
