#pragma once
// The room a caption needs in a title bar, reckoned here apart from the program's own measure, so
// that a window test checks the measure instead of repeating it: the caption in bold, beside the
// window's icon and its three buttons, each as wide as the bar is high, with a bar's width of
// margin at either end.

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>

inline int captionRoom(const QString& caption)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int bar = metrics.height() + 8;
    const int iconAndButtons = 4 * bar;
    const int margins = 2 * bar;
    return metrics.horizontalAdvance(caption) + iconAndButtons + margins;
}
