#include "platform/qt_file_dialogs.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The row of `path` in the list the dialog shows, once the file system model has read the
// file's details in the background.
QModelIndex rowOf(QFileDialog& dialog, const QString& path, qint64 size)
{
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!files)
        return {};
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000 && files->size(files->index(path)) != size)
        QApplication::processEvents();
    const QModelIndex row = files->index(path);
    return dialog.proxyModel() ? dialog.proxyModel()->mapFromSource(row) : row;
}

}  // namespace

// The file list speaks the program's language (Russian) whatever the desktop's is.
TEST(QtFileDialogs, SizesAndDatesOfTheFileListAreWrittenInTheProgramsLanguage)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("b0000001.zip"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3267, 'x'));
    file.close();

    QString size, date;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        const QModelIndex row = rowOf(*dialog, file.fileName(), 3267);
        ASSERT_TRUE(row.isValid());
        size = row.siblingAtColumn(1).data().toString();
        date = row.siblingAtColumn(3).data().toString();
        dialog->reject();
    });
    QtFileDialogs dialogs;
    EXPECT_EQ(dialogs.openFile("Укажите файл резерва", dir.path(), "Резерв (*.zip)"), QString());
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(size, QStringLiteral("3,19 КБ"));
    EXPECT_EQ(date, russian.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
}
