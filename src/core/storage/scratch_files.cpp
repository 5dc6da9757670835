/*
 * Tells whether a path names one of four working files, matched by name in any letter case, lying
 * in the program folder's Temp folder. Both folders are compared by canonical path, so links and
 * dots resolve alike.
 */
#include "core/storage/scratch_files.h"

#include "core/storage/program_folder.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace scratchfiles {

bool madeAnewAtStart(const QString& path)
{
    static const std::array names = {QStringLiteral("RabAnket.dat"), QStringLiteral("RabIsh.dat"),
                                     QStringLiteral("RabFirm.dat"), QStringLiteral("RabSotr.dat")};
    const QFileInfo file(path);
    const bool named = std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
        return file.fileName().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!named)
        return false;
    // A folder that does not exist has an empty canonical path, so it never matches.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && folder == QFileInfo(programfolder::resolve(QStringLiteral("Temp"))).canonicalFilePath();
}

}  // namespace scratchfiles
