#pragma once
// Arithmetic of the form background: gradient bands, tiling and animation frames, free of widgets.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

enum class TdxfFillStyle { fsHorz, fsVert };

namespace formbackground {

// a * b / c with a 64-bit product, rounded to the nearest integer, halves away from zero; c > 0.
int mulDiv(int a, int b, int c);

struct Band {
    QRect rect;  // empty when the extent leaves this band no room
    QColor color;
};
// The 256 bands of a gradient over r: horizontal stripes from the top for fsVert, vertical
// stripes from the left for fsHorz; the first band has the begin colour, the last the end colour
// and ends exactly at r's far edge.
std::array<Band, 256> gradientBands(const QRect& r, const QColor& begin, const QColor& end,
                                    TdxfFillStyle style);

// Top-left corners of the tiles that cover an area; none for a tile without width or height.
QList<QPoint> tileOrigins(const QSize& area, const QSize& tile);

// Frame shown after `index` in a list of `count` images (count > 0).
int nextFrame(int index, int count);
// A frame index kept inside a list of `count` images; 0 for an empty list.
int frameWithin(int index, int count);

// Speed clamped to 1..1000; the timer interval is 1001 - speed milliseconds.
int clampSpeed(int speed);
int timerInterval(int speed);

}  // namespace formbackground
