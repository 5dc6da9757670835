/*
 * Writes the envelope data file as one "|0:" line per field, sender first and then the addressee
 * from `komu`, in the order of the table below, and only then writes the file whole.
 */
#include "core/reports/report_envelope.h"

#include "core/reports/report_data.h"

#include <utility>

namespace UnitGlo {

void PishiKonvert(const QString& kind, const Konvert& k)
{
    // Keys beginning with "k" carry the addressee; the sender keys have no prefix.
    const std::pair<const char*, const QString*> lines[] = {
        {"Wladelec:", &k.Wladelec},        {"Gorod:", &k.Gorod},           {"OblKr:", &k.OblKr},
        {"UlDom:", &k.UlDom},              {"PoIn:", &k.PoIn},             {"kWladelec:", &k.komu.FIOKomu},
        {"kDolgn:", &k.komu.DolgnKomu},    {"kPredpr:", &k.komu.NazvOrgan}, {"kGorod:", &k.komu.GorodKomu},
        {"kOblKr:", &k.komu.OblKomu},      {"kRaion:", &k.komu.RaionKomu}, {"kUlDom:", &k.komu.UlKvKomu},
        {"kPoIn:", &k.komu.IndexKomu},
    };
    OtchetDat f(kind);
    for (const auto& [key, value] : lines)
        f.PishiStroku(QLatin1String(key) + *value);
    f.Zakryt();
}

}  // namespace UnitGlo
