/*
 * Tests of XlsxSpreadsheet that write workbooks into a temporary folder and read them back by
 * opening each .xlsx as a zip archive with libzip and walking its XML parts with QXmlStreamReader.
 * readWorkbook gathers the sheet names, the cell texts of the first sheet (shared strings resolved
 * by index) and the column widths. The fixture swaps the services' launcher for a double whose
 * opened list and succeed flag the tests read and set, and it puts the earlier services back after
 * each test.
 */
#include "core/text/cp1251.h"
#include "core/storage/errors.h"
#include "platform/xlsx_spreadsheet.h"
#include "platform/launcher_double.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// What a spreadsheet program reads back from a workbook.
struct Workbook {
    QStringList sheets;
    QMap<QString, QString> cells;   // "B3" -> text
    // A cell without a t attribute adds an empty string here, so the type check in the first test
    // also fails on a cell written as a number.
    QStringList cellTypes;          // the t attribute of every cell
    // A col element spanning min to max gives each of those columns the same width, and a column
    // with no col element stays out of the map.
    QMap<int, double> widths;       // 1-based column -> width
};

// Reads one whole archive member; a member that is missing or cannot be opened gives an empty
// array, so the XML loops below find no elements in it.
QByteArray entry(zip_t* archive, const char* name)
{
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) != 0)
        return {};
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file)
        return {};
    // The buffer takes its size from the stat, so a single read fills it.
    QByteArray bytes(qsizetype(stat.size), '\0');
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    return bytes;
}

// A workbook that cannot be opened comes back empty, so the comparisons that follow fail instead
// of crashing.
Workbook readWorkbook(const QString& path)
{
    Workbook book;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return book;

    for (QXmlStreamReader xml(entry(archive, "xl/workbook.xml")); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
            book.sheets.append(xml.attributes().value("name").toString());
    }
    QStringList shared;
    // Every t element of the shared-string table is collected in order, so the number n in a
    // cell's v selects shared[n].
    for (QXmlStreamReader xml(entry(archive, "xl/sharedStrings.xml")); !xml.atEnd();) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"t")
            shared.append(xml.readElementText());
    }
    // cell and type hold the reference and t attribute of the latest c element, and its v or
    // inline t child reads them because it comes later in the stream.
    QString cell, type;
    for (QXmlStreamReader xml(entry(archive, "xl/worksheets/sheet1.xml")); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"col") {
            const auto a = xml.attributes();
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                book.widths[c] = a.value("width").toDouble();
        } else if (xml.name() == u"c") {
            cell = xml.attributes().value("r").toString();
            type = xml.attributes().value("t").toString();
            book.cellTypes.append(type);
        } else if (xml.name() == u"v" && type == u"s") {
            book.cells[cell] = shared.value(xml.readElementText().toInt());
        } else if (xml.name() == u"t" && type == u"inlineStr") {
            book.cells[cell] = xml.readElementText();
        }
    }
    zip_close(archive);
    return book;
}

class XlsxSpreadsheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services are copied before the launcher pointer is replaced, so TearDown restores
        // them and no pointer to this fixture's launcher outlives the test.
        saved_ = services();
        services().launcher = &launcher;
        ASSERT_TRUE(temp.isValid());
    }
    void TearDown() override { services() = saved_; }

    LauncherDouble launcher;
    QTemporaryDir temp;

private:
    Services saved_;
};

}  // namespace

// Cells are given as row, column, text: {3, 2, longText} lands in B3 and {2, 4, "01.02.2024"} in
// D2, and "007" and the date must come back as text, which the check of every t attribute
// enforces.
TEST_F(XlsxSpreadsheetTest, WritesTextCellsOnSheetOneWithFittedWidthsAndOpensTheWorkbook)
{
    XlsxSpreadsheet spreadsheet(temp.path());
    const QString longText = QStringLiteral("Администрация Центрального района города");
    ASSERT_TRUE(spreadsheet.showCells({{1, 1, "№"}, {1, 2, "Название"}, {3, 1, "007"}, {3, 2, longText},
                                       {2, 4, "01.02.2024"}, {3, 4, "a;b \"c\" <d> & e"}}));

    ASSERT_EQ(launcher.opened, QStringList{spreadsheet.lastWorkbook()});
    EXPECT_EQ(QFileInfo(spreadsheet.lastWorkbook()).dir(), QDir(temp.path()));
    const Workbook book = readWorkbook(spreadsheet.lastWorkbook());
    EXPECT_EQ(book.sheets, QStringList{"Лист1"});
    const QMap<QString, QString> expected{{"A1", "№"},   {"B1", "Название"},   {"A3", "007"},
                                          {"B3", longText}, {"D2", "01.02.2024"}, {"D3", "a;b \"c\" <d> & e"}};
    EXPECT_EQ(book.cells, expected);
    for (const QString& type : book.cellTypes)
        EXPECT_TRUE(type == "s" || type == "inlineStr") << type.toStdString();

    // Each written column as wide as its longest text; column C has nothing and keeps the default.
    EXPECT_GE(book.widths.value(2), longText.size());
    // Column A holds only short texts, so it must come out narrower than column B.
    EXPECT_LT(book.widths.value(1), book.widths.value(2));
    EXPECT_GE(book.widths.value(4), QString("a;b \"c\" <d> & e").size());
    EXPECT_FALSE(book.widths.contains(3));
}

// The second workbook is written and kept even though opening it fails and showCells returns
// false, and the first workbook keeps its own text.
TEST_F(XlsxSpreadsheetTest, EveryWorkbookIsNewAndAFailedOpenIsAnswered)
{
    XlsxSpreadsheet spreadsheet(temp.path());
    ASSERT_TRUE(spreadsheet.showCells({{1, 1, "первая"}}));
    const QString first = spreadsheet.lastWorkbook();
    launcher.succeed = false;
    EXPECT_FALSE(spreadsheet.showCells({{1, 1, "вторая"}}));
    EXPECT_NE(spreadsheet.lastWorkbook(), first);
    EXPECT_EQ(readWorkbook(first).cells.value("A1"), "первая");
    EXPECT_EQ(readWorkbook(spreadsheet.lastWorkbook()).cells.value("A1"), "вторая");
}

TEST_F(XlsxSpreadsheetTest, ShowsASemicolonFileAsATable)
{
    const QString path = QDir(temp.path()).filePath("Shabl.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with an empty line, so the first data line lands in row 2; fields keep their
    // trailing blanks, and the empty fields after a last semicolon, or between the two semicolons
    // of the second line, give no cell.
    file.write(cp1251::encode("\r\n1 ;Название шаблона ;Имя файла - Путь к шаблону ;Комментарий ;\r\n"
                              "2 ;Полная ;/opt/PolnPic.rtf ;;\r\n"));
    file.close();

    XlsxSpreadsheet spreadsheet(temp.path());
    ASSERT_TRUE(spreadsheet.showTextFile(path));
    ASSERT_EQ(launcher.opened, QStringList{spreadsheet.lastWorkbook()});
    const QMap<QString, QString> expected{{"A2", "1 "},      {"B2", "Название шаблона "},
                                          {"C2", "Имя файла - Путь к шаблону "}, {"D2", "Комментарий "},
                                          {"A3", "2 "},      {"B3", "Полная "},
                                          {"C3", "/opt/PolnPic.rtf "}};
    EXPECT_EQ(readWorkbook(spreadsheet.lastWorkbook()).cells, expected);
}

// A missing folder, a row 0 and an absent text file each throw IoError, nothing is opened, and no
// file is left in the temporary folder.
TEST_F(XlsxSpreadsheetTest, FailuresToWriteOrReadAreErrorsAndOpenNothing)
{
    XlsxSpreadsheet missingFolder(QDir(temp.path()).filePath("no-such-folder"));
    EXPECT_THROW(missingFolder.showCells({{1, 1, "x"}}), IoError);

    XlsxSpreadsheet spreadsheet(temp.path());
    EXPECT_THROW(spreadsheet.showCells({{0, 1, "x"}}), IoError);
    EXPECT_THROW(spreadsheet.showTextFile(QDir(temp.path()).filePath("absent.txt")), IoError);
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList());
}

// Each export writes a new workbook; the start removes those of earlier runs as they were
// written, and nothing the person saved into one or made.
TEST_F(XlsxSpreadsheetTest, TheStartRemovesTheWorkbooksOfEarlierRunsButNotOnesSaved)
{
    XlsxSpreadsheet spreadsheet(temp.path());
    QStringList written;
    for (const char* text : {"как записана", "сохранена с правкой"}) {
        ASSERT_TRUE(spreadsheet.showCells({{1, 1, QString::fromUtf8(text)}}));
        written << QFileInfo(spreadsheet.lastWorkbook()).fileName();
    }
    // The appended bytes make the second workbook differ from what was written, and the start is
    // expected to keep it.
    QFile saved(temp.filePath(written[1]));
    ASSERT_TRUE(saved.open(QIODevice::Append));
    saved.write("edit");
    saved.close();
    // Files with other names, an .xlsx among them, must survive the cleanup.
    const QStringList others{"Kniga7.xlsx", "Kniga1.txt", "Otchet.xlsx", "RabAnket.dat"};
    for (const QString& name : others) {
        QFile file(temp.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    XlsxSpreadsheet::removeEarlierWorkbooks(temp.path());
    const QStringList left = QDir(temp.path()).entryList(QDir::Files);
    EXPECT_FALSE(left.contains(written[0]));
    EXPECT_TRUE(left.contains(written[1]));
    for (const QString& name : others)
        EXPECT_TRUE(left.contains(name)) << name.toStdString();
}
