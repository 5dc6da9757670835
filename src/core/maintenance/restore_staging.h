#pragma once
// The staging folder of a restore and the keys of its intent record, shared by the restore and by
// its settling at the next start.

#include <QString>

namespace backup {

// The staging folder of a restore, beside the data folder under a temporary name of the
// program's: "part" receives the entries, renamed "new" once all are on disk; "old" keeps the
// replaced files. It goes when the restore ends, done or undone.
class Staging {
public:
    explicit Staging(const QString& dataFolder);
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    QString path(const QString& sub) const { return path_ + QLatin1Char('/') + sub; }

private:
    QString path_;
};

// One rename; false with errno set when it fails.
bool moveFile(const QString& from, const QString& to);

// Keys of a restore's intent record.
inline const QString kData = QStringLiteral("data");
inline const QString kEntry = QStringLiteral("entry");
inline const QString kTarget = QStringLiteral("target");

}  // namespace backup
