#pragma once
// The files a record that stands owns (core/storage/intent.h): nothing but the start settling it,
// and its own command while that runs, writes them.

#include <QString>
#include <QStringList>

namespace intent {

// While one lives, the start is settling the record left on disk: the command it finishes may
// replace that record and write the files it names.
class Settling {
public:
    Settling();
    ~Settling();
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;
};

// Whether `file` belongs to the record that stands: written by nothing but the start settling it
// (and by its own command while that runs). An import or a move names the files it appends to,
// the file it replaces and those it has yet to change, as its record lists them; a cut-off the
// card files and archives of both registers, whatever its phase (its passes rewrite the one and
// then the other); a restore, and a record that cannot be read or names a command the program
// does not know, every record file of the data folder (a restore may replace any of them).
bool owned(const QString& file);
// AppError when one of `files` is owned: it names the unfinished command, what stops it, and the
// file. Every command that writes record files calls it with all of them before it writes
// anything, so that it is refused whole; record files refuse an owned write as a last resort.
void refuseWriting(const QStringList& files);

// AppError with that message while a record stands (but while the start is settling it): called
// by every command that writes a record before it touches anything (a restore before it makes its
// staging folder).
void refuseWhileUnfinished();

// Said at every start while a record stands: which files nothing writes until it is settled, and
// how it will be.
QString waitingFiles();

}  // namespace intent
