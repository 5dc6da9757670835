/*
 * Hashes content with BLAKE2b-256 and CRC-32 side by side, and sums a whole file on disk by
 * reading it in 1 MiB blocks from offset 0 until the file layer reports its end.
 */
#include "core/maintenance/content_sum.h"

#include "core/storage/errors.h"
#include "core/storage/file_io.h"

#include <QFile>

#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace backup {

void ContentSum::add(const char* bytes, qint64 size)
{
    hash_.addData(QByteArrayView(bytes, size));
    // crc32_z carries on from the previous value, so blocks fed in order give the CRC of all of
    // them.
    crc_ = quint32(::crc32_z(crc_, reinterpret_cast<const Bytef*>(bytes), z_size_t(size)));
}

QString ContentSum::text() const
{
    return QString::fromLatin1(hash_.result().toHex());
}

QString contentSumOf(const QString& path)
{
    const QString operation = QStringLiteral("чтение");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw IoError(path, operation, fileio::reason(errno));
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    ContentSum sum;
    std::vector<char> block(1 << 20);
    for (qint64 offset = 0;;) {
        int error = 0;
        const qint64 n = fileio::readSome(fd, offset, block.data(), qint64(block.size()), error);
        // The bytes of a read that also reports the end are counted before the loop stops.
        sum.add(block.data(), n);
        offset += n;
        if (error == ENODATA)  // the file's end
            break;
        if (error != 0)
            throw IoError(path, operation, fileio::reason(error));
    }
    return sum.text();
}

}  // namespace backup
