// Whether an intent record stands, asked before every write of a record file. Listing the program
// folder each time costs as much as the folder holds; a watch on the folder says instead when a
// name of the record's spelling comes or goes, and only then is it listed again.
#include "core/storage/intent.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent_format.h"
#include "core/storage/program_folder.h"

#include <QFile>

#include <cerrno>
#include <mutex>

#include <dirent.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace intent {
namespace {

bool isRecordName(const char* name)
{
    return QFile::decodeName(name).compare(format::Name, Qt::CaseInsensitive) == 0;
}

// Whether a name of the record's spelling lies in the folder, in any letter case, whatever it is.
bool listed(const QString& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return fileio::present(path());
    bool found = false;
    errno = 0;
    while (const dirent* entry = ::readdir(dir))
        if (isRecordName(entry->d_name)) {
            found = true;
            break;
        }
    // A listing cut short by the disk says nothing of the names it did not reach.
    const int error = found ? 0 : errno;
    ::closedir(dir);
    if (error != 0)
        throw IoError(folder, QStringLiteral("чтение папки"), fileio::reason(error));
    return found;
}

// The answer of the last listing, kept while the watch reports no change to a name of the record.
// The watch is set before the listing, so a name made after it is always queued by the time a
// later check drains the queue: the kernel queues the event before the call that made it returns.
class Watch {
public:
    ~Watch() { reset(); }

    bool stands()
    {
        const QString& folder = programfolder::root();
        // A child of a fork shares the parent's queue: it watches on its own, never draining that one.
        if (folder != folder_ || ::getpid() != owner_)
            watch(folder);
        if (!drained())
            known_ = false;
        if (!known_) {
            lies_ = listed(folder);
            known_ = fd_ >= 0;
        }
        return lies_;
    }

private:
    void watch(const QString& folder)
    {
        reset();
        folder_ = folder;
        owner_ = ::getpid();
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0)
            return;
        const uint32_t changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF
            | IN_ONLYDIR;
        if (::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), changes) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    void reset()
    {
        if (fd_ >= 0 && owner_ == ::getpid())
            ::close(fd_);
        fd_ = -1;
        known_ = false;
    }

    // Reads every queued event: false when one may concern the record (a name of its spelling, a
    // lost event, the folder itself gone or moved), or when there is no watch.
    bool drained()
    {
        if (fd_ < 0)
            return false;
        bool unchanged = true;
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno != EAGAIN)
                unchanged = false;
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                    || (event->len > 0 && isRecordName(event->name)))
                    unchanged = false;
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                    folder_.clear();  // watched anew at the next check
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return unchanged;
    }

    QString folder_;
    pid_t owner_ = 0;
    int fd_ = -1;
    bool known_ = false;
    bool lies_ = false;
};

}  // namespace

bool stands()
{
    static std::mutex guard;
    static Watch watch;
    const std::lock_guard lock(guard);
    return watch.stands();
}

}  // namespace intent
