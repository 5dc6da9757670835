/*
 * Merges a pick list three ways and writes it back. merge keeps this window's entries except those
 * removed elsewhere, then appends the entries added elsewhere. writeMerged re-reads the file,
 * merges against it and writes the result through picklists.
 */
#include "core/settings/pick_list_merge.h"

#include "core/settings/pick_lists.h"

#include <QFileInfo>
#include <QSet>

namespace picklistmerge {

QStringList merge(const QStringList& base, const QStringList& mine, const QStringList& theirs)
{
    const QSet<QString> inBase(base.begin(), base.end());
    const QSet<QString> inTheirs(theirs.begin(), theirs.end());
    QSet<QString> taken;
    QStringList result;
    for (const QString& entry : mine) {
        // An entry of base that theirs lacks was removed by another writer; e.g. base {A,B}, mine
        // {A,B,C}, theirs {A} gives A, C.
        const bool removedElsewhere = inBase.contains(entry) && !inTheirs.contains(entry);
        if (removedElsewhere || taken.contains(entry))
            continue;
        taken.insert(entry);
        result.append(entry);
    }
    for (const QString& entry : theirs) {
        // Entries of base are either kept from mine already or were removed here, so only entries
        // new in theirs are appended, each once.
        if (inBase.contains(entry) || taken.contains(entry))
            continue;
        taken.insert(entry);
        result.append(entry);
    }
    return result;
}

QStringList writeMerged(const QString& path, const QStringList& base, const QStringList& mine)
{
    const QStringList theirs = QFileInfo::exists(path) ? picklists::read(path) : QStringList();
    const QStringList merged = merge(base, mine, theirs);
    picklists::write(path, merged);
    return merged;
}

}  // namespace picklistmerge
