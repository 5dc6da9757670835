/*
 * Builds outgoing-card conditions: the range tests with the first date range over NashaIshDat,
 * then a text test for each filled field.
 */
#include "core/search/outgoing_search.h"

RecordConditions<IshodRec> OutgoingSearch::conditions() const
{
    RecordConditions<IshodRec> c = rangeConditions(&IshodRec::NashaIshDat);
    c.text(&IshodRec::NashIshNom, nashIshNom);
    c.text(&IshodRec::FIOKor, fioKor);
    c.text(&IshodRec::IshNomKor, ishNomKor);
    c.text(&IshodRec::FIOIspoln, ispolnitel);
    c.text(&IshodRec::OtdelIspoln, ispolnOtdel);
    c.text(&IshodRec::NashWxodNom, nashWxodNom);
    c.text(&IshodRec::NazwIsh, nazwDok);
    c.text(&IshodRec::FabIsh, fabula);
    return c;
}
