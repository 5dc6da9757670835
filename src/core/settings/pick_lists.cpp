#include "core/settings/pick_lists.h"

#include "core/storage/text_file.h"

namespace picklists {

QStringList read(const QString& path) { return textfile::readLines(path); }

void write(const QString& path, const QStringList& entries) { textfile::writeLines(path, entries); }

}  // namespace picklists
