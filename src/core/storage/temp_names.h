#pragma once
// The program's own temporary files: "<target>.~tmp-<random>" beside the file they will replace,
// the random part a number in base 36. A program killed midway leaves them behind; the next start
// removes them, and a backup never takes them, because the name says whose they are.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tempnames {

inline constexpr QLatin1String Marker{".~tmp-"};

// A fresh temporary name beside `target` (not yet created).
QByteArray beside(const QByteArray& target);
// Exactly the form `beside` gives, or that form with the archive library's own temporary suffix
// (a dot and six base-36 digits) after it: a backup's archive is written under our name and the
// library writes it through a temporary file of its own beside that.
bool isOurs(const QString& fileName);
// The name `fileName` stands beside, when it is a temporary name of the form `beside` gives
// (without the library's suffix); empty otherwise.
QString targetOf(const QString& fileName);
// Whether `folder` is a restore's staging folder: a folder (not a link) named as a temporary
// name beside `dataFolder`, in the same parent folder; or, when the data folder is a link, beside
// the folder it links to.
bool isStagingFolder(const QString& folder, const QString& dataFolder);
// Removes the program's temporary files (and folders) lying directly in `folder`, but for those
// whose absolute clean paths `spared` lists; how many.
int sweep(const QString& folder, const QStringList& spared = {});

}  // namespace tempnames
