#pragma once
// The spreadsheet: a real .xlsx workbook in the program's "Temp" folder, its print recorded
// beside it, opened with the desktop's program through the launcher service.

#include "platform/services.h"

class XlsxSpreadsheet : public Spreadsheet {
public:
    explicit XlsxSpreadsheet(QString tempFolder);

    bool showCells(const std::vector<Cell>& cells) override;
    bool showTextFile(const QString& path) override;

    // The workbook written last; empty before the first.
    const QString& lastWorkbook() const { return lastWorkbook_; }

    // Removes the workbooks earlier runs left in `tempFolder` as they were written (each export
    // writes a new one, and nothing else removes them); one the person saved edits into stays
    // (core/documents/workbook_prints.h). Called at start, once the program folder is the program's own.
    static void removeEarlierWorkbooks(const QString& tempFolder);

private:
    QString freeWorkbookPath() const;
    void writeWorkbook(const QString& path, const std::vector<Cell>& cells) const;

    QString tempFolder_;
    QString lastWorkbook_;
};
