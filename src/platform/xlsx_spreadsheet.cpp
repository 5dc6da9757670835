#include "platform/xlsx_spreadsheet.h"

#include "core/documents/workbook_prints.h"
#include "core/text/cp1251.h"
#include "core/storage/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

const char* const kSheetName = "Лист1";
constexpr int kTextFormat = 49;  // the built-in number format "@": the cell stays a text when edited
constexpr double kMaxWidth = 255.0;

// Width in the units of the sheet's digit width; Cyrillic letters run about a tenth wider.
double widthFor(qsizetype characters)
{
    return std::min(kMaxWidth, double(characters) * 1.1 + 1.0);
}

qsizetype longestLine(const QString& text)
{
    qsizetype longest = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    return longest;
}

}  // namespace

XlsxSpreadsheet::XlsxSpreadsheet(QString tempFolder) : tempFolder_(std::move(tempFolder)) {}

bool XlsxSpreadsheet::showCells(const std::vector<Cell>& cells)
{
    const QString path = freeWorkbookPath();
    writeWorkbook(path, cells);
    lastWorkbook_ = path;
    return services().launcher->open(path);
}

bool XlsxSpreadsheet::showTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(path, QStringLiteral("чтение"), file.errorString());
    QString text = cp1251::decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    // One line a row, the fields between semicolons its cells, as the spreadsheet reads such a file.
    std::vector<Cell> cells;
    const QList<QStringView> lines = QStringView(text).split(QLatin1Char('\n'));
    for (qsizetype row = 0; row < lines.size(); ++row) {
        const QList<QStringView> fields = lines[row].split(QLatin1Char(';'));
        for (qsizetype column = 0; column < fields.size(); ++column) {
            if (!fields[column].isEmpty())
                cells.push_back({int(row + 1), int(column + 1), fields[column].toString()});
        }
    }
    return showCells(cells);
}

void XlsxSpreadsheet::removeEarlierWorkbooks(const QString& tempFolder)
{
    workbookprints::sweep(tempFolder);
}

// A new workbook every time: one still open in the spreadsheet program is never overwritten.
QString XlsxSpreadsheet::freeWorkbookPath() const
{
    const QDir folder(tempFolder_);
    for (int n = 1;; ++n) {
        const QString path = folder.filePath(workbookprints::workbookName(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

void XlsxSpreadsheet::writeWorkbook(const QString& path, const std::vector<Cell>& cells) const
{
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(fileName.constData());
    if (!workbook)
        throw IoError(path, QStringLiteral("создание"));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, kSheetName);
    lxw_format* text = workbook_add_format(workbook);
    format_set_num_format_index(text, kTextFormat);

    lxw_error failure = LXW_NO_ERROR;
    QMap<int, qsizetype> longest;  // column (0-based) -> characters of its longest line
    for (const Cell& cell : cells) {
        if (cell.row < 1 || cell.column < 1) {
            failure = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
            break;
        }
        const lxw_row_t row = lxw_row_t(cell.row - 1);
        const lxw_col_t column = lxw_col_t(cell.column - 1);
        failure = worksheet_write_string(sheet, row, column, cell.text.toUtf8().constData(), text);
        if (failure != LXW_NO_ERROR)
            break;
        longest[column] = std::max(longest.value(column), longestLine(cell.text));
    }
    for (auto it = longest.cbegin(); failure == LXW_NO_ERROR && it != longest.cend(); ++it)
        failure = worksheet_set_column(sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), widthFor(it.value()), nullptr);

    const lxw_error closed = workbook_close(workbook);
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR) {
        QFile::remove(path);
        throw IoError(path, QStringLiteral("запись"), QString::fromUtf8(lxw_strerror(failure)));
    }
    // Without its print the workbook would stay for good: none is shown then.
    try {
        workbookprints::record(path);
    } catch (const IoError&) {
        QFile::remove(path);
        throw;
    }
}
