/*
 * Builds the checkable Layout of each record type once, from member pointers, and uses it to test
 * raw record bytes. Fields<R> turns a chain of text and date members into offsets and capacities.
 * Each per-type function keeps its result in a function-local static, and ofDataFile picks one by
 * file name. defectOf tests one record against a Layout. Checker feeds a file's bytes through
 * defectOf a whole record at a time, joining a record split between pieces first.
 */
#include "core/records/record_defects.h"

#include "core/records/anketa_rec.h"
#include "core/records/anketa_star_rec.h"
#include "core/records/directory_recs.h"
#include "core/records/ishod_rec.h"
#include "core/records/soisp_rec.h"
#include "core/records/spisfil_shablon_recs.h"
#include "core/text/date_value.h"

#include <QDate>

#include <cmath>
#include <algorithm>
#include <cstring>

namespace recorddefects {

namespace {

// A layout made from the members of a record type.
template <class R>
class Fields {
public:
    // The size is the full record, fillers included, so Checker steps through a file by sizeof(R).
    Fields() { layout_.size = int(sizeof(R)); }
    // N is deduced from the member's own type, so the recorded capacity is the field's own, for
    // example 20 for AdminFIO.
    template <int N>
    Fields& text(TextField<N> R::*member)
    {
        layout_.texts.push_back({offset(member), N});
        return *this;
    }
    Fields& date(double R::*member)
    {
        layout_.dates.push_back(offset(member));
        return *this;
    }
    Layout done() const { return layout_; }

private:
    template <class M>
    int offset(M R::*member) const
    {
        // Takes the byte distance from a value-initialised sample to its member, since offsetof
        // cannot take a member pointer. The result matches the offsets asserted in the record
        // headers.
        return int(reinterpret_cast<const char*>(&(sample_.*member)) - reinterpret_cast<const char*>(&sample_));
    }
    // Requires R to be default-constructible; each builder holds one zeroed sample.
    R sample_{};
    Layout layout_;
};

}  // namespace

const Layout& anketa()
{
    using R = AnketaRec;
    // Built on the first call and then kept. Only texts and dates are listed, so int fields such
    // as GurN and Kontrol are never checked.
    static const Layout layout = Fields<R>()
        .text(&R::AdminFIO).date(&R::DaWrSozd).date(&R::DWKorr).text(&R::Otmetka).text(&R::NeNashIshNom)
        .date(&R::NeNashaIshDat).text(&R::WidDok).text(&R::DolgnAvt).text(&R::FIOAvtor).text(&R::SoIsp)
        .text(&R::NazwDok).text(&R::Fabula).text(&R::NashWxodNom).date(&R::NashaWxodDat).text(&R::Period)
        .text(&R::Uto4n).date(&R::KontrolDate).text(&R::KemOtpis).text(&R::Rezolucia).text(&R::KomuPor)
        .text(&R::Otdel).text(&R::Rezultat).date(&R::KogdaIspolneno).text(&R::Nositel).text(&R::DolgnSotrNas)
        .text(&R::Otpravitel).date(&R::DataOtpisano).text(&R::MestoNah).text(&R::NashIshNom)
        .date(&R::NasheIshData).text(&R::Telefon).text(&R::EMail).text(&R::DeloNom).date(&R::DeloDat)
        .text(&R::zIndex).text(&R::zGorod).text(&R::zKrai).text(&R::zRaion).text(&R::zUlDomKv)
        .text(&R::Marker).text(&R::Wagnost).text(&R::TelIspoln).text(&R::ZvanAft)
        .done();
    return layout;
}

const Layout& anketaStar()
{
    // The older card is the newer one cut before its sticker: the same fields at the same places.
    static_assert(offsetof(AnketaRec, Marker) == sizeof(AnketaStarRec) - 1);
    // Keeps only the fields of the newer layout that end within 1088 bytes: a text needs offset +
    // 1 + capacity, a date offset + 8. Marker, at 1087, has no room for a length byte plus any
    // text, so it drops out, as does any field placed past it.
    static const Layout layout = [] {
        Layout old{int(sizeof(AnketaStarRec)), {}, {}};
        for (const Layout::Text& t : anketa().texts)
            if (t.offset + 1 + t.capacity <= old.size)
                old.texts.push_back(t);
        for (int d : anketa().dates)
            if (d + int(sizeof(double)) <= old.size)
                old.dates.push_back(d);
        return old;
    }();
    return layout;
}

const Layout& ishod()
{
    using R = IshodRec;
    static const Layout layout = Fields<R>()
        .text(&R::AdminFIO).date(&R::DaWrSozd).date(&R::DWKorr).text(&R::Otmetka).text(&R::NashIshNom)
        .date(&R::NashaIshDat).text(&R::DolgnPodp).text(&R::ZvanPodp).text(&R::KemPodpis).date(&R::DataOtpisano)
        .text(&R::NazwIsh).text(&R::FabIsh).text(&R::WidDok).text(&R::NositelIsh).text(&R::MestoNah)
        .text(&R::DeloNom).date(&R::DeloDat).text(&R::Marker).text(&R::Wagnost).text(&R::NashWxodNom)
        .date(&R::NashaWxodDat).text(&R::FIOIspoln).text(&R::OtdelIspoln).text(&R::TelIspoln)
        .date(&R::KogdaIspol).text(&R::PredprKor).text(&R::IshNomKor).date(&R::IshDatKor).text(&R::NazwDokKor)
        .text(&R::DolgnKor).text(&R::ZvanKor).text(&R::FIOKor).text(&R::zIndex).text(&R::zGorod)
        .text(&R::zKrai).text(&R::zRaion).text(&R::zUlDomKv).text(&R::TelKor).text(&R::EMail)
        .date(&R::KontrolDate).text(&R::Rezult)
        .done();
    return layout;
}

const Layout& sotr()
{
    using R = SotrRec;
    static const Layout layout = Fields<R>()
        .text(&R::Podrazd).text(&R::KodPodr).text(&R::FIO).text(&R::Dolgn).text(&R::Zvan).text(&R::Index)
        .text(&R::Gorod).text(&R::Krai).text(&R::Raion).text(&R::UlDomKv).text(&R::Telefon).text(&R::EMail)
        .date(&R::DaWrSozd)
        .done();
    return layout;
}

const Layout& firm()
{
    using R = FirmRec;
    static const Layout layout = Fields<R>()
        .text(&R::Predpr).text(&R::FIO).text(&R::Dolgn).text(&R::Zvan).text(&R::Index).text(&R::Gorod)
        .text(&R::Krai).text(&R::Raion).text(&R::UlDomKv).text(&R::Telefon).text(&R::EMail).date(&R::DaWrSozd)
        .done();
    return layout;
}

const Layout& spisFil()
{
    using R = SpisFilRec;
    static const Layout layout = Fields<R>().text(&R::ImaDok).text(&R::SodFil).text(&R::PutFil).done();
    return layout;
}

const Layout& soisp()
{
    using R = SoispRec;
    static const Layout layout = Fields<R>().text(&R::FIO).text(&R::Otdel).done();
    return layout;
}

bool isDate(double value)
{
    // Both bounds are computed once, through datevalue::fromDate.
    static const double first = datevalue::fromDate(QDate(100, 1, 1));
    // This is one past the value of 31.12.9999. With the strict < below, values under this bound
    // pass and the bound itself fails.
    static const double last = datevalue::fromDate(QDate(9999, 12, 31)) + 1;
    // NaN and infinities fail here.
    return std::isfinite(value) && value >= first && value < last;
}

QString defectOf(const char* record, const Layout& layout)
{
    // Texts are tested before dates, and the first bad field ends the check; the message does not
    // say which field it was. The length byte is read as unsigned so that a value above 127 still
    // compares as large where char is signed.
    for (const Layout::Text& t : layout.texts)
        if (std::uint8_t(record[t.offset]) > t.capacity)
            return QStringLiteral("текст длиннее своего поля");
    for (int offset : layout.dates) {
        double value = 0;
        // Copied out rather than read through a double pointer, since the record may start at any
        // address, so record + offset need not be 8-aligned.
        std::memcpy(&value, record + offset, sizeof value);
        if (!isDate(value))
            return QStringLiteral("дата не является датой");
    }
    return {};
}

const Layout* ofDataFile(const QString& fileName)
{
    // Built once. A match calls its layout function and returns the address of that function's
    // static, which stays valid.
    static const struct {
        const char* name;
        const Layout& (*layout)();
    } files[] = {
        {"Anketi.dat", anketa},   {"ArhAnket.dat", anketa}, {"Istor.dat", anketa},
        {"KartIsh.dat", ishod},   {"ArhIsh.dat", ishod},    {"SotrKod.dat", sotr},
        {"FirmKod.dat", firm},    {"SpisFil.dat", spisFil}, {"SpSoisp.dat", soisp},
    };
    // Only a bare name matches; a name that includes any folder finds nothing.
    for (const auto& f : files)
        if (fileName.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f.layout();
    return nullptr;
}

QString Checker::add(const char* data, qint64 size)
{
    // Every byte counts, including a trailing part that never forms a record, so finish can tell
    // an empty file from a short one.
    bytes_ += size;
    const qint64 whole = layout_.size;
    // A record split between two pieces is put together first.
    if (!partial_.isEmpty()) {
        // Tops up the held part, taking no more than this piece has. With 1136-byte records,
        // pieces of 1000 and 1500 bytes go like this: the first 1000 are held. Then 136 complete
        // record 1, the loop checks record 2 from the remaining 1364, and 228 bytes are held.
        const qint64 take = std::min<qint64>(whole - partial_.size(), size);
        partial_.append(data, take);
        data += take;
        size -= take;
        // The record is still short, so it waits for the next piece.
        if (partial_.size() < whole)
            return {};
        // Counted before the check, so the first record is numbered 1.
        ++records_;
        const QString defect = defectOf(partial_.constData(), layout_);
        // Cleared before any defect is returned, so the held part never outlives its record.
        partial_.clear();
        if (!defect.isEmpty())
            return QStringLiteral("запись %1: %2").arg(records_).arg(defect);
    }
    // Records are checked in place in the caller's buffer. At the first defect the function
    // returns at once, leaving the rest of the piece unread.
    for (; size >= whole; data += whole, size -= whole) {
        ++records_;
        if (const QString defect = defectOf(data, layout_); !defect.isEmpty())
            return QStringLiteral("запись %1: %2").arg(records_).arg(defect);
    }
    // The tail, shorter than one record, waits for the next call; if none comes, it is never
    // checked.
    partial_.append(data, size);
    return {};
}

QString Checker::finish() const
{
    // With the 88-byte SoispRec layout, a 40-byte file ends with bytes_ 40 and records_ 0 and is
    // reported. An empty file passes.
    return bytes_ > 0 && records_ == 0 ? QStringLiteral("нет ни одной целой записи") : QString();
}

}  // namespace recorddefects
