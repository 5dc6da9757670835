#include "core/storage/rebuild.h"

#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/read_ahead.h"
#include "core/storage/record_output.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace rebuild {

namespace {

QString scratchWarning(const IoError& error)
{
    return QStringLiteral("Картотека изменена, но рабочий файл не приведён в порядок. %1").arg(error.message());
}

// The records a failed move appended to the archive are cut off again. When they cannot be, the
// cards are in both files: the record stays, so that the next start takes them out of the archive,
// and the error says so.
void takeBack(RecordOutput& moved, intent::Journal& journal)
{
    const QString failure = moved.cutBack();
    if (failure.isEmpty())
        return;
    journal.keep(QStringLiteral("карточки не удалось убрать из архива (%1)").arg(failure));
    try {
        throw;
    } catch (const AppError& error) {
        throw AppError(error.message()
                       + QStringLiteral("\nКарточки остались в картотеке, но их копии в архиве убрать не удалось (%1): "
                                        "до следующего запуска программы они лежат и в картотеке, и в архиве; при "
                                        "запуске программа уберёт их из архива.")
                             .arg(failure));
    }
}

}  // namespace

void checkKind(const RecordFile& target, const RecordFile& scratch, const RecordFile* archive)
{
    if (scratch.recordSize() != target.recordSize() || (archive && archive->recordSize() != target.recordSize()))
        throw IoError(target.path(), QStringLiteral("перезапись"),
                      QStringLiteral("рабочий или архивный файл другого типа"));
}

QString settleScratch(RecordFile& target, RecordFile& scratch, Scratch after)
{
    try {
        if (after == Scratch::Emptied) {
            scratch.recreate();
        } else {
            // Written over its old content: emptying a large file first makes the system flush it.
            if (!scratch.isOpen())
                scratch.openOrCreate();
            scratch.overwriteFrom(target);
        }
    } catch (const IoError& error) {
        return scratchWarning(error);
    }
    return {};
}

int rewrite(RecordFile& target, const std::function<bool(int, const char*)>& visit, RecordFile* archive, const Pass* pass)
{
    return rewrite(
        target, [&visit](int i, const char* record) { return visit(i, record) ? Edit::Keep : Edit::Drop; },
        archive, pass);
}

int rewrite(RecordFile& target, const Editor& edit, RecordFile* archive, const Pass* pass, int removed)
{
    if (archive && archive->recordSize() != target.recordSize())
        throw IoError(target.path(), QStringLiteral("перезапись"), QStringLiteral("архивный файл другого типа"));
    const int size = target.recordSize();
    const int n = target.count();
    const int fd = target.handle();
    RecordOutput kept(target, RecordOutput::Mode::Replace);
    std::optional<intent::Journal> journal;
    std::optional<RecordOutput> moved;
    if (archive || pass) {
        intent::Record record;
        record.command = QStringLiteral("move");
        if (pass)
            record = pass->record;
        if (archive)
            record.appends.push_back({archive->path(), qint64(archive->count()) * size, qint64(n) * size});
        record.pending = kept.temporaryPath();
        if (pass)
            pass->journal.advance(record);
        else
            journal.emplace(record);
        if (archive)
            moved.emplace(*archive, RecordOutput::Mode::Append);
    }
    try {
        // The next block is read while the kept runs of one are written; a run long enough goes
        // by the system's copy, file to file.
        ReadAhead blocks(fd, size, 0, n, int(std::max<qint64>(1, kBlockBytes / size)));
        for (ReadAhead::Block b = blocks.next(); b.records > 0; b = blocks.next()) {
            // The kept records from runStart on wait to be added: unchanged ones, or, changed in
            // place, as many as `changed` counts.
            int runStart = 0;
            int changed = 0;
            const auto addRun = [&](int end) {
                char* run = b.bytes + qsizetype(runStart) * size;
                if (changed > 0)
                    kept.add(run, changed);
                else
                    kept.addUnchanged(fd, b.first + runStart, run, end - runStart);
                runStart = end;
                changed = 0;
            };
            for (int i = 0; i < b.records; ++i) {
                char* record = b.bytes + qsizetype(i) * size;
                const Edit e = edit(b.first + i, record);
                if ((e == Edit::Keep && changed > 0) || (e == Edit::Changed && changed == 0))
                    addRun(i);
                if (e == Edit::Changed) {
                    ++changed;
                } else if (e == Edit::Drop) {
                    addRun(i);
                    runStart = i + 1;
                    if (moved)
                        moved->add(record);
                }
            }
            addRun(b.records);
        }
        if (const int error = blocks.error())
            throw IoError(target.path(), QStringLiteral("чтение"), fileio::reason(error));
        // The archive's new records are on disk before the target is replaced.
        kept.commit([&moved, &journal, pass] {
            if (moved)
                moved->sync();
            // The record knows the replacement by its final content before it takes the target's place.
            if (pass)
                pass->journal.seal();
            else if (journal)
                journal->seal();
            crashpoint::reach(MovedToArchive);
        }, removed);
    } catch (...) {
        // Once the target holds its new content the cards have moved: the archive keeps them.
        if (moved && kept.committed())
            moved->keep();
        else if (moved)
            takeBack(*moved, pass ? pass->journal : *journal);
        throw;
    }
    if (moved)
        moved->keep();
    crashpoint::reach(Replaced);
    return n - kept.added();
}

QString insert(RecordFile& target, int index, const void* record, RecordFile& scratch)
{
    checkKind(target, scratch, nullptr);
    const qint64 size = target.recordSize();
    const int n = target.count();
    if (index < 0 || index > n)
        index = n;
    const int fd = target.handle();
    atomicfile::Replacement out(target.path(), QStringLiteral("перезапись"));
    out.copy(fd, 0, index * size);
    out.write(static_cast<const char*>(record), size);
    out.copy(fd, index * size, (n - index) * size);
    target.commitReplacement(out, {}, {true, index, 1, static_cast<const char*>(record), true, false, true});
    return settleScratch(target, scratch, Scratch::Copy);
}

}  // namespace rebuild
