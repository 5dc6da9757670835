#pragma once
// What the program asks of the disk through the file layer, in order, with the name of the file
// each call goes to: a test sees that a save puts what it wrote on disk, and can make a call fail
// as a dying disk does.

#include "core/storage/file_io.h"

#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

class DiskCalls {
public:
    struct Call {
        fileio::Op op;
        QString file;  // the file name alone, "Anketi.dat"
        bool operator==(const Call&) const = default;
    };

    // `failing`: the calls that fail with a device error, nothing of them reaching the file.
    explicit DiskCalls(std::function<bool(const Call&)> failing = {})
    {
        fileio::setFaultHook([this, failing](fileio::Op op, const QString& path) -> std::optional<fileio::Fault> {
            const Call call{op, QFileInfo(path).fileName()};
            calls_.push_back(call);
            if (failing && failing(call))
                return fileio::Fault{0, EIO};
            return std::nullopt;
        });
    }
    ~DiskCalls() { fileio::setFaultHook({}); }
    DiskCalls(const DiskCalls&) = delete;
    DiskCalls& operator=(const DiskCalls&) = delete;

    void clear() { calls_.clear(); }
    // The calls to one file, in order.
    std::vector<fileio::Op> of(const QString& file) const
    {
        std::vector<fileio::Op> ops;
        for (const Call& c : calls_)
            if (c.file == file)
                ops.push_back(c.op);
        return ops;
    }
    // The file was written, and synced after its last write.
    bool syncedAfterWriting(const QString& file) const
    {
        const std::vector<fileio::Op> ops = of(file);
        bool written = false;
        bool synced = false;
        for (const fileio::Op op : ops) {
            if (op == fileio::Op::Write) {
                written = true;
                synced = false;
            } else if (op == fileio::Op::Sync) {
                synced = true;
            }
        }
        return written && synced;
    }

private:
    std::vector<Call> calls_;
};
