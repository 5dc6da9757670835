#include "platform/title_bar.h"

#include <QApplication>
#include <QFontMetrics>

namespace titlebar {

int captionWidth(const QString& caption)
{
    // Title bars draw the caption in bold, beside the window's icon and its three buttons, each
    // about as wide as the bar is high, with a bar's width of margin at either end.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 6 * bar;
}

}  // namespace titlebar
