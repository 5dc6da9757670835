// The checks of stored records walked against the documented field table of each record type:
// a field the checks pass over, or a filler they look at, fails here.

#include "core/records/record_defects.h"

#include "documented_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using documented::Layout;

template <class R>
const recorddefects::Layout& checksOf();
template <>
const recorddefects::Layout& checksOf<AnketaRec>() { return recorddefects::anketa(); }
template <>
const recorddefects::Layout& checksOf<AnketaStarRec>() { return recorddefects::anketaStar(); }
template <>
const recorddefects::Layout& checksOf<IshodRec>() { return recorddefects::ishod(); }
template <>
const recorddefects::Layout& checksOf<SotrRec>() { return recorddefects::sotr(); }
template <>
const recorddefects::Layout& checksOf<FirmRec>() { return recorddefects::firm(); }
template <>
const recorddefects::Layout& checksOf<SpisFilRec>() { return recorddefects::spisFil(); }
template <>
const recorddefects::Layout& checksOf<SoispRec>() { return recorddefects::soisp(); }

QByteArray dateBytes(double value) { return QByteArray(reinterpret_cast<const char*>(&value), 8); }

const double kNoDates[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -700000.0 /* before the year 100 */, 2958466.0 /* 01.01.10000 */};

// A sound record: every text as long as its field, every date a date, numbers, filler and unused
// bytes all 0xFF (nothing looks at them).
template <class R>
struct Sound {
    QByteArray& record;
    void int32(int offset, std::int32_t R::*) { record.replace(offset, 4, QByteArray(4, '\xFF')); }
    void date(int offset, double R::*) { record.replace(offset, 8, dateBytes(45000.75)); }
    template <int N>
    void text(int offset, int n, TextField<N> R::*)
    {
        record[offset] = char(n);
        record.replace(offset + 1, n, QByteArray(n, '\xE0'));
    }
    void gap(int offset, int length) { record.replace(offset, length, QByteArray(length, '\xFF')); }
};

template <class R>
QByteArray soundRecord()
{
    QByteArray record(sizeof(R), '\0');
    Sound<R> sound{record};
    Layout<R>::each(sound);
    return record;
}

// Each field spoilt in turn, in a record otherwise sound.
template <class R>
struct SpoilEach {
    QByteArray sound = soundRecord<R>();
    QString defectWith(int offset, const QByteArray& bytes) const
    {
        QByteArray r = sound;
        r.replace(offset, bytes.size(), bytes);
        return recorddefects::defectOf(r.constData(), checksOf<R>());
    }
    void int32(int offset, std::int32_t R::*)
    {
        EXPECT_TRUE(defectWith(offset, QByteArray(4, '\0')).isEmpty()) << "number at " << offset;
    }
    void date(int offset, double R::*)
    {
        for (const double value : kNoDates)
            EXPECT_FALSE(defectWith(offset, dateBytes(value)).isEmpty()) << "date at " << offset << ": " << value;
        for (const double value : {367.0, 0.0, -657434.0 /* 01.01.0100 */, 2958465.99 /* 31.12.9999 */})
            EXPECT_TRUE(defectWith(offset, dateBytes(value)).isEmpty()) << "date at " << offset << ": " << value;
    }
    template <int N>
    void text(int offset, int n, TextField<N> R::*)
    {
        for (const int length : {n + 1, 255})
            EXPECT_FALSE(defectWith(offset, QByteArray(1, char(length))).isEmpty()) << "text at " << offset;
        EXPECT_TRUE(defectWith(offset, QByteArray(1, '\0')).isEmpty()) << "text at " << offset;
    }
    void gap(int offset, int length)
    {
        EXPECT_TRUE(defectWith(offset, QByteArray(length, '\0')).isEmpty()) << "gap at " << offset;
    }
};

template <class R>
class RecordDefects : public ::testing::Test {};

using CheckedTypes = ::testing::Types<AnketaRec, AnketaStarRec, IshodRec, SotrRec, FirmRec, SpisFilRec, SoispRec>;
TYPED_TEST_SUITE(RecordDefects, CheckedTypes);

TYPED_TEST(RecordDefects, EveryTextAndEveryDateIsCheckedAndNothingElse)
{
    ASSERT_EQ(checksOf<TypeParam>().size, int(sizeof(TypeParam)));
    EXPECT_TRUE(recorddefects::defectOf(soundRecord<TypeParam>().constData(), checksOf<TypeParam>()).isEmpty());
    SpoilEach<TypeParam> spoil;
    Layout<TypeParam>::each(spoil);
}

// The checked fields of a record type, in order, each with the bytes that spoil it: a length
// byte beyond any field, a date no picker holds.
struct CheckedField {
    int offset;
    QByteArray spoilt;
};
template <class R>
struct CheckedFields {
    std::vector<CheckedField> fields;
    void int32(int, std::int32_t R::*) {}
    void date(int offset, double R::*) { fields.push_back({offset, dateBytes(kNoDates[0])}); }
    template <int N>
    void text(int offset, int, TextField<N> R::*) { fields.push_back({offset, QByteArray(1, '\xFF')}); }
    void gap(int, int) {}
};

constexpr qint64 kPiece = 1 << 16;

// A record file checked as it comes in pieces of 64 KiB (an entry of a backup archive): a record
// that straddles two pieces is put together before it is checked, whichever piece its bad field
// lies in, and the defect names it by its number; a sound file is sound whatever its pieces.
TYPED_TEST(RecordDefects, ARecordAcrossTwoPiecesIsCheckedWhole)
{
    const int size = int(sizeof(TypeParam));
    const int records = int(3 * kPiece / size) + 1;
    const int across = int(kPiece / size);  // the record the first piece ends in
    const int split = int(kPiece - qint64(across) * size);
    ASSERT_GT(split, 0);
    CheckedFields<TypeParam> checked;
    Layout<TypeParam>::each(checked);
    const auto firstAfter = std::find_if(checked.fields.begin(), checked.fields.end(),
                                         [split](const CheckedField& f) { return f.offset >= split; });
    // The last checked field that begins in the first piece, and the first that begins in the second.
    std::vector<CheckedField> spoilt;
    if (firstAfter != checked.fields.begin())
        spoilt.push_back(*(firstAfter - 1));
    if (firstAfter != checked.fields.end())
        spoilt.push_back(*firstAfter);

    QByteArray file;
    for (int i = 0; i < records; ++i)
        file += soundRecord<TypeParam>();
    const auto check = [](const QByteArray& bytes) {
        recorddefects::Checker checker(checksOf<TypeParam>());
        for (qint64 at = 0; at < bytes.size(); at += kPiece)
            if (QString defect = checker.add(bytes.constData() + at, std::min<qint64>(kPiece, bytes.size() - at));
                !defect.isEmpty())
                return defect;
        return checker.finish();
    };
    EXPECT_EQ(check(file), QString());
    for (const CheckedField& field : spoilt) {
        SCOPED_TRACE(field.offset);
        QByteArray bad = file;
        bad.replace(qint64(across) * size + field.offset, field.spoilt.size(), field.spoilt);
        const QString defect = check(bad);
        EXPECT_TRUE(defect.startsWith(QStringLiteral("запись %1: ").arg(across + 1))) << defect.toStdString();
    }
}

}  // namespace
