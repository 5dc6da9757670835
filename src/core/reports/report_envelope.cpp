#include "core/reports/report_envelope.h"

#include "core/reports/report_data.h"

namespace UnitGlo {

void PishiKonvert(const QString& kind, const Konvert& k)
{
    OtchetDat f(kind);
    f.PishiStroku(QStringLiteral("Wladelec:") + k.Wladelec);
    f.PishiStroku(QStringLiteral("Gorod:") + k.Gorod);
    f.PishiStroku(QStringLiteral("OblKr:") + k.OblKr);
    f.PishiStroku(QStringLiteral("UlDom:") + k.UlDom);
    f.PishiStroku(QStringLiteral("PoIn:") + k.PoIn);
    f.PishiStroku(QStringLiteral("kWladelec:") + k.FIOKomu);
    f.PishiStroku(QStringLiteral("kDolgn:") + k.DolgnKomu);
    f.PishiStroku(QStringLiteral("kPredpr:") + k.NazvOrgan);
    f.PishiStroku(QStringLiteral("kGorod:") + k.GorodKomu);
    f.PishiStroku(QStringLiteral("kOblKr:") + k.OblKomu);
    f.PishiStroku(QStringLiteral("kRaion:") + k.RaionKomu);
    f.PishiStroku(QStringLiteral("kUlDom:") + k.UlKvKomu);
    f.PishiStroku(QStringLiteral("kPoIn:") + k.IndexKomu);
    f.Zakryt();
}

}  // namespace UnitGlo
