/*
 * Tests the report printer's pieces. parseReportData reads the Windows-1251 data file into header
 * fields and one field map per record. rtf::rtfText escapes a value for RTF. mergeTemplate fills
 * <<key>> placeholders and repeats the part between <<#ROW>> and <<#END>> once per record; when
 * that part sits in a table, the whole rows around it are repeated. Broken templates throw
 * AppError, and a large template must merge in one pass.
 */
#include "core/text/cp1251.h"
#include "core/storage/errors.h"
#include "reportf/report_data.h"
#include "reportf/rtf_merge.h"
#include "core/text/rtf_text.h"
#include "rtf_plain_text.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace reportf;

namespace {

QByteArray windows1251(const QString& text)
{
    // parseReportData takes the bytes as the registry writes them, so every test text is encoded
    // first.
    return cp1251::encode(text);
}

}  // namespace

TEST(ReportfData, ReadsCardLinesWithValuesAsWritten)
{
    // A value is everything after the key's colon, so "12:30|x" keeps its colon and a pipe that
    // starts no segment. A line without "|" continues the previous value after a "\n", including
    // blank lines inside it. Trailing blank lines are dropped, and "|0:io" with no value still
    // creates the key.
    const ReportData data = parseReportData(windows1251(
        "|0:wladelec:ООО \"Ромашка\" \r\n"
        "|0:GuN:17\r\n"
        "|0:tel:12:30|x\r\n"
        "|0:Fabula:первая строка\r\n"
        "вторая\r\n"
        "\r\n"
        "после пустой\r\n"
        "|0:Fab1:\r\n"
        "|0:io\r\n"
        "\r\n\r\n"));
    EXPECT_EQ(data.header.value("wladelec"), "ООО \"Ромашка\" ");
    EXPECT_EQ(data.header.value("GuN"), "17");
    EXPECT_EQ(data.header.value("tel"), "12:30|x");
    EXPECT_EQ(data.header.value("Fabula"), "первая строка\nвторая\n\nпосле пустой");
    EXPECT_TRUE(data.header.contains("Fab1"));
    EXPECT_EQ(data.header.value("Fab1"), "");
    EXPECT_TRUE(data.header.contains("io"));
    // wladelec, GuN, tel, Fabula, Fab1 and io make six keys; the continuation lines add none.
    EXPECT_EQ(data.header.size(), 6);
    EXPECT_TRUE(data.records.isEmpty());
}

TEST(ReportfData, ReadsOneRecordPerLineOfSegments)
{
    // Each line of "|1:" segments is one record. "конец" continues Fab of record 2, and the
    // "|1:KlD" segment that follows it on the same line still belongs to that record.
    const ReportData data = parseReportData(windows1251(
        "|0:wladelec:Фирма\r\n"
        "|1:n:1|1:WxN:5/а|1:Fab:\r\n"
        "|1:n:2|1:Fab:начало\r\n"
        "конец|1:KlD:01.01.24\r\n"
        "\r\n"));
    EXPECT_EQ(data.header.value("wladelec"), "Фирма");
    ASSERT_EQ(data.records.size(), 2);
    EXPECT_EQ(data.records[0].value("n"), "1");
    EXPECT_EQ(data.records[0].value("WxN"), "5/а");
    EXPECT_TRUE(data.records[0].contains("Fab"));
    // Records do not share keys: KlD of record 2 does not appear in record 1.
    EXPECT_FALSE(data.records[0].contains("KlD"));
    EXPECT_EQ(data.records[1].value("Fab"), "начало\nконец");
    EXPECT_EQ(data.records[1].value("KlD"), "01.01.24");

    // A list over an empty working file: the header and one empty line.
    const ReportData empty = parseReportData(windows1251("|0:NaDat:01.02.2024\r\n|0:Poyas:Альбом\r\n\r\n"));
    EXPECT_EQ(empty.header.value("Poyas"), "Альбом");
    EXPECT_TRUE(empty.records.isEmpty());
}

TEST(ReportfRtfText, EscapesWhatRtfWouldReadOtherwise)
{
    const struct {
        QString text;
        QByteArray rtf;
    } cases[] = {
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"Жук №5", "\\'c6\\'f3\\'ea \\'b95"},
        {"раз\r\nдва\nтри", "\\'f0\\'e0\\'e7\\line \\'e4\\'e2\\'e0\\line \\'f2\\'f0\\'e8"},
        {"a\tb\x01", "a\\tab b"},
        {"€", "\\'88"},
        {"中", "\\u20013?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtf::rtfText(c.text), c.rtf) << c.text.toStdString();
}

TEST(ReportfMerge, FillsPlaceholdersAndRepeatsTheMarkedRowPerRecord)
{
    // The first table row is a plain heading. The second is marked, so the whole row, from \trowd
    // to \row, is repeated per record.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}\n"
        "\\pard <<wladelec>> <<Missing>>\\par\n"
        "\\trowd\\cellx1000\\cellx2000\n\\pard\\intbl N\\cell\\pard\\intbl Fab\\cell\\row\n"
        "\\trowd\\cellx1000\\cellx2000\n\\pard\\intbl <<#ROW>><<n>>\\cell\\pard\\intbl <<Fab>> <<wladelec>><<#END>>\\cell\\row\n"
        "\\pard end\\par}";
    ReportData data;
    data.header.insert("wladelec", "ООО {Лес}\\Поле");
    data.records.append({{"n", "1"}, {"Fab", "строка\nвторая"}});
    data.records.append({{"n", "2"}});

    const QByteArray merged = mergeTemplate(rtf, data);
    EXPECT_TRUE(rtfGroupsBalanced(merged));
    EXPECT_FALSE(merged.contains("<<"));
    // Each copy fills wladelec again, since header keys are visible inside records; <<Missing>>
    // and the absent Fab of record 2 become empty text. The value's braces and backslash survive
    // as text, and its "\n" becomes a line break.
    EXPECT_EQ(rtfPlainText(merged),
              "ООО {Лес}\\Поле \n"
              "N | Fab | \n"
              "1 | строка\nвторая ООО {Лес}\\Поле | \n"
              "2 |  ООО {Лес}\\Поле | \n"
              "end\n");

    // No records: the marked row vanishes, the rest stays.
    data.records.clear();
    // With no records the marked row is removed from \trowd through \row; the heading row stays.
    EXPECT_EQ(rtfPlainText(mergeTemplate(rtf, data)), "ООО {Лес}\\Поле \nN | Fab | \nend\n");
}

TEST(ReportfMerge, RepeatsABlockOfRowsAndPlainText)
{
    // A block of two rows; a word processor may close a row inside a group of its own.
    const QByteArray rows =
        "{\\rtf1 \\trowd\\cellx900\\pard\\intbl <<#ROW>><<n>>\\cell\\row"
        "\\trowd\\cellx900\\pard\\intbl <<x>><<#END>>\\cell{\\trowd\\cellx900\\row}\\pard .\\par}";
    // Markers outside a table repeat just the text between them.
    const QByteArray text = "{\\rtf1 \\pard [<<#ROW>><<n>>;<<#END>>]\\par}";
    ReportData data;
    data.records.append({{"n", "1"}, {"x", "a"}});
    data.records.append({{"n", "2"}, {"x", "b"}});

    const QByteArray mergedRows = mergeTemplate(rows, data);
    EXPECT_TRUE(rtfGroupsBalanced(mergedRows));
    // The row closed inside its own group still counts as the end of the block, so both rows
    // repeat together, in record order.
    EXPECT_EQ(rtfPlainText(mergedRows), "1 | \na | \n2 | \nb | \n.\n");
    EXPECT_EQ(rtfPlainText(mergeTemplate(text, data)), "[1;2;]\n");
}

TEST(ReportfMerge, RefusesABrokenTemplate)
{
    // Besides format faults, the markers must pair exactly once without nesting. A table part must
    // reach its row's \row, must not cross a group boundary, and must not start inside rows
    // already taken by another part.
    const struct { const char* what; QByteArray rtf; } cases[] = {
        {"empty", ""},
        {"plain text", "<<wladelec>>\r\n"},
        {"another format", "%PDF-1.4 {\\rtf1}"},
        {"groups that do not close", "{\\rtf1 {\\b <<n>>\\par}"},
        {"a group closed that never opened", "{\\rtf1 <<n>>\\par}}{"},
        {"start without end", "{\\rtf1 <<#ROW>><<n>>\\par}"},
        {"end without start", "{\\rtf1 <<n>><<#END>>\\par}"},
        {"nested", "{\\rtf1 <<#ROW>>a<<#ROW>>b<<#END>>c<<#END>>\\par}"},
        {"second end", "{\\rtf1 <<#ROW>>a<<#END>>b<<#END>>\\par}"},
        {"row without its end", "{\\rtf1 \\trowd\\cellx9\\pard\\intbl <<#ROW>><<#END>>\\cell}"},
        {"part breaking a group", "{\\rtf1 {\\b <<#ROW>>} <<#END>>\\par}"},
        {"a start inside the rows of another part",
         "{\\rtf1 \\trowd\\cellx9\\pard\\intbl <<#ROW>>a<<#END>>\\cell <<#ROW>>b\\cell\\row "
         "\\trowd\\cellx9\\pard\\intbl c<<#END>>\\cell\\row}"},
    };
    ReportData data;
    data.records.append({{"n", "1"}});
    // The data holds one record, so each refusal comes from the template alone.
    for (const auto& c : cases)
        EXPECT_THROW(mergeTemplate(c.rtf, data), AppError) << c.what;

    // Blank lines before the document are no fault.
    EXPECT_EQ(rtfPlainText(mergeTemplate("\r\n{\\rtf1 [<<#ROW>><<n>><<#END>>]\\par}", data)), "[1]\n");
}

// Each list is repeated for two records, so the merged output holds 20000 rows, each filled once.
TEST(ReportfMerge, ThousandsOfRepeatedRowsInOnePass)
{
    // A template of 10000 one-row lists, each marked in its own table row.
    const int lists = 10000;
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < lists; ++i)
        rtf += "\\pard " + QByteArray::number(i) + "\\par\\trowd\\cellx900\\pard\\intbl <<#ROW>><<n>><<#END>>\\cell\\row\n";
    rtf += "}";
    ReportData data;
    data.records.append({{"n", "a"}});
    data.records.append({{"n", "b"}});

    QElapsedTimer timer;
    timer.start();
    const QByteArray merged = mergeTemplate(rtf, data);
    const qint64 ms = timer.elapsed();

    EXPECT_TRUE(rtfGroupsBalanced(merged));
    // The template has no other \row, so the count proves that every marked row was copied exactly
    // twice.
    EXPECT_EQ(merged.count("\\row"), 2 * lists);
    EXPECT_EQ(merged.count("<<"), 0);
    // Each numbered paragraph keeps its place and is followed by its own two copies, a then b.
    EXPECT_TRUE(rtfPlainText(merged).startsWith("0\na | \nb | \n1\na | \nb | \n2\n"));
    // About 50 ms; the bound leaves room for the unoptimised sanitizer build on a busy machine.
    // When each marker rescanned the template before it, this took more than 10 seconds.
    EXPECT_LT(ms, 4000);
}
