/*
 * Wraps Qt's own file, folder and colour dialogs behind the file-dialog service. Every file and
 * folder request goes through one helper that builds the dialog, sets its mode and puts a proxy
 * model between the dialog and its file list. The proxy rewrites only the shown size and date
 * columns in the program's default locale and passes everything else through. The colour request
 * goes straight to Qt's colour dialog.
 */
#include "platform/qt_file_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// "3,19 КБ": Qt's own units are English ("KiB") in every language.
QString russianSize(qint64 bytes)
{
    static const char* const units[] = {"КБ", "МБ", "ГБ", "ТБ"};
    if (bytes < 1024)
        return QStringLiteral("%1 байт").arg(bytes);
    // Example: 3266 bytes give 3266 / 1024 ≈ 3.19, under 1024, so the unit stays 0 and the text
    // reads "3,19 КБ"; 5 000 000 bytes give about 4882.8, divided once more to "4,77 МБ".
    double size = double(bytes) / 1024;
    int unit = 0;
    // The cap at 3 keeps the index inside the four units, so larger sizes stay in ТБ with a value
    // over 1024.
    for (; size >= 1024 && unit < 3; ++unit)
        size /= 1024;
    return QLocale().toString(size, 'f', 2) + QLatin1Char(' ') + QString::fromUtf8(units[unit]);
}

// The file list writes sizes and dates in the desktop's language ("3.19 KiB", "12 Dec"); the
// program's own language (the default locale) writes them here instead.
class RussianFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case SizeColumn:
            // Folders show no size.
            return files->isDir(source) ? QString() : russianSize(files->size(source));
        case DateColumn:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    // The columns of QFileSystemModel: name, size, kind, date.
    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;
};

// Qt's own dialog, which speaks the program's language whatever the desktop's is.
QString choose(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
               QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    QFileDialog dialog(parent, caption, folder, filter);
    // The proxy model takes effect only in Qt's own dialog, not in the native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setProxyModel(new RussianFileDetails(&dialog));
    // Cancelling gives an empty path; otherwise the first chosen path, or empty if there is none.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

}  // namespace

QString QtFileDialogs::openFile(const QString& caption, const QString& folder, const QString& filter,
                                QWidget* parent)
{
    return choose(parent, caption, folder, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::saveFile(const QString& caption, const QString& folder, const QString& filter,
                                QWidget* parent)
{
    return choose(parent, caption, folder, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}

QString QtFileDialogs::folder(const QString& caption, const QString& start, QWidget* parent)
{
    return choose(parent, caption, start, {}, QFileDialog::Directory, QFileDialog::AcceptOpen);
}

QColor QtFileDialogs::colour(const QColor& initial, QWidget* parent)
{
    return QColorDialog::getColor(initial, parent);
}
