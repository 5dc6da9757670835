#include "core/settings/pick_list_merge.h"

#include "core/settings/pick_lists.h"

#include <QFileInfo>
#include <QSet>

namespace picklistmerge {

QStringList merge(const QStringList& loaded, const QStringList& current, const QStringList& onDisk)
{
    const QSet<QString> before(loaded.begin(), loaded.end());
    const QSet<QString> after(current.begin(), current.end());
    QStringList result;
    QSet<QString> taken;
    const auto take = [&](const QString& entry) {
        if (!taken.contains(entry)) {
            taken.insert(entry);
            result.append(entry);
        }
    };
    for (const QString& entry : onDisk)
        if (!(before.contains(entry) && !after.contains(entry)))
            take(entry);
    for (const QString& entry : current)
        if (!before.contains(entry))
            take(entry);
    return result;
}

bool save(const QString& path, const QStringList& loaded, const QStringList& current)
{
    if (current == loaded)
        return false;
    const QStringList onDisk = QFileInfo::exists(path) ? picklists::read(path) : QStringList();
    picklists::write(path, merge(loaded, current, onDisk));
    return true;
}

}  // namespace picklistmerge
