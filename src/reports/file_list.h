#pragma once
// The list of files that the attachments window and the templates window keep alike: a grid of
// name, path and comment under its heading row, and the three edits of the entry in hand.

#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QWidget;
class StringGrid;

class FileList {
public:
    FileList(StringGrid& grid, QLineEdit& name, QLineEdit& path, QLineEdit& comment, QWidget& owner);

    // The heading and one empty row, the edits emptied, then the entries.
    void reset(std::vector<QStringList> rows);
    // A data row into the edits (the path trimmed); tells the person when its file is gone.
    void rowToEdits(int row);
    // The path in hand, trimmed, when it names an existing file that a record can hold whole;
    // otherwise the person is told why it is not stored and the result is empty.
    QString storablePath();
    // Shows the entry in hand, with `path`, at `row` and selects it; row 0 is a new row at the
    // end, except that the one empty row of an empty list is used.
    void showAt(int row, const QString& path);
    // The first data row showing this path (whole paths compared); 0 when none does.
    int rowOfPath(const QString& path) const;
    // Removes that row; the rows below move up, and the row then highlighted goes into the edits
    // (none left: the edits are emptied).
    void removeRowOfPath(const QString& path);

private:
    StringGrid& grid_;
    QLineEdit& name_;
    QLineEdit& path_;
    QLineEdit& comment_;
    QWidget& owner_;
};
