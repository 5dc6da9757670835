#include "core/maintenance/card_import.h"

#include "core/maintenance/closed_data_files.h"
#include "core/storage/errors.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <unordered_set>

namespace cardimport {

namespace {

bool isOwnFile(const QString& path)
{
    const QString chosen = QFileInfo(path).canonicalFilePath();
    for (const RecordFile* file : maintenance::allRecordFiles()) {
        const QString own = QFileInfo(file->path()).canonicalFilePath();
        if (!own.isEmpty() && own == chosen)
            return true;
    }
    return false;
}

// From 01.01.0100 to 31.12.9999, the dates a date picker can hold.
bool isDate(double value)
{
    static const double first = datevalue::fromDate(QDate(100, 1, 1));
    static const double last = datevalue::fromDate(QDate(9999, 12, 31)) + 1;
    return std::isfinite(value) && value >= first && value < last;
}

template <int N>
bool fits(const TextField<N>& field)
{
    return field.length <= N;
}

}  // namespace

AnketaRec fromOld(const AnketaStarRec& old)
{
    static_assert(offsetof(AnketaRec, Marker) == sizeof(AnketaStarRec) - 1);
    AnketaRec card{};
    std::memcpy(&card, &old, offsetof(AnketaRec, Marker));
    card.Marker.set(QStringLiteral("$00FF80FF"));
    return card;
}

QString defectOf(const AnketaStarRec& r)
{
    const bool textsFit = fits(r.AdminFIO) && fits(r.Otmetka) && fits(r.NeNashIshNom) && fits(r.WidDok)
        && fits(r.DolgnAvt) && fits(r.FIOAvtor) && fits(r.SoIsp) && fits(r.NazwDok) && fits(r.Fabula)
        && fits(r.NashWxodNom) && fits(r.Period) && fits(r.Uto4n) && fits(r.KemOtpis) && fits(r.Rezolucia)
        && fits(r.KomuPor) && fits(r.Otdel) && fits(r.Rezultat) && fits(r.Nositel) && fits(r.DolgnSotrNas)
        && fits(r.Otpravitel) && fits(r.MestoNah) && fits(r.NashIshNom) && fits(r.Telefon) && fits(r.EMail)
        && fits(r.DeloNom) && fits(r.zIndex) && fits(r.zGorod) && fits(r.zKrai) && fits(r.zRaion)
        && fits(r.zUlDomKv);
    if (!textsFit)
        return QStringLiteral("текст длиннее своего поля");
    for (double date : {r.DaWrSozd, r.DWKorr, r.NeNashaIshDat, r.NashaWxodDat, r.KontrolDate, r.KogdaIspolneno,
                        r.DataOtpisano, r.NasheIshData, r.DeloDat})
        if (!isDate(date))
            return QStringLiteral("дата не является датой");
    if (r.Kontrol < -1 || r.Kontrol > 2)
        return QStringLiteral("состояние контроля %1").arg(r.Kontrol);
    return {};
}

Plan prepare(const QString& oldFile, const RecordFile& target)
{
    const QString operation = QStringLiteral("чтение старой картотеки");
    if (isOwnFile(oldFile))
        throw AppError(QStringLiteral("Файл \"%1\" - это файл самой программы, а не картотека старой версии. "
                                      "Доливать не буду!")
                           .arg(oldFile));
    QFile in(oldFile);
    if (!in.open(QIODevice::ReadOnly))
        throw IoError(oldFile, operation, in.errorString());
    const qint64 whole = in.size() / qint64(sizeof(AnketaStarRec)) * qint64(sizeof(AnketaStarRec));
    const QByteArray old = in.read(whole);
    if (old.size() != whole)
        throw IoError(oldFile, operation, in.errorString());

    const QByteArray present = target.readAll();
    std::unordered_set<std::int32_t> keys;
    for (int i = 0; i < recordbytes::count<AnketaRec>(present); ++i)
        keys.insert(recordbytes::at<AnketaRec>(present, i).Klu4);

    Plan plan;
    const int n = recordbytes::count<AnketaStarRec>(old);
    plan.cards.reserve(qsizetype(n) * qsizetype(sizeof(AnketaRec)));
    for (int i = 0; i < n; ++i) {
        const auto card = recordbytes::at<AnketaStarRec>(old, i);
        const QString defect = defectOf(card);
        if (!defect.isEmpty())
            throw AppError(QStringLiteral("Карточка %1 файла \"%2\" испорчена: %3. Ничего не долито.")
                               .arg(i + 1)
                               .arg(oldFile, defect));
        if (keys.count(card.Klu4))
            ++plan.keysInTarget;
        plan.cards.append(recordbytes::of(fromOld(card)));
    }
    return plan;
}

void pour(RecordFile& target, const Plan& plan)
{
    target.appendAll(plan.cards);
}

}  // namespace cardimport
