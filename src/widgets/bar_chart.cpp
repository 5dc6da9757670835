/*
 * Paints a titled bar chart. The title wraps at the top; below it, each bar gets an equal slot
 * along a baseline and a height proportional to the largest value, with its value written above
 * and its label below. setTitle and setBars store their data and schedule a repaint.
 */
#include "widgets/bar_chart.h"

#include <QPainter>

#include <algorithm>

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void BarChart::setTitle(const QString& title)
{
    title_ = title;
    update();
}

void BarChart::setBars(const QList<Bar>& bars)
{
    bars_ = bars;
    update();
}

void BarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    const int margin = 6;

    QRect area = rect().adjusted(margin, margin, -margin, -margin);
    const QRect titleRect = painter.boundingRect(area, Qt::AlignHCenter | Qt::TextWordWrap, title_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title_);
    // The plot starts below the wrapped title's height.
    area.setTop(titleRect.bottom() + margin);

    // Room for the values over the bars and the labels under them.
    const QRect plot = area.adjusted(0, line, 0, -line - 2);
    if (bars_.isEmpty() || plot.height() <= 0)
        return;
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // At least 1, so an all-zero or all-negative set divides by 1 rather than by zero or a
    // negative value.
    const int highest = std::max(1, std::max_element(bars_.cbegin(), bars_.cend(), [](const Bar& a, const Bar& b) {
                                        return a.value < b.value;
                                    })->value);
    const double slot = double(plot.width()) / bars_.size();
    for (int i = 0; i < bars_.size(); ++i) {
        const Bar& bar = bars_.at(i);
        // Each bar takes the middle 70% of its slot. For example, 4 bars across 400 pixels give a
        // slot of 100, and the third bar starts at left + 215 and is 70 wide.
        const int left = plot.left() + int(i * slot + slot * 0.15);
        const int width = std::max(1, int(slot * 0.7));
        // Negative values draw at zero height; a value half the highest fills half the plot
        // height.
        const int height = int(double(std::max(bar.value, 0)) / highest * plot.height());
        const QRect column(left, plot.bottom() - height, width, height);
        // A zero-height bar gets no fill or frame, only its number and label.
        if (height > 0) {
            painter.fillRect(column, bar.color);
            painter.setPen(Qt::gray);
            painter.drawRect(column.adjusted(0, 0, -1, -1));
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(left - 10, column.top() - line, width + 20, line), Qt::AlignCenter,
                         QString::number(bar.value));
        painter.drawText(QRect(left - 10, plot.bottom() + 2, width + 20, line), Qt::AlignCenter, bar.label);
    }
}
