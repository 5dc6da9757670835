#pragma once
// Rebuilds of a record file. The new content streams from the old file into a replacement beside
// it through a fixed buffer and takes the old file's place in one atomic step, so a file of any
// size is rebuilt in constant memory and a failure at any step leaves the target as it was. What
// the users of the scratch files see is kept: after a removal the scratch file is empty; after an
// insertion it holds a copy of the new content.
//
//   delete card n, to the archive when asked:
//     rebuild::remove(FAnketi, [n](int i, const AnketaRec&) { return i != n; }, FRabAnket, toArchive ? &FArhAnket : nullptr);
//   compress marked cards, cut-off by date, delete a history entry: the same with their own predicate;
//   insert a card before index i: rebuild::insert(FAnketi, i, &card, FRabAnket).
// A warning returned by a rebuild is shown to the user; the rebuild itself has succeeded.
//
// A move to the archive changes two files. Its intent record (core/storage/intent.h) names the
// archive's length before and the replacement's temporary file; a start after a kill cuts the
// archive back while that temporary file still exists (the target was not replaced) and keeps it
// otherwise, so the cards have moved once or not at all, and no card is ever in neither file.

#include "core/storage/intent.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_file.h"
#include "core/storage/record_output.h"
#include "core/storage/records.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace rebuild {

// A rewrite reads its target in blocks of this many bytes (whole records of it).
inline constexpr qint64 kBlockBytes = 4 << 20;

// What the scratch file holds afterwards.
enum class Scratch { Emptied, Copy };
// IoError unless scratch and archive hold records of the target's kind.
void checkKind(const RecordFile& target, const RecordFile& scratch, const RecordFile* archive);
// Brings the scratch file to its state after a rebuild of `target`: the warning of a failure.
QString settleScratch(RecordFile& target, RecordFile& scratch, Scratch after);

struct Result {
    int removed = 0;
    QString warning;  // for the user; the rebuild has happened all the same
};

// A rewrite that is one pass of a longer command (a cut-off of both registers): instead of a record
// of its own it advances the command's record, `record` with this pass's archive and temporary
// file added, and leaves the record to the command.
struct Pass {
    intent::Journal& journal;
    intent::Record record;
};

// Streams `target` into its replacement: visit(index, record) says whether the record stays. The
// kept records go over unchanged, a long run of them by the system's copy; the records it refuses
// are appended to `archive` when one is given. An error (a read that stops short included) leaves
// target and archive as they were and is thrown. Returns how many records were refused.
int rewrite(RecordFile& target, const std::function<bool(int index, const char* record)>& visit,
            RecordFile* archive = nullptr, const Pass* pass = nullptr);

// What an edit does with a record: keeps it as it is, drops it, or keeps it with the bytes it
// changed in place.
enum class Edit { Keep, Drop, Changed };
using Editor = std::function<Edit(int index, char* record)>;
// The same rewrite, whose kept records may change (a directory numbered anew): the unchanged ones
// still go over by the system's copy where they run long. `removed`: the edit drops the record at
// this index alone, which the file's views are told (RecordFile::Change::removed).
int rewrite(RecordFile& target, const Editor& edit, RecordFile* archive = nullptr, const Pass* pass = nullptr,
            int removed = -1);

// The same through the scratch file, which is emptied afterwards. Once the target holds its new
// content the rebuild is done and must not be repeated: a failure to empty the scratch file is
// returned as a warning. keep(int index, const R& record) -> bool
template <class R, class Keep>
Result remove(TypedFile<R>& target, Keep keep, RecordFile& scratch, RecordFile* archive = nullptr,
              const Pass* pass = nullptr)
{
    checkKind(target, scratch, archive);
    Result result;
    result.removed = rewrite(
        target, [&keep](int i, const char* bytes) { return keep(i, recordbytes::from<R>(bytes)); }, archive, pass);
    result.warning = settleScratch(target, scratch, Scratch::Emptied);
    return result;
}

// The target with one more record standing at `index` (an index outside 0..count appends);
// afterwards the scratch file holds a copy of the new content. Returns the warning.
[[nodiscard]] QString insert(RecordFile& target, int index, const void* record, RecordFile& scratch);

// Target := the records of `source` at `indices`, in that order (a search's hits into the working
// file, a sorted working file), streamed; an index the source does not hold is passed over.
// `source` may be read through a view over the target itself.
template <class R>
void gather(RecordFile& target, const Records<R>& source, const std::vector<int>& indices)
{
    RecordOutput out(target, RecordOutput::Mode::Replace);
    for (const int i : indices)
        if (const std::optional<R> r = source.at(i))
            out.add(reinterpret_cast<const char*>(&*r));
    out.commit();
}

// Test seam for the crash tests: the moments a rebuild passes.
inline constexpr const char* MovedToArchive = "rebuild: removed records appended to the archive";
inline constexpr const char* Replaced = "rebuild: target replaced";

}  // namespace rebuild
