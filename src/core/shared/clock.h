#pragma once
// Where "now" comes from: the system clock in the program, a settable moment in tests.

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime moment = {}) : moment_(std::move(moment)) {}
    QDateTime now() const override { return moment_; }
    void set(const QDateTime& moment) { moment_ = moment; }
    void advanceSecs(qint64 secs) { moment_ = moment_.addSecs(secs); }

private:
    QDateTime moment_;
};

namespace appclock {
// The clock every routine asks; the system clock unless a test installs another.
Clock& current();
// Installs a clock (not owned); nullptr returns to the system clock.
void install(Clock* clock);
}  // namespace appclock
