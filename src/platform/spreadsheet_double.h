#pragma once
// Test double of the spreadsheet: keeps every workbook as a table of cells and every text file shown.

#include "platform/services.h"

#include <QList>
#include <QMap>
#include <QPair>

class SpreadsheetDouble : public Spreadsheet {
public:
    struct Workbook {
        QMap<QPair<int, int>, QString> cells;  // (row, column) -> text; a later write wins

        QString text(int row, int column) const { return cells.value({row, column}); }
    };

    bool showCells(const std::vector<Cell>& cells) override
    {
        Workbook workbook;
        for (const Cell& cell : cells)
            workbook.cells.insert({cell.row, cell.column}, cell.text);
        workbooks.append(workbook);
        return succeed;
    }

    bool showTextFile(const QString& path) override
    {
        textFiles.append(path);
        return succeed;
    }

    QList<Workbook> workbooks;
    QStringList textFiles;
    bool succeed = true;  // what both calls answer
};
