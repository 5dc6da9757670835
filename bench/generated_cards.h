#pragma once
// What every benchmark starts from: 100,000 generated incoming cards (or a million, written to
// their file in chunks), a card file of its own holding them, and the floor the operations are
// measured against — reading the file through once.

#include "register_people.h"

#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"
#include "core/records/anketa_rec.h"
#include "core/text/date_value.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

inline constexpr int kBenchCards = 100000;
inline constexpr int kMillionCards = 1000000;

// Where the files of the benchmarks that measure the disk lie: $TAMREX_BENCH_DIR (a tmpfs such as
// /dev/shm, or a folder of the data disk), else the system's temporary folder.
inline QString benchRoot()
{
    return qEnvironmentVariableIsEmpty("TAMREX_BENCH_DIR") ? QDir::tempPath() : qEnvironmentVariable("TAMREX_BENCH_DIR");
}

// The records card(0) ... card(n - 1) back to back.
template <class MakeCard>
QByteArray generatedCards(int n, MakeCard card)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(n) * qsizetype(sizeof(decltype(card(0)))));
    for (int i = 0; i < n; ++i)
        bytes += recordbytes::of(card(i));
    return bytes;
}

// A record file in a folder of its own, so a run never touches the program's shared handles.
template <class R>
struct GeneratedFile {
    QTemporaryDir dir;
    TypedFile<R> file;

    GeneratedFile(const QString& name, const QByteArray& records)
        : file(dir.path() + QLatin1Char('/') + name)
    {
        file.recreate();
        file.appendAll(records);
    }
};
using GeneratedCardFile = GeneratedFile<AnketaRec>;

// Card i of an office's file of n cards: two hundred letters a day, the last card registered
// yesterday; control dates ten to thirty days after registration; older cards executed (one in a
// hundred left open), cards of the last two months half of them; four in five under control. The
// correspondents, their organisations and the executors vary as a register's do
// (register_people.h).
inline AnketaRec officeCard(int i, int n, double today)
{
    AnketaRec r{};
    r.GurN = i + 1;
    r.Klu4 = 100000000 + i;
    r.NashaWxodDat = today - 1 - (n - 1 - i) / 200 + 0.4;
    r.NeNashaIshDat = r.NashaWxodDat - 3;
    r.Kontrol = i % 5 ? 1 : 0;
    r.KontrolDate = r.NashaWxodDat + 10 + i % 21 + 0.5;
    const bool recent = r.KontrolDate > today - 60;
    r.Rezultat.set((recent ? i % 2 : i % 100 == 7) ? QStringLiteral("В работе") : QStringLiteral("Исполнено"));
    r.NashWxodNom.set(QStringLiteral("%1-вх").arg(i + 1));
    r.NeNashIshNom.set(QStringLiteral("и-%1").arg(i % 997));
    r.WidDok.set(QStringLiteral("Письмо"));
    const std::uint32_t author = registerpeople::correspondentOf(std::uint32_t(i));
    r.FIOAvtor.set(registerpeople::fullName(author));
    r.DolgnAvt.set(registerpeople::postOf(author));
    r.Otpravitel.set(registerpeople::organisationOf(author));
    r.NazwDok.set(QStringLiteral("О предоставлении сведений"));
    const std::uint32_t executor = registerpeople::executorOf(std::uint32_t(i));
    r.KomuPor.set(registerpeople::shortName(executor));
    r.Otdel.set(registerpeople::departmentOf(executor));
    r.Fabula.set(QStringLiteral("О предоставлении сведений за отчётный период, письмо номер %1").arg(i));
    r.DaWrSozd = r.NashaWxodDat;
    r.DWKorr = r.NashaWxodDat;
    r.KogdaIspolneno = NulDate;
    r.NasheIshData = NulDate;
    r.DeloDat = NulDate;
    r.DataOtpisano = r.NashaWxodDat;
    r.Listov = 1;
    r.Ekzem = 1;
    return r;
}

// The file emptied, then the records make(0) ... make(n - 1) appended in chunks: a million cards
// (1.18 GB) are never held in memory at once.
template <class R, class MakeRecord>
void writeRecords(TypedFile<R>& file, int n, MakeRecord make)
{
    constexpr int chunk = 10000;
    file.recreate();
    for (int first = 0; first < n; first += chunk)
        file.appendAll(generatedCards(std::min(chunk, n - first), [&](int i) { return make(first + i); }));
}

// A record file of n generated cards, written in chunks. Removed with its folder when the run ends.
template <class R>
struct LargeRecordFile {
    QTemporaryDir dir;
    TypedFile<R> file;

    template <class MakeCard>
    LargeRecordFile(const QString& name, int n, MakeCard card) : file(dir.path() + QLatin1Char('/') + name)
    {
        writeRecords(file, n, card);
    }
};
using LargeCardFile = LargeRecordFile<AnketaRec>;

// The floor: the whole file read through one 4 MB block, as a scan reads it (reading it into one
// new buffer of the file's size costs several times more and would hide the real cost).
inline void readWholeFile(benchmark::State& state, const QString& path)
{
    QByteArray block(4 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        std::int64_t sum = 0;
        for (qint64 got; (got = f.read(block.data(), block.size())) > 0;)
            sum += block[qsizetype(got - 1)];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}
