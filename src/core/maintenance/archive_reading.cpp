/*
 * Opens an archive read-only with ZIP_CHECKCONS, so a damaged directory fails at once, and turns
 * library error codes into the program's errors. readEntry streams one entry through a fixed
 * buffer to a sink and advances the meter by each chunk.
 */
#include "core/maintenance/archive_reading.h"

#include "core/maintenance/zip_texts.h"
#include "core/storage/errors.h"

#include <QFile>

namespace backup {

Zip openForReading(const QString& path)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    // The library refuses an archive with two entries of one name when it opens it.
    if (!za && code == ZIP_ER_EXISTS)
        throw AppError(QStringLiteral("Архив \"%1\" восстанавливать не буду: в нём два файла с одним именем. Ничего не "
                                      "изменено.")
                           .arg(path));
    if (!za)
        throw IoError(path, QStringLiteral("чтение архива"), zipOpenMessage(code));
    return Zip(za);
}

void readEntry(zip_t* za, zip_uint64_t index, const QString& archive, const QString& name, Meter& meter,
               const EntrySink& sink)
{
    const ZipFile f(zip_fopen_index(za, index, 0));
    if (!f)
        throw IoError(archive, QStringLiteral("чтение архива"), name + QStringLiteral(": ") + zipMessage(za));
    // Reads 64 KiB at a time. zip_fread gives 0 at the entry's end and a negative count on
    // failure, including a bad check sum once the end is reached.
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), buffer, sizeof buffer);
        if (n < 0)
            throw IoError(archive, QStringLiteral("чтение архива"),
                          name + QStringLiteral(": ") + zipReason(zip_file_get_error(f.get())));
        if (n == 0)
            break;
        sink(buffer, n);
        meter.advance(n);
    }
}

}  // namespace backup
