#pragma once
// The spreadsheet: a real .xlsx workbook in the program's "Temp" folder, opened with the desktop's
// program through the launcher service.

#include "platform/services.h"

class XlsxSpreadsheet : public Spreadsheet {
public:
    explicit XlsxSpreadsheet(QString tempFolder);

    bool showCells(const std::vector<Cell>& cells) override;
    bool showTextFile(const QString& path) override;

    // The workbook written last; empty before the first.
    const QString& lastWorkbook() const { return lastWorkbook_; }

private:
    QString freeWorkbookPath() const;
    void writeWorkbook(const QString& path, const std::vector<Cell>& cells) const;

    QString tempFolder_;
    QString lastWorkbook_;
};
