/*
 * Turns byte counts into the two shares a Progress callback takes, calling it only when the whole
 * moves to another thousandth, or at an item's start and end.
 */
#include "core/maintenance/progress_meter.h"

#include <algorithm>

namespace backup {

// A total of zero or less is taken as 1, so report never divides by zero.
Meter::Meter(const Progress& progress, qint64 total) : progress_(progress), total_(std::max<qint64>(total, 1)) {}

void Meter::startItem(qint64 size)
{
    size_ = size;
    done_ = 0;
    report(true);
}

void Meter::advance(qint64 bytes)
{
    done_ += bytes;
    report(done_ >= size_);
}

void Meter::endItem()
{
    before_ += size_;
    size_ = done_ = 0;
}

void Meter::report(bool always)
{
    if (!progress_)
        return;
    const qint64 whole = (before_ + done_) * 1000 / total_;
    if (!always && whole == lastWhole_)
        return;
    lastWhole_ = whole;
    progress_(size_ > 0 ? double(done_) / double(size_) : 1.0, double(before_ + done_) / double(total_));
}

}  // namespace backup
