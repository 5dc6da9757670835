/*
 * Installs its FixedClock through appclock::install when built and installs null when destroyed;
 * copying is deleted so no second object can uninstall the same clock. set moves the installed
 * time mid-test, and at parses ISO moments.
 */
#pragma once
// A fixed application clock for the length of a test.

#include "core/shared/clock.h"

#include <QDateTime>

class InstalledClock {
public:
    explicit InstalledClock(const QDateTime& moment) : clock_(moment) { appclock::install(&clock_); }
    ~InstalledClock() { appclock::install(nullptr); }
    InstalledClock(const InstalledClock&) = delete;
    InstalledClock& operator=(const InstalledClock&) = delete;

    void set(const QDateTime& moment) { clock_.set(moment); }

private:
    FixedClock clock_;
};

inline QDateTime at(const char* isoMoment) { return QDateTime::fromString(QString::fromLatin1(isoMoment), Qt::ISODate); }
