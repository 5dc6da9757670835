#pragma once
// Where a window opened over another goes: centred over it and wholly inside the screen's
// work area, title bar included.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace placement {

// The position (of the inside, as QWidget::move takes it) of a window of `size` whose frame
// adds `frame`, centred over `ownerFrame` and then moved into `area`; a window larger than the
// area keeps its title bar and left edge in view.
QPoint over(const QSize& size, const QMargins& frame, const QRect& ownerFrame, const QRect& area);

// Moves `window` over `owner` on the owner's screen. Before its first showing a window has no
// frame yet: the owner's frame stands in for it.
void placeOver(QWidget* window, const QWidget* owner);

}  // namespace placement
