#pragma once
// The conditions of a search over one record type, all of which a record must meet (AND). Each
// is given by the record field it tests; the incoming and the outgoing searches build theirs
// from their own fields.

#include "core/search/text_condition.h"
#include "core/text/text_field.h"
#include "core/shared/unitglo_dates.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

template <class R>
class RecordConditions {
public:
    // from <= ordinal <= to, the ordinal being the record number plus one.
    void ordinalRange(int from, int to)
    {
        tests_.push_back([from, to](const R&, int index) {
            const qint64 ordinal = qint64(index) + 1;
            return from <= ordinal && ordinal <= to;
        });
    }

    // lo <= field <= hi on the full values (UnitGlo::DataWDiapazone), time of day included.
    void dateRange(double R::*field, double lo, double hi)
    {
        tests_.push_back([field, lo, hi](const R& r, int) { return UnitGlo::DataWDiapazone(r.*field, lo, hi); });
    }

    void equals(std::int32_t R::*field, std::int32_t value)
    {
        tests_.push_back([field, value](const R& r, int) { return r.*field == value; });
    }

    // The text condition on a text field; an empty text adds nothing.
    template <int N>
    void text(TextField<N> R::*field, const QString& typed)
    {
        TextCondition condition(typed);
        if (condition.isEmpty())
            return;
        tests_.push_back([field, condition](const R& r, int) {
            const TextField<N>& f = r.*field;
            return condition.holdsFor(f.chars, f.size());
        });
    }

    bool matches(const R& record, int index) const
    {
        for (const auto& test : tests_)
            if (!test(record, index))
                return false;
        return true;
    }

private:
    std::vector<std::function<bool(const R&, int)>> tests_;
};
