/*
 * Makes the six named range controls and reads them back. create names two spin boxes and four
 * date pickers, making the pickers through the given function, and sets the pickers' times;
 * readInto then copies each control's value into the CardRanges field of the same name.
 */
#include "widgets/search_ranges.h"

#include "widgets/named.h"

#include <limits>

DatePicker* SearchRanges::plainPicker(const char* name) { return named(new DatePicker, name); }

SearchRanges SearchRanges::create(DatePicker* (*picker)(const char* name))
{
    SearchRanges r;
    r.NaSE = named(new QSpinBox, "NaSE");
    r.KoSE = named(new QSpinBox, "KoSE");
    // Zero up to the largest int, so a range of running numbers is bounded only by what an int
    // holds.
    for (QSpinBox* s : {r.NaSE, r.KoSE})
        s->setRange(0, std::numeric_limits<int>::max());
    r.NaDat = picker("NaDat");
    r.KoDat = picker("KoDat");
    r.SwhodData = picker("SwhodData");
    r.PoWhodData = picker("PoWhodData");
    for (DatePicker* lower : {r.NaDat, r.SwhodData})
        lower->setTime(QTime(0, 0, 0));
    for (DatePicker* upper : {r.KoDat, r.PoWhodData})
        upper->setTime(QTime(23, 59, 59));
    return r;
}

void SearchRanges::readInto(CardRanges& ranges) const
{
    ranges.naSE = NaSE->value();
    ranges.koSE = KoSE->value();
    ranges.naDat = NaDat->value();
    ranges.koDat = KoDat->value();
    ranges.swhodData = SwhodData->value();
    ranges.poWhodData = PoWhodData->value();
}
