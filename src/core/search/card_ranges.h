#pragma once
// The ranges every card search and filter starts with: the running numbers and two date ranges,
// the second always over the card's incoming date NashaWxodDat.

#include "core/search/record_conditions.h"

struct CardRanges {
    int naSE = 1, koSE = 0;                // ordinal range
    double naDat = 0, koDat = 0;           // the first date range
    double swhodData = 0, poWhodData = 0;  // NashaWxodDat range

    // The three range conditions, the first date range over `firstDate`.
    template <class R>
    RecordConditions<R> rangeConditions(double R::*firstDate) const
    {
        RecordConditions<R> c;
        c.ordinalRange(naSE, koSE);
        c.dateRange(firstDate, naDat, koDat);
        c.dateRange(&R::NashaWxodDat, swhodData, poWhodData);
        return c;
    }
};
