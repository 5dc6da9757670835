#include "core/shared/unitglo_keys.h"

#include "core/shared/clock.h"
#include "core/text/date_text.h"
#include "core/text/date_value.h"
#include "core/shared/unitglo_dates.h"

#include <QSet>

#include <cmath>

namespace UnitGlo {
namespace {

constexpr std::int64_t kUnitsPerDay = 100000;
constexpr std::int64_t kModulus = 1000000000;
constexpr std::int64_t kMsPerUnit = 86400000 / kUnitsPerDay;  // 864

// Keys handed out in this run.
QSet<std::int32_t>& issued()
{
    static QSet<std::int32_t> keys;
    return keys;
}

}  // namespace

std::int32_t NovyKlu4()
{
    // One reading of the clock: date and time of day can never come from two different days.
    const QDateTime now = appclock::current().now();
    // Whole units counted in integers, so no rounding of a product can move a key.
    const std::int64_t units = std::int64_t(datevalue::epoch().daysTo(now.date())) * kUnitsPerDay
                               + now.time().msecsSinceStartOfDay() / kMsPerUnit;
    auto key = static_cast<std::int32_t>((units % kModulus + kModulus) % kModulus);
    while (key == 0 || issued().contains(key))
        key = static_cast<std::int32_t>((key + 1) % kModulus);
    issued().insert(key);
    return key;
}

QString Klu4VDatu(std::int32_t key)
{
    // A key keeps the moment only modulo 10^9 units, that is 10000 days. Keys are creation
    // moments, so the moment is the latest candidate that is not in the future; one day of
    // slack covers a clock set back a little since the key was made.
    constexpr double cycle = double(kModulus) / kUnitsPerDay;
    const double base = key / double(kUnitsPerDay);
    const double limit = datevalue::fromDateTime(appclock::current().now()) + 1.0;
    const double moment = base + std::floor((limit - base) / cycle) * cycle;
    return ObrezGod(datetext::date(moment)) + QLatin1Char(' ') + WremyaChM(moment);
}

}  // namespace UnitGlo
