#pragma once
// The proof of an extracted entry: a checksum of its whole content, taken as the bytes pass from
// the archive to the disk (with the archive's own CRC-32 of the same bytes), and taken again from
// the file read whole before it is moved into the data folder. A print of its ends alone misses a
// byte changed in the middle of a long file.

#include <QCryptographicHash>
#include <QString>

namespace backup {

class ContentSum {
public:
    ContentSum() : hash_(QCryptographicHash::Blake2b_256) {}
    void add(const char* bytes, qint64 size);
    // The checksum as the restore's record keeps it.
    QString text() const;
    // The archive's check of the same bytes, as its directory states it for the entry.
    quint32 crc32() const { return crc_; }

private:
    QCryptographicHash hash_;
    quint32 crc_ = 0;
};

// The checksum of the whole file at `path`, read through the file layer: IoError when a read fails
// (a bad sector is a read error of that file, never another content).
QString contentSumOf(const QString& path);

}  // namespace backup
