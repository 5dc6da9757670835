#pragma once
// The prints of the workbooks the program writes for the desktop's spreadsheet program: each
// workbook's length and checksum as written, kept in a side record in the workbook's folder,
// "KnigaPrints.txt", one line a workbook: "<file name>;<length>;<SHA-256 in hex>". The person may
// save their edits into a workbook opened from there, so the start removes only a workbook that
// still matches its print; one without a print, or changed since, stays.

#include <QString>

namespace workbookprints {

inline const QString RecordName = QStringLiteral("KnigaPrints.txt");

// The name of the n-th workbook of the folder, "Kniga<n>.xlsx": the only names a print may name,
// so that a record however made removes nothing but the program's own workbooks.
QString workbookName(int n);

// Records the print of the workbook at `path`, just written, in the side record of its folder,
// in place of an earlier print under the same name. IoError when the workbook cannot be read or
// the record not written; the record is then as it was.
void record(const QString& path);

// Removes the workbooks in `folder` that still match their prints, then drops from the record the
// prints of workbooks no longer there. Never throws: a workbook or a record it cannot read stays,
// and a record it cannot rewrite keeps its lines (a print of a workbook gone matches nothing).
// How many workbooks were removed.
int sweep(const QString& folder);

}  // namespace workbookprints
