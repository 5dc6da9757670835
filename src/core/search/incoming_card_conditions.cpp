/*
 * Builds the conditions shared by the incoming search and the selection filter, starting from the
 * range tests with the first date range over KontrolDate.
 */
#include "core/search/incoming_card_conditions.h"

RecordConditions<AnketaRec> IncomingCardConditions::sharedConditions() const
{
    RecordConditions<AnketaRec> c = rangeConditions(&AnketaRec::KontrolDate);
    c.text(&AnketaRec::Rezultat, rezultat);
    if (kontrol != AnyKontrol)
        c.equals(&AnketaRec::Kontrol, kontrol);
    c.text(&AnketaRec::KomuPor, komuPor);
    c.text(&AnketaRec::Otdel, otdel);
    c.text(&AnketaRec::FIOAvtor, zayavitel);
    c.text(&AnketaRec::NazwDok, slNazv);
    c.text(&AnketaRec::Fabula, klSlovo);
    c.text(&AnketaRec::zGorod, gorod);
    return c;
}
