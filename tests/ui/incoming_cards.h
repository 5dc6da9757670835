#pragma once
// Incoming cards for the window tests: every text empty, the filler bytes set so that a copy
// that loses a byte shows.

#include "core/date_value.h"
#include "core/records/anketa_rec.h"
#include "core/unitglo_state.h"

#include <cstring>
#include <vector>

inline AnketaRec incomingCard(int gurN, double kontrolDate, double wxodDat)
{
    AnketaRec r;
    std::memset(&r, 0x5A, sizeof r);
    for (auto* length : {&r.AdminFIO.length, &r.Otmetka.length, &r.NeNashIshNom.length, &r.WidDok.length,
                         &r.DolgnAvt.length, &r.FIOAvtor.length, &r.SoIsp.length, &r.NazwDok.length,
                         &r.Fabula.length, &r.NashWxodNom.length, &r.Period.length, &r.Uto4n.length,
                         &r.KemOtpis.length, &r.Rezolucia.length, &r.KomuPor.length, &r.Otdel.length,
                         &r.Rezultat.length, &r.Nositel.length, &r.DolgnSotrNas.length, &r.Otpravitel.length,
                         &r.MestoNah.length, &r.NashIshNom.length, &r.Telefon.length, &r.EMail.length,
                         &r.DeloNom.length, &r.zIndex.length, &r.zGorod.length, &r.zKrai.length,
                         &r.zRaion.length, &r.zUlDomKv.length, &r.Marker.length, &r.Wagnost.length,
                         &r.TelIspoln.length, &r.ZvanAft.length})
        *length = 0;
    for (double* date : {&r.DaWrSozd, &r.DWKorr, &r.NeNashaIshDat, &r.KogdaIspolneno, &r.DataOtpisano,
                         &r.NasheIshData, &r.DeloDat})
        *date = NulDate;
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
