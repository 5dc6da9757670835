/*
 * Widget-free arithmetic for the form background: rounded integer scaling for the gradient's band
 * edges and colours, tile positions over an area, frame stepping, and the conversion of speed into
 * a timer interval.
 */
#include "widgets/form_background_geometry.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace formbackground {

int mulDiv(int a, int b, int c)
{
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Adding c before dividing by 2c rounds the magnitude to the nearest integer. For example,
    // 7*1/2 gives (14+2)/4 = 4, and 5*1/2 gives (10+2)/4 = 3.
    const std::int64_t magnitude = (2 * std::llabs(product) + c) / (2 * static_cast<std::int64_t>(c));
    return static_cast<int>(product < 0 ? -magnitude : magnitude);
}

std::array<Band, 256> gradientBands(const QRect& r, const QColor& begin, const QColor& end,
                                    TdxfFillStyle style)
{
    const bool vertical = style == TdxfFillStyle::fsVert;
    const int nearEdge = vertical ? r.top() : r.left();
    const int extent = vertical ? r.height() : r.width();
    std::array<Band, 256> bands;
    int from = nearEdge;
    for (int i = 0; i < 256; ++i) {
        // Each band end is computed from the near edge rather than summed, so rounding never
        // accumulates. With extent 100, band 0 ends at mulDiv(1,100,256) = 0 and is empty, and
        // band 255 ends at exactly 100.
        const int to = nearEdge + mulDiv(i + 1, extent, 256);
        // Dividing the colour step by 255, not 256, makes i = 0 give the begin colour and i = 255
        // give the end colour exactly.
        const QColor color(begin.red() + mulDiv(i, end.red() - begin.red(), 255),
                           begin.green() + mulDiv(i, end.green() - begin.green(), 255),
                           begin.blue() + mulDiv(i, end.blue() - begin.blue(), 255));
        const QRect rect = vertical ? QRect(r.left(), from, r.width(), to - from)
                                    : QRect(from, r.top(), to - from, r.height());
        bands[i] = {rect, color};
        from = to;
    }
    return bands;
}

QList<QPoint> tileOrigins(const QSize& area, const QSize& tile)
{
    QList<QPoint> origins;
    if (tile.width() <= 0 || tile.height() <= 0)
        return origins;
    for (int y = 0; y < area.height(); y += tile.height()) {
        for (int x = 0; x < area.width(); x += tile.width())
            origins.append(QPoint(x, y));
    }
    return origins;
}

int nextFrame(int index, int count)
{
    return (index + 1) % count;
}

int frameWithin(int index, int count)
{
    return count > 0 ? index % count : 0;
}

int clampSpeed(int speed)
{
    return qBound(1, speed, 1000);
}

int timerInterval(int speed)
{
    return 1001 - clampSpeed(speed);
}

}  // namespace formbackground
