// The installed report templates against the keys the registry writes for each report kind.
#include "reportf/rtf_merge.h"
#include "rtf_plain_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace reportf;

namespace {

QString templateFolder()
{
    // The templates are found from this source file's location, independent of the working folder.
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../install/report"));
}

QStringList keys(const char* list)
{
    // Skipping empty parts lets a list contain doubled blanks, or a blank left by an empty slot.
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const QStringList kIncomingCard = keys(
    "wladelec GuN WxN WxDa FIOAvtor io DeNo DeDa TipDok NazDok Otkuda KomuPor tel SoIsp Rezolucia NIN NID "
    "Period Uto4n Otdel Rezult KemOtpis KogdaIspolneno OtpisanoDaWr NeNashIshNom NeNashaIshDaWr DolgnAvt "
    "Polu4atel MestoNah Ekzem Telefon EMail KontrolDate Kontro Listov kPoIn kGorod kOblKr kRaion kUlDom "
    "Fabula Fab1 Fab2 Wagn");
const QStringList kOutgoingCard = keys(
    "wladelec GuN NIN NID WxN WxDa FIOAvtor io DeNo DeDa TipDok NazDok kPoIn kGorod kOblKr kRaion kUlDom "
    "Telefon EMail MestoNah Ekzem Listov Fabula Fab1 Fab2 Wagn KontrolDate Kontro KomuPor tel KogdaIspolneno "
    "Otdel NeNashIshNom NeNashaIshDaWr DolgnAvt Rezult KemOtpis OtpisanoDaWr");
// The four slots hold the keys in which the list kinds differ: telephone, outgoing number, date
// and a last optional key.
const char* const kFullCardList =
    "GuN WxN WxDa FIOAvtor io DeNo DeDa TipDok NazDok Otkuda KomuPor %1 SoIsp Rezolucia NIN NID Period Uto4n "
    "Otdel Rezult KemOtpis KogdaIspolneno OtpisanoDaWr %2 %3 DolgnAvt Polu4atel MestoNah Ekzem Telefon EMail "
    "Prime4 KontrolDate Kontro Listov kPoIn kGorod kOblKr kRaion kUlDom Fabula Fab1 Fab2 %4";

QStringList fullCardList(const char* tel, const char* number, const char* date, const char* importance)
{
    // With "" for the last slot the list ends in a blank, and keys drops it; PakKK therefore has
    // no key after Fab2.
    return keys(QString::fromLatin1(kFullCardList).arg(tel, number, date, importance).toLatin1().constData());
}

struct Kind {
    const char* name;
    QStringList header;   // "|0:" keys
    QStringList record;   // "|1:" keys of a list; empty for a card or an envelope
};

// The header keys are filled once, and the record keys in each of two records. PakKK has no header
// keys, and the envelope kinds KonA8 and KonA9 have no records.
const Kind kKinds[] = {
    {"Poln", kIncomingCard, {}},
    {"KUGiZ", kIncomingCard, {}},
    {"KKUkr", kIncomingCard, {}},
    {"Kontr", kIncomingCard, {}},
    {"IsPol", kOutgoingCard, {}},
    {"KartS", keys("wladelec"), keys("GuN Rezult KomuPor tel SoIsp NazwDok NashIshN NID WxN WxDa KlD Fabula Wagn")},
    {"Kniga", keys("wladelec"),
     keys("n WxN WxDa FIOAvtor Otpravitel NazwDok KomuPor TelI SoIsp NIN NID NeNIN NeNID KlD Fab")},
    {"PakKK", {}, fullCardList("tel", "NeNashIshNom", "NeNashaIshDaWr", "")},
    {"SidSk", keys("NaDat Poyas"), fullCardList("TelI", "NeNashIshNom", "NeNashaIshDaWr", "Wagn")},
    {"Albom", keys("NaDat Poyas"), fullCardList("tel", "NeNIshN", "NeNIshD", "Wagn")},
    {"KniIs", keys("wladelec"),
     keys("n NIN NID komu adres WN WDa FIOAvtor NazwDok KomuPor tel NeNIN NeNID KlD Fab")},
    {"KonA8", keys("Wladelec Gorod OblKr UlDom PoIn kWladelec kDolgn kPredpr kGorod kOblKr kRaion kUlDom kPoIn"), {}},
    {"KonA9", keys("Wladelec Gorod OblKr UlDom PoIn kWladelec kDolgn kPredpr kGorod kOblKr kRaion kUlDom kPoIn"), {}},
};

QByteArray readTemplate(const char* kind)
{
    // An empty result means no file; the tests assert that it is not empty.
    QFile file(QDir(templateFolder()).filePath(QString::fromLatin1(kind) + QStringLiteral("Pic.rtf")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A value no other key's value contains: "[key:record]" with Cyrillic around it.
QString valueOf(const QString& key, int record)
{
    // valueOf("GuN", 2) gives "ж[GuN:2]я"; the record number keeps the values of one key in
    // different records apart, so each one can be counted.
    return QStringLiteral("ж[%1:%2]я").arg(key).arg(record);
}

}  // namespace

TEST(ReportTemplates, AreRtfForCyrillicText)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QByteArray rtf = readTemplate(kind.name);
        ASSERT_FALSE(rtf.isEmpty());
        // The template must declare code page 1251, carry a Cyrillic font charset and have
        // balanced groups.
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
        EXPECT_TRUE(rtf.contains("\\fcharset204"));
        EXPECT_TRUE(rtfGroupsBalanced(rtf));
        for (char c : rtf)
            ASSERT_TRUE(uchar(c) < 0x80) << "letters beyond ASCII are written as \\'xx";
    }
}

TEST(ReportTemplates, ShowEveryKeyOfTheirReportKind)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ReportData data;
        for (const QString& key : kind.header)
            data.header.insert(key, valueOf(key, 0));
        // Kinds without record keys get no records, so their merge shows only header values.
        for (int record = 1; record <= 2 && !kind.record.isEmpty(); ++record) {
            Fields fields;
            for (const QString& key : kind.record)
                fields.insert(key, valueOf(key, record));
            data.records.append(fields);
        }

        const QByteArray merged = mergeTemplate(readTemplate(kind.name), data);
        EXPECT_TRUE(rtfGroupsBalanced(merged));
        EXPECT_FALSE(merged.contains("<<"));
        const QString text = rtfPlainText(merged);
        // A count of 0 means the template has no place for the key. A count of 2 means the key is
        // shown twice, for example a header key placed inside the repeated rows, which fills again
        // in each record.
        for (const QString& key : kind.header)
            EXPECT_EQ(text.count(valueOf(key, 0)), 1) << key.toStdString();
        for (int record = 1; record <= data.records.size(); ++record) {
            for (const QString& key : kind.record)
                EXPECT_EQ(text.count(valueOf(key, record)), 1) << key.toStdString() << " of record " << record;
        }
        // Records in data order.
        if (!kind.record.isEmpty()) {
            // Comparing the first record key of record 1 and record 2 checks that the copies
            // follow the order of data.records.
            EXPECT_LT(text.indexOf(valueOf(kind.record[0], 1)), text.indexOf(valueOf(kind.record[0], 2)));
        }
    }
}

TEST(ReportTemplates, EnvelopesHaveTheirPaperSizes)
{
    // 227 x 162 mm and 218 x 108 mm in twips, printed landscape.
    EXPECT_TRUE(readTemplate("KonA8").contains("\\paperw12869\\paperh9184"));
    EXPECT_TRUE(readTemplate("KonA9").contains("\\paperw12359\\paperh6123"));
}
