/*
 * Reads records [from, to) of one file in blocks. When the range spans more than one block and the
 * descriptor can be duplicated, a thread fills two buffers in turn while `next` hands them out in
 * order. Each slot's ready flag, guarded by the mutex, decides who may touch its buffer. The
 * thread fills only slots not ready. `next` clears the previous slot, so a returned pointer stays
 * valid until the following call. Otherwise `next` reads each block itself into the first buffer.
 */
#include "core/storage/read_ahead.h"

#include "core/storage/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

ReadAhead::ReadAhead(int fd, int recordSize, int from, int to, int blockRecords)
    : fd_(fd), recordSize_(recordSize), from_(from), to_(to), blockRecords_(std::max(1, blockRecords))
{
    // A range of one block or less is read by next alone. With from 0, to 100 and 100 records a
    // block, no thread starts.
    if (to_ - from_ <= blockRecords_ || fd_ < 0)
        return;
    // A handle of its own: the view may reopen its file while the scan runs.
    const int own = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return;
    // From here on fd_ is the duplicate, closed by the destructor.
    fd_ = own;
    ownFd_ = true;
    // Sized here, so that the thread never allocates.
    for (QByteArray& b : buffers_)
        b.resize(qsizetype(blockRecords_) * recordSize_);
    reader_ = std::thread([this] { readAll(); });
}

ReadAhead::~ReadAhead()
{
    if (reader_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        // The stop flag is set under the mutex and the thread joined before its descriptor is
        // closed.
        reader_.join();
    }
    if (ownFd_)
        ::close(fd_);
}

int ReadAhead::read(int fd, int recordSize, int first, int records, QByteArray& into, int* error)
{
    const qsizetype wanted = qsizetype(records) * recordSize;
    if (into.size() < wanted)
        into.resize(wanted);
    int failure = EBADF;
    // Only whole records count. With 100-byte records, 1000 bytes wanted and 950 read, 9 records
    // return and the error is kept. A negative fd reads nothing and reports EBADF.
    const qint64 done = fd < 0 ? 0 : fileio::readSome(fd, qint64(first) * recordSize, into.data(), wanted, failure);
    if (error)
        *error = done == wanted ? 0 : failure;
    return int(done / recordSize);
}

void ReadAhead::readAll()
{
    int first = from_;
    for (int k = 0;; ++k) {
        Slot& slot = slots_[k % 2];
        {
            std::unique_lock lock(mutex_);
            // Waits until next has taken back the buffer this slot last held.
            changed_.wait(lock, [&] { return stop_ || !slot.ready; });
            if (stop_)
                return;
        }
        const int wanted = std::min(blockRecords_, to_ - first);
        int error = 0;
        const int got = read(fd_, recordSize_, first, wanted, buffers_[k % 2], &error);
        // A short read or the end of the range ends the thread's work after this block.
        const bool last = got < wanted || first + got >= to_;
        {
            const std::lock_guard lock(mutex_);
            slot = {first, got, last, true, error};
        }
        changed_.notify_all();
        if (last)
            return;
        first += got;
    }
}

ReadAhead::Block ReadAhead::next()
{
    // After the last block, and for an empty range, an empty Block.
    if (ended_ || from_ >= to_)
        return {};
    if (!reader_.joinable()) {
        // One block, or no handle of its own: read here.
        const int wanted = std::min(blockRecords_, to_ - from_);
        const int got = read(fd_, recordSize_, from_, wanted, buffers_[0], &error_);
        from_ += got;
        ended_ = got < wanted || from_ >= to_;
        // from_ has already moved past the block, so its first record is from_ minus got.
        return {from_ - got, got, buffers_[0].data()};
    }
    Slot slot;
    {
        std::unique_lock lock(mutex_);
        // Handing back the previous block lets the thread refill its buffer, so a caller must be
        // done with it before calling again.
        if (handedOut_ > 0)
            slots_[(handedOut_ - 1) % 2].ready = false;
        changed_.notify_all();
        Slot& wanted = slots_[handedOut_ % 2];
        changed_.wait(lock, [&] { return wanted.ready; });
        slot = wanted;
    }
    // Slot k and buffer k % 2 pair up as in readAll, so the pointer matches the slot just taken.
    const int index = handedOut_ % 2;
    ++handedOut_;
    ended_ = slot.last;
    error_ = slot.error;
    return {slot.first, slot.records, buffers_[index].data()};
}
