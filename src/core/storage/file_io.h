#pragma once
// Writes straight to the system, for record files and whole-file replacements: no byte waits in a
// buffer to reach the file later at some other position, and a failure comes with its cause in
// the program's own words.

#include <QString>

#include <cerrno>
#include <functional>
#include <optional>

namespace fileio {

// The cause of a failed system call, as the program words it ("нет места на диске").
QString reason(int error);

// Reads `size` bytes at `offset`: 0, or the error number (ENODATA when the file ends first).
int readAt(int fd, qint64 offset, char* data, qint64 size);
// Reads what arrives of `size` bytes at `offset`, up to the file's end or a failure: the bytes
// read, and in `error` 0, or the error number (ENODATA when the file ends first).
qint64 readSome(int fd, qint64 offset, char* data, qint64 size, int& error);

// The most a single write hands the system: larger writes cost the page cache far more system time
// on some kernels (4 MB chunks up to ten times as much as 512 KiB ones).
inline constexpr qint64 kWriteChunk = 512 << 10;

// Writes all `size` bytes at `offset` of the open file `fd` (`path` names it for the test seam),
// in chunks of at most kWriteChunk. Returns 0, or the error number of the failure; some of the
// bytes may have been written by then.
int writeAt(int fd, const QString& path, qint64 offset, const char* data, qint64 size);

// Copies `size` bytes from `from` at `fromOffset` to `to` at `toOffset` (`toPath` names it for the
// test seam): the system copies without bringing the bytes into the program where it can, else
// they go through a fixed buffer. A system copy that moves fewer bytes than asked is taken up
// where it stopped. 0, or the error number (ENODATA when `from` ends first).
int copyRange(int from, qint64 fromOffset, int to, const QString& toPath, qint64 toOffset, qint64 size);

// Sets the length of the open file: 0, or the error number.
int resize(int fd, const QString& path, qint64 size);

// Puts the open file's data on disk (`path` names it for the test seam): 0, or the error number.
int syncData(int fd, const QString& path);
// Renames `from` over `to` in one step: 0, or the error number.
int renameFile(const QString& from, const QString& to);
// Removes the file's name: 0, or the error number (ENOENT when there is none). Durable only once
// its folder is synced.
int removeFile(const QString& path);
// Whether a name is taken on disk: a file, a folder, or a link, dangling or not.
bool present(const QString& path);
// Puts the folder's names on disk, so that a rename or a new file in it is durable: 0, or the
// error number.
int syncFolder(const QString& folder);

// Test seam: a device that fails as a full disk does. When set, it is asked before each write and
// each resize; a fault lets `accepted` bytes of a write reach the file and fails with `error`.
enum class Op { Write, Resize };
struct Fault {
    qint64 accepted = 0;
    int error = ENOSPC;
};
using FaultHook = std::function<std::optional<Fault>(Op, const QString& path)>;
void setFaultHook(FaultHook hook);

// Test seam: a bad sector. When set, it is asked before each read of `size` bytes at `offset`,
// from whichever thread reads, with the file the handle has open; a fault lets `accepted` bytes
// arrive and fails with `error`.
using ReadFaultHook = std::function<std::optional<Fault>(const QString& path, qint64 offset, qint64 size)>;
void setReadFaultHook(ReadFaultHook hook);

// Test seam: the calls that make a replacement durable. When set, it is told of each sync of a
// file's data, each rename (with the name renamed to), each removal and each sync of a folder
// before the call is made; an error number it returns fails the call as the system would.
enum class Call { SyncData, Rename, SyncFolder, Remove };
using CallHook = std::function<int(Call, const QString& path)>;
void setCallHook(CallHook hook);

// Test seam: a file system that copies in parts (a network share, a user-space file system). When
// set, it is asked before each call of the system's copy with the bytes that call would ask for,
// and the call asks for no more than it answers (at least one byte). The system's copy stays on
// while it is set, even with a fault seam set (which otherwise turns it off).
using CopyHook = std::function<qint64(qint64 size)>;
void setCopyHook(CopyHook hook);

}  // namespace fileio
