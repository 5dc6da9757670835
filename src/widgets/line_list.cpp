/*
 * Draws lines fetched from a callback straight onto the viewport, laying each one out with
 * QTextLayout at the viewport width whenever it is painted or measured. The scroll bar's value is
 * the first row shown. updateScrollRange must run again whenever the count, size or font changes,
 * which setLines, resizeEvent and changeEvent do.
 */
#include "widgets/line_list.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kMargin = 4;

}  // namespace

LineList::LineList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    updateScrollRange();
}

void LineList::setLines(int count, LineAt lineAt)
{
    count_ = count;
    lineAt_ = std::move(lineAt);
    updateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

qreal LineList::layOut(QTextLayout& layout) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    // At least 1 pixel wide, so a collapsed viewport can still lay its lines out.
    const qreal width = std::max(1, viewport()->width() - 2 * kMargin);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // An empty line still takes one font line's height.
    return std::max(height, QFontMetricsF(font()).height());
}

qreal LineList::heightOf(int row) const
{
    QTextLayout layout(lineAt_(row));
    return layOut(layout);
}

void LineList::updateScrollRange()
{
    // The last position shows as many of the last lines as the list holds whole: only those are
    // laid out, however long the list is.
    const qreal room = viewport()->height() - 2 * kMargin;
    int first = count_;
    qreal used = 0;
    while (first > 0) {
        used += heightOf(first - 1);
        if (used > room)
            break;
        --first;
    }
    QScrollBar* bar = verticalScrollBar();
    // The maximum is the first line of that last screen. Clamping keeps it at count - 1 when even
    // the last line alone overflows, and at 0 for an empty list.
    bar->setRange(0, std::clamp(first, 0, std::max(count_ - 1, 0)));
    bar->setPageStep(std::max(count_ - first, 1));
}

void LineList::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    qreal y = kMargin;
    // Stops at the viewport's bottom, so only visible lines are fetched and laid out.
    for (int row = verticalScrollBar()->value(); row < count_ && y < viewport()->height(); ++row) {
        QTextLayout layout(lineAt_(row));
        const qreal height = layOut(layout);
        layout.draw(&painter, QPointF(kMargin, y));
        y += height;
    }
}

void LineList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void LineList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateScrollRange();
        viewport()->update();
    }
}

void LineList::scrollContentsBy(int, int)
{
    // Nothing is scrolled in place; the whole viewport is redrawn from the new first row.
    viewport()->update();
}
