#pragma once
// The program's own temporary files: "<target>.~tmp-<random>" beside the file they will replace.
// A program killed midway leaves them behind; the next start removes them, and a backup never
// takes them, because the name says whose they are.

#include <QByteArray>
#include <QString>

namespace tempnames {

inline constexpr QLatin1String Marker{".~tmp-"};

// A fresh temporary name beside `target` (not yet created).
QByteArray beside(const QByteArray& target);
bool isOurs(const QString& fileName);
// Removes the program's temporary files (and folders) lying directly in `folder`; how many.
int sweep(const QString& folder);

}  // namespace tempnames
