#pragma once
// Values a damaged file may hold in a date field, none of them a date of the calendar.

#include "core/text/date_value.h"

#include <array>
#include <limits>

inline const std::array<double, 7>& damagedDates()
{
    static const std::array<double, 7> values = {
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 1e300, -1e300,
        datevalue::PastLastDay, datevalue::FirstDay - 1,
    };
    return values;
}
