#pragma once
// An archive open for reading, and one entry read to its end with its check sum tested.

#include "core/maintenance/progress_meter.h"

#include <QString>

#include <zip.h>

#include <functional>
#include <memory>

namespace backup {

struct ZipCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;
using ZipFile = std::unique_ptr<zip_file_t, ZipCloser>;

// IoError in the program's words when the archive cannot be opened or its directory is damaged;
// AppError when it holds two entries of one name.
Zip openForReading(const QString& path);

// Reads an entry to its end, so that its check sum is tested; `sink` gets the bytes.
using EntrySink = std::function<void(const char* bytes, zip_int64_t size)>;
void readEntry(zip_t* za, zip_uint64_t index, const QString& archive, const QString& name, Meter& meter,
               const EntrySink& sink);

}  // namespace backup
