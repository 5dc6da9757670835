#pragma once
// The blocks of a scan over a record file, each read by a thread of its own while the scan works
// on the one before: a scan of a large file then costs about the longer of reading and working,
// not their sum. Memory: two blocks.

#include <QByteArray>

#include <condition_variable>
#include <mutex>
#include <thread>

class ReadAhead {
public:
    struct Block {
        int first = 0;
        int records = 0;  // 0 at the end
        char* bytes = nullptr;  // the scan's to change until the next block
    };

    // Records from..to-1 of the file open as `fd`, `blockRecords` a block. A range of one block
    // is read where it is asked for, with no thread.
    ReadAhead(int fd, int recordSize, int from, int to, int blockRecords);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next block in file order, valid until the next call. A block shorter than asked (the
    // file shorter than when the scan began, a failed read) is the last.
    Block next();
    // Once the last block is handed out: 0 when the whole range was read, else the error number
    // of the read that stopped it (ENODATA when the file ended first).
    int error() const { return error_; }

    // Reads up to `records` records from `first` of the file open as `fd` into `into`; the whole
    // records that arrived (fewer at the file's end or on an error, whose number goes to `error`).
    static int read(int fd, int recordSize, int first, int records, QByteArray& into, int* error = nullptr);

private:
    struct Slot {
        int first = 0;
        int records = 0;
        bool last = false;
        bool ready = false;
        int error = 0;
    };
    void readAll();

    int fd_;
    bool ownFd_ = false;
    int recordSize_;
    int from_;
    int to_;
    int blockRecords_;
    QByteArray buffers_[2];
    Slot slots_[2];
    int handedOut_ = 0;
    bool ended_ = false;
    int error_ = 0;
    bool stop_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread reader_;
};
