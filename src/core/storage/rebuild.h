#pragma once
// Rebuilds of a record file through its scratch file. The new content is built in memory by the
// caller and replaces the target in one atomic step (RecordFile::replaceAll), so a failure at any
// step leaves the target as it was. What the users of the scratch files see is kept: after a
// rebuild by rename the scratch file is empty; after a copy-back it holds a copy of the new content.
//
//   delete card n, to the archive when asked:
//     auto s = rebuild::split(FAnketi, [n](int i, const AnketaRec&) { return i != n; });
//     warning = rebuild::byRename(FAnketi, s.kept, FRabAnket, toArchive ? &FArhAnket : nullptr, s.removed);
//   compress marked cards, delete a history entry, delete a directory entry: the same with their
//     own predicate (a directory renumbers Kod in s.kept with recordbytes::put before the rebuild);
//   remove cards up to a cut-off date: split by date, then rebuild::byCopyBack with the archive;
//   insert a card before index i: rebuild::byCopyBack(FAnketi, rebuild::inserted(FAnketi, i, card), FRabAnket).
// A warning returned by a rebuild is shown to the user; the rebuild itself has succeeded.

#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"

#include <QByteArray>
#include <QString>

#include <cstring>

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
    // The kept records close up in the buffer the file was read into, a run at a time: the file
    // is read once and never copied whole again.
    constexpr qsizetype size = qsizetype(sizeof(R));
    Split parts;
    parts.kept = file.readAll();
    const int n = recordbytes::count<R>(parts.kept);
    char* bytes = parts.kept.data();
    qsizetype to = 0;
    int runStart = 0;
    const auto closeUp = [&](int runEnd) {
        const qsizetype length = qsizetype(runEnd - runStart) * size;
        if (length > 0 && to != runStart * size)
            std::memmove(bytes + to, bytes + runStart * size, size_t(length));
        to += length;
    };
    for (int i = 0; i < n; ++i) {
        if (keep(i, recordbytes::at<R>(parts.kept, i)))
            continue;
        closeUp(i);
        parts.removed.append(bytes + qsizetype(i) * size, size);
        runStart = i + 1;
    }
    closeUp(n);
    parts.kept.truncate(to);
    return parts;
}

// The records of a file with one more record standing at `index`; an index outside 0..count appends.
template <class R>
QByteArray inserted(const TypedFile<R>& file, int index, const R& record)
{
    // Read straight into place on both sides of the new record.
    constexpr qsizetype size = qsizetype(sizeof(R));
    const int n = file.count();
    if (index < 0 || index > n)
        index = n;
    QByteArray all(qsizetype(n + 1) * size, Qt::Uninitialized);
    file.readRecords(0, index, all.data());
    recordbytes::put(all, index, record);
    file.readRecords(index, n - index, all.data() + qsizetype(index + 1) * size);
    return all;
}

// Target := content. `archived` records are appended to `archive` (when given) once the new
// content is on disk and before it replaces the target: a failure may leave a card in both
// files, never in neither. The scratch file is emptied afterwards.
// An error before the rename leaves target, scratch and archive as they were and is thrown.
// Once the target holds its new content the rebuild is done and must not be repeated: a failure
// to bring the scratch file to its state is returned as a warning for the user (empty when none).
[[nodiscard]] QString byRename(RecordFile& target, const QByteArray& content, RecordFile& scratch,
                               RecordFile* archive = nullptr, const QByteArray& archived = {});

// As byRename, but afterwards the scratch file holds a copy of the whole new content.
[[nodiscard]] QString byCopyBack(RecordFile& target, const QByteArray& content, RecordFile& scratch,
                                 RecordFile* archive = nullptr, const QByteArray& archived = {});

}  // namespace rebuild
