// The backup written on exit: a data folder holding 100,000 cards in its card file, archived
// and read back, against the floor of reading the same card file into memory.

#include "generated_cards.h"

#include "core/maintenance/backup.h"
#include "core/text/date_value.h"

#include <QDir>

namespace {

const QStringList kNames{"Иванов И.И.", "Петров П.П.", "Сидорова Е.В.", "Кузнецов П.А.", "Зайцева Т.И."};
const QStringList kSubjects{"О предоставлении сведений", "О поставке материалов", "Жалоба на качество услуг",
                            "Запрос информации по договору", "О проведении совещания"};

// Cards as a registry fills them: names and subjects repeat, numbers and dates do not.
AnketaRec card(int i)
{
    AnketaRec r{};
    r.GurN = i + 1;
    r.Klu4 = 300000000 + i;
    const double day = 45000.0 + i / 60;
    r.DaWrSozd = day + (i % 97) / 97.0;
    r.DWKorr = r.DaWrSozd + 1;
    r.NashaWxodDat = day;
    r.KontrolDate = day + i % 40 + 0.5;
    r.KogdaIspolneno = r.NasheIshData = r.DeloDat = NulDate;
    r.Kontrol = i % 4 - 1;
    r.AdminFIO.set(kNames[i % 5]);
    r.FIOAvtor.set(kNames[(i / 5) % 5]);
    r.KomuPor.set(kNames[(i / 7) % 5]);
    r.NazwDok.set(kSubjects[i % 5]);
    r.Fabula.set(QStringLiteral("%1, номер %2, срок %3 дней").arg(kSubjects[(i / 3) % 5]).arg(i * 7919 % 99991).arg(i % 30));
    r.NashWxodNom.set(QStringLiteral("%1-вх").arg(i + 1));
    r.NeNashIshNom.set(QStringLiteral("%1/%2").arg(i * 31 % 997).arg(i % 89));
    r.Marker.set(QStringLiteral("$00FFDDFF"));
    return r;
}

struct DataFolder {
    QTemporaryDir dir;
    QString baza;
    QString backups;
    DataFolder() : baza(dir.path() + QStringLiteral("/Baza")), backups(dir.path() + QStringLiteral("/Backup"))
    {
        QDir(dir.path()).mkdir(QStringLiteral("Baza"));
        QFile f(baza + QStringLiteral("/Anketi.dat"));
        f.open(QIODevice::WriteOnly);
        f.write(generatedCards(kBenchCards, card));
    }
};

const DataFolder& folder()
{
    static DataFolder f;
    return f;
}

void BM_BackupFloor_StreamingRead(benchmark::State& state)
{
    readWholeFile(state, folder().baza + QStringLiteral("/Anketi.dat"));
}
BENCHMARK(BM_BackupFloor_StreamingRead)->Unit(benchmark::kMillisecond);

// Each run writes the next archive; the clean-up keeps ten.
void BM_Backup_100000Cards(benchmark::State& state)
{
    qint64 size = 0;
    for (auto _ : state)
        size = QFileInfo(backup::make(folder().backups, folder().baza)).size();
    state.counters["archive_MB"] = double(size) / 1e6;
}
BENCHMARK(BM_Backup_100000Cards)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
