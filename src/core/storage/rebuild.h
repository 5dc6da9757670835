#pragma once
// Rebuilds of a record file through its scratch file. The new content is built in memory by the
// caller and replaces the target in one atomic step (RecordFile::replaceAll), so a failure at any
// step leaves the target as it was. What the users of the scratch files see is kept: after a
// rebuild by rename the scratch file is empty; after a copy-back it holds a copy of the new content.
//
//   delete card n, to the archive when asked:
//     auto s = rebuild::split(FAnketi, [n](int i, const AnketaRec&) { return i != n; });
//     rebuild::byRename(FAnketi, s.kept, FRabAnket, toArchive ? &FArhAnket : nullptr, s.removed);
//   compress marked cards, delete a history entry, delete a directory entry: the same with their
//     own predicate (a directory renumbers Kod in s.kept with recordbytes::put before the rebuild);
//   remove cards up to a cut-off date: split by date, then rebuild::byCopyBack with the archive;
//   insert a card before index i: rebuild::byCopyBack(FAnketi, rebuild::inserted(FAnketi, i, card), FRabAnket).

#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"

#include <QByteArray>

namespace rebuild {

// The records of a file divided by a keep-predicate, each part in file order.
struct Split {
    QByteArray kept;
    QByteArray removed;
};

// keep(int index, const R& record) -> bool
template <class R, class Keep>
Split split(const TypedFile<R>& file, Keep keep)
{
    const QByteArray all = file.readAll();
    const int n = recordbytes::count<R>(all);
    Split parts;
    parts.kept.reserve(all.size());
    for (int i = 0; i < n; ++i) {
        const char* bytes = all.constData() + qsizetype(i) * qsizetype(sizeof(R));
        const R record = recordbytes::at<R>(all, i);
        (keep(i, record) ? parts.kept : parts.removed).append(bytes, qsizetype(sizeof(R)));
    }
    return parts;
}

// The records of a file with one more record standing at `index`; an index outside 0..count appends.
template <class R>
QByteArray inserted(const TypedFile<R>& file, int index, const R& record)
{
    QByteArray all = file.readAll();
    const int n = recordbytes::count<R>(all);
    if (index < 0 || index > n)
        index = n;
    all.insert(qsizetype(index) * qsizetype(sizeof(R)), recordbytes::of(record));
    return all;
}

// Target := content. `archived` records are appended to `archive` (when given) once the new
// content is on disk and before it replaces the target: a failure may leave a card in both
// files, never in neither. The scratch file is emptied afterwards.
void byRename(RecordFile& target, const QByteArray& content, RecordFile& scratch,
              RecordFile* archive = nullptr, const QByteArray& archived = {});

// As byRename, but afterwards the scratch file holds a copy of the whole new content.
void byCopyBack(RecordFile& target, const QByteArray& content, RecordFile& scratch,
                RecordFile* archive = nullptr, const QByteArray& archived = {});

}  // namespace rebuild
