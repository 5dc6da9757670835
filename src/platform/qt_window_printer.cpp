/*
 * Asks for a printer in the print dialog, then renders the window onto a landscape page scaled
 * evenly to fit. A failure to start or finish painting is reported with the error box; a cancelled
 * dialog is not reported.
 */
#include "platform/qt_window_printer.h"

#include "platform/handler_guard.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>

bool QtWindowPrinter::print(QWidget* window)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    QPainter painter;
    // A window of zero width or height would divide by zero in the scale, so it goes to the error
    // box like a printer that cannot begin.
    if (window->width() > 0 && window->height() > 0 && painter.begin(&printer)) {
        // The smaller ratio keeps the window's proportions on the page: a 10000×7000 page and a
        // 1000×500 window give min(10, 14) = 10.
        const double scale = std::min(double(printer.width()) / window->width(),
                                      double(printer.height()) / window->height());
        painter.scale(scale, scale);
        window->render(&painter);
        if (painter.end())
            return true;
    }
    showErrorBox(QStringLiteral("Не удалось напечатать окно \"%1\" на принтере \"%2\"")
                     .arg(window->windowTitle(), printer.printerName()),
                 window);
    return false;
}
