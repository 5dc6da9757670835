#pragma once
// What every benchmark starts from: 100,000 generated incoming cards, a card file of its own
// holding them, and the floor the operations are measured against — reading the file whole.

#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"
#include "core/records/anketa_rec.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

inline constexpr int kBenchCards = 100000;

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

// The floor: the whole file read into memory in one QFile::readAll.
inline void readWholeFile(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QByteArray all = f.readAll();
        benchmark::DoNotOptimize(all.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}
