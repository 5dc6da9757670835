#pragma once
// Starts of the report printer. It runs in the program folder's "report", where it finds the
// data file, its template and its output document by their bare names; nothing waits for it.

#include <QString>

namespace UnitGlo {

// Starts `file` with the parameter text (split at blanks) in `folder` of the program folder.
// "reportf.exe" is our report printer. False when it did not start; the launcher has told the
// user why.
bool ZapuskProg(const QString& file, const QString& parameters, const QString& folder);

// The second run of a print of `kind`: a preview in the mode "Prosm", else straight to the printer.
bool PokazOtcheta(const QString& kind);

// Both runs of one print, the merge first. When the merge does not start the second run is not
// tried: it would fail the same way, and one message is enough.
void ZapustitOtchet(const QString& kind);

}  // namespace UnitGlo

namespace otchet {

// The report printer: the "reportf" program beside ours in `programDir`, else "reportf" from the PATH.
QString reportPrinterProgram(const QString& programDir);

}  // namespace otchet
