#pragma once
// Incoming cards for the window tests: every text empty, the filler bytes set so that a copy
// that loses a byte shows.

#include "../core/report_fixtures.h"
#include "core/text/date_value.h"
#include "core/records/anketa_rec.h"
#include "core/shared/unitglo_state.h"

#include <vector>

inline AnketaRec incomingCard(int gurN, double kontrolDate, double wxodDat)
{
    AnketaRec r = reportfixtures::blankIncoming();
    r.GurN = gurN;
    r.Klu4 = 500000 + gurN;
    r.Kontrol = 1;
    r.KontrolDate = kontrolDate;
    r.NashaWxodDat = wxodDat;
    return r;
}

inline std::vector<int> gurNsOf(const RecordFile& file)
{
    std::vector<int> g;
    AnketaRec r;
    for (int i = 0; i < file.count(); ++i) {
        file.read(i, &r);
        g.push_back(r.GurN);
    }
    return g;
}
