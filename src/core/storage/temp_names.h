#pragma once
// The program's own temporary files: "<target>.~tmp-<12 base-36 digits>~" beside the file they
// will replace. The marker, the fixed length and the closing "~" make a form a person's file names
// do not take ("letter.~tmp-draft" is the user's), so the next start removes exactly what a kill
// left of ours, and a backup leaves out exactly that.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tempnames {

inline constexpr QLatin1String Marker{".~tmp-"};

// Which names of the form are ours: the exact form `beside` gives, or, in the backup folder, also
// that form with the archive library's temporary suffix (a dot and six base-36 digits) after it: a
// backup's archive is written under our name and the library writes it through a temporary file of
// its own beside that. Elsewhere such a name is a person's.
enum class Form { Exact, WithLibrarySuffix };

// A fresh temporary name beside `target` (not yet created).
QByteArray beside(const QByteArray& target);
// The whole name is of the form (a name ending in a line break is not).
bool isOurs(const QString& fileName, Form form = Form::Exact);
// The name `fileName` stands beside, when it is a temporary name of the form `beside` gives
// (without the library's suffix); empty otherwise.
QString targetOf(const QString& fileName);

// Where a restore of `dataFolder` makes its staging folder: beside the real folder a link stands
// for, so that every move is a rename on one disk; inside it when it is a mount point (beside it
// lies another file system).
QString stagingFolderFor(const QString& dataFolder);
// Whether `folder` is a restore's staging folder: a folder (not a link) of the temporary form of
// `dataFolder`'s name, beside the data folder, beside the folder it links to, or inside that folder.
bool isStagingFolder(const QString& folder, const QString& dataFolder);
// The program's temporary files lying directly in `folder` (files of the form; no folder).
QStringList temporaryFiles(const QString& folder, Form form = Form::Exact);
// The staging folders of `dataFolder` wherever a restore makes them (see isStagingFolder).
QStringList stagingFolders(const QString& dataFolder);

// Removes the program's temporary files lying directly in `folder` (files of the form; no folder),
// but for the paths in `spare` (what the start keeps for the user to see). How many.
int sweep(const QString& folder, const QStringList& spare = {}, Form form = Form::Exact);
// Removes the staging folders of `dataFolder` wherever a restore makes them (beside the folder a
// linked data folder points to too), but for those in `spare`; files there are not touched. How many.
int sweepStaging(const QString& dataFolder, const QStringList& spare = {});

}  // namespace tempnames
