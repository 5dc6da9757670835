/*
 * Turns a restore's entries into disk steps that can be taken again after a kill, and into the
 * intent record that lets a later start take them again. RestoreMoves keeps the staging folder,
 * the data folder and one Item per entry. record and fromRecord carry the items through parallel
 * lists of that record, and fromRecord refuses any record whose lists or names do not agree. state
 * reads what lies in "new", "old" and the data folder for one entry, and moveIn, putBack and found
 * act on that reading rather than on remembered progress. takePrints must run once every entry is
 * extracted.
 */
#include "core/maintenance/restore_moves.h"

#include "core/maintenance/archive_checks.h"
#include "core/maintenance/archive_faults.h"
#include "core/maintenance/content_sum.h"
#include "core/maintenance/restore_staging.h"
#include "core/storage/crash_point.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/temp_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace backup {
namespace {

// Keys of a restore's intent record.
const QString kEntry = QStringLiteral("entry");
const QString kTarget = QStringLiteral("target");
const QString kReplaces = QStringLiteral("replaces");
const QString kPrint = QStringLiteral("print");
const QString kSum = QStringLiteral("sum");

using fileio::present;

// Two names of one file.
bool sameFile(const QString& a, const QString& b)
{
    // lstat, not stat: a symbolic link is compared as itself, not as the file it points at, and a
    // path that cannot be read on either side gives false.
    struct stat sa;
    struct stat sb;
    return ::lstat(QFile::encodeName(a).constData(), &sa) == 0 && ::lstat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool moveFile(const QString& from, const QString& to)
{
    // renameFile returns an error number, 0 on success; it is stored in errno so callers such as
    // putBackAll can read the reason as they would after a failed system call.
    errno = fileio::renameFile(from, to);
    return errno == 0;
}

}  // namespace

RestoreMoves::RestoreMoves(const QString& staging, const QString& dataFolder, std::vector<Item> items)
    : staging_(staging), data_(dataFolder), items_(std::move(items))
{
}

intent::Record RestoreMoves::record(const QString& phase) const
{
    intent::Record record;
    record.command = QStringLiteral("restore");
    record.phase = phase;
    // The folder of the entries, inside the staging folder: it stands until the restore has ended.
    record.pending = staging_ + QStringLiteral("/new");
    // The lists under each key are parallel: index i of every list belongs to item i, which is why
    // print and sum are appended together or not at all.
    for (const Item& item : items_) {
        record.values[kEntry].append(item.entry);
        record.values[kTarget].append(item.target);
        // Stored as "1" or "0"; fromRecord refuses any other text.
        record.values[kReplaces].append(item.replaces ? QStringLiteral("1") : QStringLiteral("0"));
        // Items without a print, as in the extract phase, add nothing, so that phase's print and
        // sum lists stay empty, which is what fromRecord requires of it.
        if (!item.print.isEmpty()) {
            record.values[kPrint].append(item.print);
            record.values[kSum].append(item.sum);
        }
    }
    return record;
}

intent::Record RestoreMoves::notPutBack(const QStringList& notBack) const
{
    intent::Record going = record(PhaseBack);
    // The failures ride alongside the normal back-phase values, so fromRecord still accepts this
    // record.
    going.values[NotPutBack] = notBack;
    return going;
}

std::optional<RestoreMoves> RestoreMoves::fromRecord(const intent::Record& record, const QString& dataFolder)
{
    const QStringList entries = record.values.value(kEntry);
    const QStringList targets = record.values.value(kTarget);
    const QStringList replaces = record.values.value(kReplaces);
    // Every phase after the extraction proves each entry, by its print and by its whole content (a
    // record of an earlier build without the latter proves too little to be followed).
    const QStringList prints = record.values.value(kPrint);
    const QStringList sums = record.values.value(kSum);
    const QFileInfo pending(QDir::cleanPath(record.pending));
    // pending must be "<staging>/new" for a staging folder isStagingFolder accepts for this data
    // folder. The entry, target and replaces lists must be non-empty and of one length, prints
    // absent in the extract phase and one per entry otherwise, each with a non-empty sum. Example:
    // a forward record with three entries but two prints is refused.
    if (pending.fileName() != QLatin1String("new") || !tempnames::isStagingFolder(pending.absolutePath(), dataFolder)
        || entries.isEmpty() || entries.size() != targets.size() || entries.size() != replaces.size()
        || prints.size() != (record.phase == PhaseExtract ? 0 : entries.size()) || sums.size() != prints.size()
        || sums.contains(QString()))
        return std::nullopt;
    std::vector<Item> items;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Each entry and target must be a name nameRefusal accepts, and sameName must accept the
        // pair.
        if (!nameRefusal(entries[i]).isEmpty() || !nameRefusal(targets[i]).isEmpty()
            || !sameName(entries[i], targets[i])
            || (replaces[i] != QLatin1String("0") && replaces[i] != QLatin1String("1")))
            return std::nullopt;
        // prints.value(i) gives an empty string past the end, which is how extract-phase items get
        // no print and no sum.
        items.push_back({entries[i], targets[i], replaces[i] == QLatin1String("1"), prints.value(i), sums.value(i)});
    }
    // The staging folder is the parent of the record's "new" folder.
    return RestoreMoves(pending.absolutePath(), dataFolder, std::move(items));
}

QString RestoreMoves::fresh(std::size_t i) const
{
    return staging_ + QStringLiteral("/new/") + items_[i].entry;
}

void RestoreMoves::takePrints(const QStringList& sums)
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // An empty fingerprint marks a file that could not be read; it becomes IoError, so no item
        // goes on without a print.
        items_[i].print = intent::fingerprint(fresh(i));
        if (items_[i].print.isEmpty())
            throw IoError(fresh(i), QStringLiteral("чтение"), QStringLiteral("файл не удалось прочитать"));
        // A sums list shorter than the items leaves the last items with an empty sum, which intact
        // then treats as not intact.
        items_[i].sum = sums.value(qsizetype(i));
    }
}

bool RestoreMoves::proves(std::size_t i, const QString& path) const
{
    // An item without a print proves nothing: before the prints are taken, no file counts as the
    // one extracted.
    return !items_[i].print.isEmpty() && intent::fingerprint(path) == items_[i].print;
}

bool RestoreMoves::intact(std::size_t i) const
{
    // A symbolic link in "new" is never accepted, whatever it points at; the checksum reads the
    // file whole, which is where IoError can come from.
    return !items_[i].sum.isEmpty() && QFileInfo(fresh(i)).isFile() && !QFileInfo(fresh(i)).isSymLink()
        && contentSumOf(fresh(i)) == items_[i].sum;
}

RestoreMoves::State RestoreMoves::state(std::size_t i) const
{
    const Item& item = items_[i];
    const QString saved = staging_ + QStringLiteral("/old/") + item.entry;
    const QString target = data_ + QLatin1Char('/') + item.target;
    const bool isTarget = present(target);
    // A file still in "new" means the entry has not been moved. For an added entry, a file at the
    // target is one the restore did not put there. For a replacing entry, the old file must be at
    // the target (alone or sharing its inode with "old"), or moved aside into "old" with the
    // target empty.
    if (present(fresh(i))) {
        if (!item.replaces)
            return isTarget ? State::InDoubt : State::Out;
        // The old file in its place (perhaps with its second name already), or moved aside.
        if (isTarget)
            return !present(saved) || sameFile(target, saved) ? State::Out : State::InDoubt;
        return present(saved) ? State::Out : State::InDoubt;
    }
    // In only as extracted: a file cut or changed since is no file of the archive.
    if (!isTarget || !proves(i, target))
        return State::InDoubt;
    // Gone from "new": an added entry is in once the target carries its print.
    if (!item.replaces)
        return State::In;
    // A replacing entry is in only when "old" holds a different inode from the target, the old
    // file kept there; a missing "old", or one that is the target itself, leaves the move
    // unexplained.
    return present(saved) && !sameFile(target, saved) ? State::In : State::InDoubt;
}

QStringList RestoreMoves::targets(const std::function<bool(std::size_t)>& taken) const
{
    QStringList files;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (taken(i))
            files << items_[i].target;
    return files;
}

QStringList RestoreMoves::notAll(State wanted) const
{
    // Used after a full pass to confirm that every entry went in, or that every one came back out.
    return targets([this, wanted](std::size_t i) { return state(i) != wanted; });
}

QStringList RestoreMoves::inDoubt(Way way) const
{
    return targets([this, way](std::size_t i) {
        const State s = state(i);
        // Going in also rejects an entry still out whose file in "new" no longer matches its
        // checksum; going back, such a file stays in staging, so it is not read.
        return s == State::InDoubt || (way == Way::In && s == State::Out && !intact(i));
    });
}

bool RestoreMoves::moveIn(std::size_t i) const
{
    const Item& item = items_[i];
    const QString saved = staging_ + QStringLiteral("/old/") + item.entry;
    const QString target = data_ + QLatin1Char('/') + item.target;
    // Already gone from "new": when taken again after a kill, the entry counts as moved.
    if (!present(fresh(i)))
        return true;
    // The old file keeps a second name (a hard link, or moved aside where the disk has no links),
    // on disk before it is replaced.
    bool movedAside = false;
    // Only while "old" holds nothing yet, so a repeat never overwrites the kept file. link leaves
    // the target in place; where it fails, the target is renamed aside instead.
    if (item.replaces && !present(saved) && present(target)) {
        if (::link(QFile::encodeName(target).constData(), QFile::encodeName(saved).constData()) != 0) {
            if (!moveFile(target, saved))
                return false;
            movedAside = true;
        }
        // "old" is synced before the replacing rename, so the kept name is on disk before the
        // target changes.
        fileio::syncFolder(staging_ + QStringLiteral("/old"));
    }
    // An injected fault for this step and entry fails with EIO, taking the same path as a failed
    // rename.
    if (injectedFault(Step::ReplaceFile, item.entry))
        errno = EIO;
    else if (moveFile(fresh(i), target))
        return true;
    // errno is saved because renaming the old file back can overwrite it; the caller reports the
    // first failure.
    const int error = errno;
    // Only a file renamed aside is returned; after a hard link the target was never touched.
    if (movedAside)
        moveFile(saved, target);
    errno = error;
    return false;
}

bool RestoreMoves::putBack(std::size_t i) const
{
    const Item& item = items_[i];
    const QString saved = staging_ + QStringLiteral("/old/") + item.entry;
    const QString target = data_ + QLatin1Char('/') + item.target;
    if (injectedFault(Step::PutBack, item.entry)) {
        errno = EIO;
        return false;
    }
    // An entry that is in goes back to "new" first. Then a replacing entry whose target is now
    // empty gets the file in "old" renamed back; where the target still holds the old file,
    // nothing moves and its second name stays in "old".
    if (state(i) == State::In && !moveFile(target, fresh(i)))
        return false;
    // Not in: only a file moved aside goes back.
    return !(item.replaces && !present(target) && present(saved)) || moveFile(saved, target);
}

QStringList RestoreMoves::putBackAll() const
{
    QStringList failed;
    // Last first, the reverse of the forward order; a failure is noted with its target and reason,
    // and the loop goes on with the rest.
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (!putBack(i))
            failed << QStringLiteral("\"%1\": %2").arg(items_[i].target, fileio::reason(errno));
        // A kill point after each entry, whether or not it came back.
        crashpoint::reach(EntryPutBack);
    }
    return failed;
}

void RestoreMoves::syncData() const
{
    fileio::syncFolder(data_);
}

QString RestoreMoves::found(std::size_t i) const
{
    const Item& item = items_[i];
    const QString saved = staging_ + QStringLiteral("/old/") + item.entry;
    const QString target = data_ + QLatin1Char('/') + item.target;
    const bool isTarget = present(target);
    const bool isNew = present(fresh(i));
    // Prints are taken once every entry is extracted: before, nothing is known of the content.
    const bool printed = !item.print.isEmpty();
    QStringList facts;
    bool extracted = true;
    bool unreadable = false;
    // Only a "new" file with prints taken can be compared; a read error there is reported as such,
    // not thrown out of the message.
    if (isNew && printed) {
        try {
            extracted = intact(i);
        } catch (const IoError&) {
            unreadable = true;
        }
    }
    // The facts run in the order "new", data folder, "old", joined after the target's name.
    if (!isNew)
        facts << QStringLiteral("файла из архива нет в \"new\"");
    else if (unreadable)
        facts << QStringLiteral("файл в \"new\" не удалось прочитать");
    else if (!extracted)
        facts << QStringLiteral("файл в \"new\" не тот, что был извлечён из архива");
    else
        facts << QStringLiteral("файл из архива в \"new\"");
    if (!isTarget)
        facts << QStringLiteral("в папке данных файла этого имени нет");
    else if (!isNew && printed && proves(i, target))
        facts << QStringLiteral("в папке данных - файл из архива");
    else if (!isNew && printed)
        facts << QStringLiteral("в папке данных файл этого имени есть, но не тот, что был извлечён из архива");
    else if (!item.replaces)
        facts << QStringLiteral("в папке данных есть файл этого имени, которого не было, когда восстановление "
                                "начиналось");
    else if (!present(saved))
        facts << QStringLiteral("в папке данных - прежний файл");
    else
        facts << QStringLiteral("в папке данных файл этого имени есть");
    // "old" concerns only replacing entries; an added entry had no old file.
    if (item.replaces) {
        if (!present(saved))
            facts << (isNew && isTarget ? QStringLiteral("в \"old\" его нет") : QStringLiteral("прежнего файла нет в \"old\""));
        else if (isTarget && sameFile(target, saved))
            facts << QStringLiteral("в \"old\" - тот же файл, что в папке данных");
        else if (!isTarget || !isNew)
            facts << QStringLiteral("прежний файл в \"old\"");
        // The restore keeps the old file under a second name (a hard link) before the entry
        // replaces it: a copy of it there is what a copy of the folder without links makes.
        else if (intent::fingerprint(target) == intent::fingerprint(saved))
            facts << QStringLiteral("в \"old\" - копия файла папки данных, а не тот же файл под вторым именем, каким "
                                    "его оставляет восстановление (так бывает, если папку скопировали без жёстких "
                                    "ссылок, например \"cp -r\")");
        else
            facts << QStringLiteral("в \"old\" - другой файл, а восстановление оставляет там тот же файл, что в папке "
                                    "данных, под вторым именем");
    }
    return QStringLiteral("\"%1\": %2").arg(item.target, facts.join(QStringLiteral(", ")));
}

QString keptInDoubt(const RestoreMoves& moves, const QStringList& doubt)
{
    QStringList found;
    for (std::size_t i = 0; i < moves.size(); ++i)
        if (doubt.contains(moves.item(i).target))
            found << moves.found(i);
    // found is gathered before this, since it reads paths inside the staging folder that setAside
    // then moves away.
    const QString kept = Staging::setAside(moves.staging(), moves.staging(), moves.dataFolder(), KeptInDoubt);
    QStringList files;
    for (const QString& file : doubt)
        files << QStringLiteral("\"%1\"").arg(file);
    const QString said = QStringLiteral("файлы папки данных или извлечённые из архива не в том состоянии, в каком их "
                                        "оставляет восстановление: под сомнением %1. Найдено: %2. Больше ничего не "
                                        "тронуто: прежние файлы лежат в папке \"%3\", файлы из архива - в папке \"%4\".")
                             .arg(files.join(QStringLiteral(", ")), found.join(QStringLiteral("; ")),
                                  QDir::toNativeSeparators(kept + QStringLiteral("/old")),
                                  QDir::toNativeSeparators(kept + QStringLiteral("/new")));
    return said + recordSetAside();
}

QString recordSetAside()
{
    const QString aside = intent::setAside();
    // An empty path means the record could not be moved and stays where it was.
    if (!aside.isEmpty())
        return QStringLiteral(" Журнал восстановления отложен в \"%1\".").arg(QDir::toNativeSeparators(aside));
    const QString why = QStringLiteral("журнал восстановления \"%1\" не удалось убрать в сторону")
                            .arg(QDir::toNativeSeparators(intent::path()));
    intent::stoppedBy(why);
    return QStringLiteral(" Но %1; удалите его, прежде чем работать дальше.").arg(why);
}

}  // namespace backup
