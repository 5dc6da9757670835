/*
 * Keeps a StringGrid of name, path and comment rows in step with three edits that hold the entry
 * in hand, warning through the message service over the owner window. Row 0 is the heading and
 * data rows start at 1; an empty list still shows one blank row. Paths are checked against the
 * file system after being resolved against the program folder.
 */
#include "reports/file_list.h"

#include "core/documents/stored_path.h"
#include "core/storage/program_folder.h"
#include "platform/services.h"
#include "widgets/string_grid.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

bool fileExists(const QString& path)
{
    // An empty path counts as missing without asking the file system.
    return !path.isEmpty() && QFileInfo::exists(programfolder::resolve(path));
}

const QString NotStored = QStringLiteral("Запоминать не буду, пока не исправите");

}  // namespace

FileList::FileList(StringGrid& grid, QLineEdit& name, QLineEdit& path, QLineEdit& comment, QWidget& owner)
    : grid_(grid), name_(name), path_(path), comment_(comment), owner_(owner)
{
}

void FileList::reset(std::vector<QStringList> rows)
{
    // Row 1 is emptied explicitly, so a list with no entries shows a blank row rather than the
    // previous card's entry.
    grid_.setRowCount(2);
    grid_.setRowCells(1, {});
    name_.clear();
    path_.clear();
    comment_.clear();
    if (!rows.empty())
        grid_.setRows(std::move(rows));
}

void FileList::rowToEdits(int row)
{
    // Row 0 is the heading and a negative row means no row; neither one touches the edits.
    if (row <= 0)
        return;
    name_.setText(grid_.cells(0, row));
    path_.setText(grid_.cells(1, row).trimmed());
    comment_.setText(grid_.cells(2, row));
    if (!fileExists(path_.text()))
        services().messages->warn(QStringLiteral("Файл удалён или перемещён"), QStringLiteral("Нет такого Файла !"),
                                  &owner_);
}

QString FileList::storablePath()
{
    const QString p = path_.text().trimmed();
    if (!fileExists(p)) {
        services().messages->warn(NotStored, QStringLiteral("Нет такого Файла!"), &owner_);
        return {};
    }
    if (const QString refusal = storedpath::refusal(p); !refusal.isEmpty()) {
        services().messages->warn(refusal, NotStored, &owner_);
        return {};
    }
    return p;
}

void FileList::showAt(int row, const QString& path)
{
    if (row <= 0)
        row = grid_.rowCount() == 2 && grid_.cells(1, 1).trimmed().isEmpty() ? 1 : grid_.rowCount();
    if (row >= grid_.rowCount())
        grid_.setRowCount(row + 1);
    grid_.setRowCells(row, {name_.text(), path, comment_.text()});
    // The row shows the entry in hand already: marked, not chosen again.
    grid_.markRow(row);
}

int FileList::rowOfPath(const QString& path) const
{
    for (int row = 1; row < grid_.rowCount(); ++row)
        if (storedpath::same(grid_.cells(1, row), path))
            return row;
    return 0;
}

void FileList::removeRowOfPath(const QString& path)
{
    const int row = rowOfPath(path);
    if (row == 0)
        return;
    const int rows = grid_.rowCount();
    // Each lower row is copied one place up over the removed row. The last row, now a duplicate,
    // is then dropped.
    for (int r = row; r + 1 < rows; ++r)
        grid_.setRowCells(r, grid_.rowCells(r + 1));
    grid_.setRowCount(rows - 1);
    // The row highlighted in the removed one's place is the entry in hand now, as if chosen.
    if (grid_.row() >= 1)
        rowToEdits(grid_.row());
    else {
        name_.clear();
        path_.clear();
        comment_.clear();
    }
}
