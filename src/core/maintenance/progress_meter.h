#pragma once
// The progress of an archive being written or read, as the meters of the exit panel show it.

#include <QtGlobal>

#include <functional>

namespace backup {

// Progress of one archive: the share done of the current file and of the whole, each 0..1.
using Progress = std::function<void(double item, double whole)>;

// Reports progress at most once a thousandth of the whole, and at each file's start and end.
class Meter {
public:
    Meter(const Progress& progress, qint64 total);
    void startItem(qint64 size);
    void advance(qint64 bytes);
    void endItem();

private:
    void report(bool always);

    Progress progress_;
    qint64 total_;
    qint64 before_ = 0;
    qint64 size_ = 0;
    qint64 done_ = 0;
    qint64 lastWhole_ = -1;
};

}  // namespace backup
