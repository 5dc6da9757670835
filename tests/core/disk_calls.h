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
    enum class What { Write, Resize, Sync, Rename, SyncFolder, Remove };
    struct Call {
        What what;
        QString file;  // the file name alone, "Anketi.dat"
    };

    // `failing`: the calls that fail with a device error, nothing of them reaching the disk.
    explicit DiskCalls(std::function<bool(const Call&)> failing = {}) : failing_(std::move(failing))
    {
        fileio::setFaultHook([this](fileio::Op op, const QString& path) -> std::optional<fileio::Fault> {
            if (seen(op == fileio::Op::Write ? What::Write : What::Resize, path))
                return fileio::Fault{0, EIO};
            return std::nullopt;
        });
        fileio::setCallHook([this](fileio::Call call, const QString& path) {
            const What what = call == fileio::Call::SyncData ? What::Sync
                              : call == fileio::Call::Rename ? What::Rename
                              : call == fileio::Call::Remove ? What::Remove
                                                             : What::SyncFolder;
            return seen(what, path) ? EIO : 0;
        });
    }
    ~DiskCalls()
    {
        fileio::setFaultHook({});
        fileio::setCallHook({});
    }
    DiskCalls(const DiskCalls&) = delete;
    DiskCalls& operator=(const DiskCalls&) = delete;

    // The calls to one file, in order.
    std::vector<What> of(const QString& file) const
    {
        std::vector<What> calls;
        for (const Call& c : calls_)
            if (c.file == file)
                calls.push_back(c.what);
        return calls;
    }
    // Every call, in order.
    const std::vector<Call>& all() const { return calls_; }
    // Every call `command` makes, in order, none of them failing.
    static std::vector<Call> madeBy(const std::function<void()>& command)
    {
        const DiskCalls disk;
        command();
        return disk.all();
    }
    // The file was written, and synced after its last write.
    bool syncedAfterWriting(const QString& file) const
    {
        bool written = false;
        bool synced = false;
        for (const What what : of(file)) {
            if (what == What::Write) {
                written = true;
                synced = false;
            } else if (what == What::Sync) {
                synced = true;
            }
        }
        return written && synced;
    }

private:
    // Records the call; whether it fails.
    bool seen(What what, const QString& path)
    {
        calls_.push_back({what, QFileInfo(path).fileName()});
        return failing_ && failing_(calls_.back());
    }

    std::function<bool(const Call&)> failing_;
    std::vector<Call> calls_;
};
