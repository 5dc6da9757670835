#include "platform/qt_file_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>

QString QtFileDialogs::openFile(const QString& caption, const QString& folder, const QString& filter,
                                QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString QtFileDialogs::saveFile(const QString& caption, const QString& folder, const QString& filter,
                                QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString QtFileDialogs::folder(const QString& caption, const QString& start, QWidget* parent)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

QColor QtFileDialogs::colour(const QColor& initial, QWidget* parent)
{
    return QColorDialog::getColor(initial, parent);
}
