#include "core/incoming/co_executors.h"

#include "core/storage/record_bytes.h"

#include <cstring>

namespace coexecutors {
namespace {

void fill(SoispRec& record, const QStringList& row)
{
    record.FIO.set(row.value(0).trimmed());
    record.Otdel.set(row.value(1).trimmed());
}

}  // namespace

void store(KeyIndex<SoispRec>& coExecutors, std::int32_t key, const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return;
    TypedFile<SoispRec>& file = coExecutors.file();
    std::size_t k = 0;
    for (const auto& [i, stored] : coExecutors.of(key)) {
        SoispRec record = stored;
        if (k < rows.size())
            fill(record, rows[k]);
        else
            record.Klu4 = -1;
        ++k;
        if (std::memcmp(&record, &stored, sizeof record) != 0)
            file.write(i, record);
    }
    QByteArray added;
    for (; k < rows.size(); ++k) {
        SoispRec record{};
        record.Klu4 = key;
        fill(record, rows[k]);
        added += recordbytes::of(record);
    }
    if (!added.isEmpty())
        file.appendAll(added);
    file.sync();
}

}  // namespace coexecutors
