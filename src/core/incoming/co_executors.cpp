#include "core/incoming/co_executors.h"

#include "core/storage/errors.h"
#include "core/storage/record_bytes.h"

#include <algorithm>
#include <cstring>

namespace coexecutors {
namespace {

void fill(SoispRec& record, const QStringList& row)
{
    record.FIO.set(row.value(0).trimmed());
    record.Otdel.set(row.value(1).trimmed());
}

// A record the rows change, with the bytes it holds until then.
struct Rewrite {
    int position;
    SoispRec record;
    SoispRec old;
};

}  // namespace

void store(KeyIndex<SoispRec>& coExecutors, std::int32_t key, const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return;
    std::vector<Rewrite> rewrites;
    std::size_t k = 0;
    for (const auto& [i, stored] : coExecutors.of(key)) {
        SoispRec record = stored;
        if (k < rows.size())
            fill(record, rows[k]);
        else
            record.Klu4 = -1;
        ++k;
        if (std::memcmp(&record, &stored, sizeof record) != 0)
            rewrites.push_back({i, record, stored});
    }
    QByteArray added;
    for (; k < rows.size(); ++k) {
        SoispRec record{};
        record.Klu4 = key;
        fill(record, rows[k]);
        added += recordbytes::of(record);
    }
    // The rows are stored as they are: the save costs no write and no sync of this file.
    if (rewrites.empty() && added.isEmpty())
        return;

    TypedFile<SoispRec>& file = coExecutors.file();
    const int count = file.count();
    std::size_t written = 0;
    try {
        for (; written < rewrites.size(); ++written)
            file.write(rewrites[written].position, rewrites[written].record);
        if (!added.isEmpty())
            file.appendAll(added);
        file.sync();
    } catch (const IoError&) {
        // What may not have reached the disk is taken back, so that the next save finds these rows
        // changed and writes them again: a sync repeated after a failed one proves nothing.
        // The record whose write failed may hold part of its new bytes: it is taken back too.
        for (std::size_t j = 0; j < std::min(written + 1, rewrites.size()); ++j)
            file.write(rewrites[j].position, rewrites[j].old);
        if (file.count() > count)
            file.truncate(count);
        throw;
    }
}

}  // namespace coexecutors
