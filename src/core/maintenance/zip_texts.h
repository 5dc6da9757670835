#pragma once
// The archive library's errors in the program's words; the system's cause, when there is one,
// after them.

#include <QString>

#include <zip.h>

namespace backup {

QString zipReason(const zip_error_t* error);
// The last error of an open archive.
QString zipMessage(zip_t* za);
// The error code returned by a failed open.
QString zipOpenMessage(int code);

}  // namespace backup
