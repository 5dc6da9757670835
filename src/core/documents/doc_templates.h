#pragma once
// The office's list of document templates, "REPORT\Shablon.dat": a name, the full path of the
// template's file and a comment per record, in list order. The list's export for the spreadsheet
// ("Temp\Shabl.txt") and the way a template is opened by its kind are decided here too.

#include "core/records/spisfil_shablon_recs.h"
#include "core/storage/record_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace doctemplates {

struct Template {
    QString name;
    QString path;
    QString comment;
};

// The list as stored.
std::vector<Template> load(const QByteArray& records);

// Stores a template: over the first record with the same path (whole paths compared), else
// appended. Returns the record's index. The caller has checked the path (storedpath::refusal).
int store(TypedFile<ShablonRec>& file, const Template& entry);

// Removes the first record with this path and rewrites the list atomically; false, and the file
// untouched, when no record has that path.
bool remove(TypedFile<ShablonRec>& file, const QString& path);

// The lines of "Temp\Shabl.txt" from the grid's rows, the heading row first: an empty line, then
// per row its number from 1, " ;", and each cell followed by " ;"; each line cut to 250 characters.
QStringList exportLines(const std::vector<QStringList>& rows);

// How a template opens: a report picture in the folder "report" (a name ending in "pic.rtf",
// any case) in the report printer with its data file and itself, anything else in the desktop's
// program for its kind.
struct Opening {
    bool reportPrinter = false;
    QStringList arguments;  // for the report printer, which runs in "report"
    QString file;           // for the desktop: the template's real path
};
Opening opening(const QString& path);

}  // namespace doctemplates
