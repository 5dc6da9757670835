/*
 * Adds the three number fields of the search window to the shared incoming conditions.
 */
#include "core/search/incoming_search.h"

RecordConditions<AnketaRec> IncomingSearch::conditions() const
{
    RecordConditions<AnketaRec> c = sharedConditions();
    c.text(&AnketaRec::NeNashIshNom, ishNomZayv);
    c.text(&AnketaRec::NashWxodNom, whNash);
    c.text(&AnketaRec::NashIshNom, ishNash);
    return c;
}
