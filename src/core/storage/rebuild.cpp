#include "core/storage/rebuild.h"

#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace rebuild {

namespace {

constexpr qint64 kBlockBytes = 4 << 20;

QString scratchWarning(const IoError& error)
{
    return QStringLiteral("Картотека изменена, но рабочий файл не приведён в порядок. %1").arg(error.message());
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

namespace {

// The records removed on their way to the archive, appended a block at a time. Should the
// rebuild not commit, the archive is cut back to what it held.
class ArchiveAppend {
public:
    ArchiveAppend(RecordFile* archive, const atomicfile::Replacement& out) : archive_(archive), out_(out)
    {
        if (!archive_)
            return;
        before_ = archive_->count();
        intent::Record record;
        record.command = QStringLiteral("move");
        record.appends.push_back({archive_->path(), qint64(before_) * archive_->recordSize()});
        record.pending = out.temporaryPath();
        journal_.emplace(record);
    }
    ~ArchiveAppend()
    {
        if (archive_ && !out_.committed() && archive_->count() != before_) {
            try {
                archive_->truncate(before_);
            } catch (const AppError&) {
                // The first failure is the one reported; the cards are then in both files.
            }
        }
    }

    void add(const char* record, int size)
    {
        if (!archive_)
            return;
        pending_.append(record, size);
        if (pending_.size() >= kBlockBytes)
            flush();
    }
    void flush()
    {
        if (!archive_ || pending_.isEmpty())
            return;
        archive_->appendAll(pending_);
        pending_.clear();
    }
    // The archive's new records on disk before the target is replaced.
    void sync()
    {
        flush();
        if (archive_)
            archive_->sync();
        crashpoint::reach(MovedToArchive);
    }
private:
    RecordFile* archive_;
    int before_ = 0;
    const atomicfile::Replacement& out_;
    QByteArray pending_;
    std::optional<intent::Journal> journal_;
};

}  // namespace

int rewrite(RecordFile& target, const std::function<bool(int, char*)>& visit, RecordFile* archive)
{
    if (archive && archive->recordSize() != target.recordSize())
        throw IoError(target.path(), QStringLiteral("перезапись"), QStringLiteral("архивный файл другого типа"));
    const int size = target.recordSize();
    const int n = target.count();
    const int fd = target.handle();
    atomicfile::Replacement out(target.path(), QStringLiteral("перезапись"));
    int removed = 0;
    {
        ArchiveAppend toArchive(archive, out);
        const int perBlock = int(std::max<qint64>(1, kBlockBytes / size));
        QByteArray block;
        for (int first = 0; first < n; first += perBlock) {
            const int count = std::min(perBlock, n - first);
            block.resize(qsizetype(count) * size);
            if (const int error = fileio::readAt(fd, qint64(first) * size, block.data(), block.size()))
                throw IoError(target.path(), QStringLiteral("чтение"), fileio::reason(error));
            // Kept records leave in runs, one write a run.
            int runStart = 0;
            for (int i = 0; i < count; ++i) {
                char* record = block.data() + qsizetype(i) * size;
                if (visit(first + i, record))
                    continue;
                out.write(block.constData() + qsizetype(runStart) * size, qint64(i - runStart) * size);
                toArchive.add(record, size);
                ++removed;
                runStart = i + 1;
            }
            out.write(block.constData() + qsizetype(runStart) * size, qint64(count - runStart) * size);
        }
        target.commitReplacement(out, [&toArchive] { toArchive.sync(); });
        crashpoint::reach(Replaced);
    }
    return removed;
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
    target.commitReplacement(out);
    return settleScratch(target, scratch, Scratch::Copy);
}

void gather(RecordFile& target, RecordView& source, const std::vector<int>& indices)
{
    if (source.recordSize() != target.recordSize())
        throw IoError(target.path(), QStringLiteral("перезапись"), QStringLiteral("файл другого типа"));
    atomicfile::Replacement out(target.path(), QStringLiteral("перезапись"));
    for (const int i : indices)
        if (const char* bytes = source.record(i))
            out.write(bytes, source.recordSize());
    target.commitReplacement(out);
}

}  // namespace rebuild
