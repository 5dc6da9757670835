#pragma once
// Fills an RTF template with a report's data.
// A placeholder is the plain text "<<Key>>" (key as in the data file, case-sensitive); it becomes the
// key's value as RTF text, or nothing when the data has no such key (the optional keys of a card).
// A list repeats the part marked by "<<#ROW>>" ... "<<#END>>" once per record, in data order; inside
// it a key is looked up in the record first, then in the header lines. When the start marker stands
// in a table row, the part grows to whole rows: from that row's \trowd to the \row of the row that
// holds the end marker, so the markers can sit in cells and survive editing in a word processor.

#include "reportf/report_data.h"

#include <QByteArray>

namespace reportf {

// Throws AppError, saying what is wrong in words that follow the template's name, for an empty
// template, one that is not RTF or whose groups do not close, markers that do not pair up (an end
// without a start, a start inside a repeated part, a start without its end) and a repeated part
// that breaks RTF groups or an unfinished table row.
QByteArray mergeTemplate(const QByteArray& rtf, const ReportData& data);

}  // namespace reportf
