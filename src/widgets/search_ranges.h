#pragma once
// The range controls every search and filter window starts with: the running numbers
// NaSE..KoSE and the two date ranges NaDat..KoDat and SwhodData..PoWhodData.

#include "core/search/card_ranges.h"
#include "widgets/date_picker.h"

#include <QSpinBox>

struct SearchRanges {
    QSpinBox* NaSE = nullptr;
    QSpinBox* KoSE = nullptr;
    DatePicker* NaDat = nullptr;
    DatePicker* KoDat = nullptr;
    DatePicker* SwhodData = nullptr;
    DatePicker* PoWhodData = nullptr;

    // A picker with its name and nothing else.
    static DatePicker* plainPicker(const char* name);

    // The controls named, the numbers open upwards, the lower ends of the date ranges at the start
    // of their day and the upper at its last second; the pickers keep these times whatever date is
    // chosen. `picker` makes each date picker from its name.
    static SearchRanges create(DatePicker* (*picker)(const char* name) = plainPicker);

    // The ranges as the controls hold them.
    void readInto(CardRanges& ranges) const;
};
