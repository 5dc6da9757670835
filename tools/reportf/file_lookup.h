#pragma once
// The registry names files without regard to letter case ("REPORT", "report"); so does the printer.

#include <QDir>
#include <QString>

namespace reportf {

// The path of the name in the folder: the existing file whose name matches without regard to
// letter case, else the name as given. "\" separates folders as "/" does.
QString locate(const QDir& folder, const QString& name);

}  // namespace reportf
