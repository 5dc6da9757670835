#include "core/storage/record_view.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RecordView::RecordView(const RecordFile& file) : file_(file) {}

RecordView::~RecordView()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int RecordView::count()
{
    syncVersion();
    return count_;
}

void RecordView::syncVersion()
{
    if (version_ != file_.version())
        refresh();
}

void RecordView::reopen()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    path_ = file_.isOpen() ? file_.path() : QString();
    if (!path_.isEmpty())
        fd_ = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
}

bool RecordView::refresh()
{
    version_ = file_.version();
    const QString wanted = file_.isOpen() ? file_.path() : QString();
    struct stat now {};
    // The file under the name is another one when it was replaced by a rename.
    const bool replaced = fd_ < 0 || wanted != path_
                          || ::stat(QFile::encodeName(wanted).constData(), &now) != 0
                          || quint64(now.st_ino) != inode_;
    if (replaced)
        reopen();
    struct stat st {};
    const bool readable = fd_ >= 0 && ::fstat(fd_, &st) == 0;
    const qint64 size = readable ? qint64(st.st_size) : 0;
    const qint64 mtime = readable ? qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0;
    const bool changed = replaced || size != size_ || mtime != mtime_;
    inode_ = readable ? quint64(st.st_ino) : 0;
    size_ = size;
    mtime_ = mtime;
    count_ = int(size / recordSize());
    // The program's own writes may keep size and time; the version told us something changed.
    for (Block& b : blocks_)
        b.first = -1;
    return changed;
}

void RecordView::failOnReadError(int error) const
{
    if (error != 0 && error != ENODATA)
        throw IoError(file_.path(), QStringLiteral("чтение"), fileio::reason(error));
}

int RecordView::readRecords(int first, int records, QByteArray& into, int* error)
{
    return ReadAhead::read(fd_, recordSize(), first, records, into, error);
}

const char* RecordView::record(int index)
{
    syncVersion();
    if (index < 0 || index >= count_)
        return nullptr;
    const qsizetype size = recordSize();
    for (const Block& b : blocks_)
        if (b.first >= 0 && index >= b.first && index < b.first + b.records)
            return b.bytes.constData() + qsizetype(index - b.first) * size;
    Block& b = blocks_[nextBlock_];
    nextBlock_ = (nextBlock_ + 1) % int(std::size(blocks_));
    b.first = index - index % kBlockRecords;
    int error = 0;
    b.records = readRecords(b.first, std::min(kBlockRecords, count_ - b.first), b.bytes, &error);
    if (index >= b.first + b.records) {
        // Shortened underneath: the record is not there; nothing past the end is read. A bad
        // sector is no missing record: the next ask reads again.
        b.first = -1;
        if (error != 0) {
            // The sector may lie before this record in its block: the record is read alone.
            int alone = 0;
            if (readRecords(index, 1, b.bytes, &alone) == 1) {
                b.first = index;
                b.records = 1;
                return b.bytes.constData();
            }
        }
        failOnReadError(error);
        return nullptr;
    }
    return b.bytes.constData() + qsizetype(index - b.first) * size;
}
