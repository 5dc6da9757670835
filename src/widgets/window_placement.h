#pragma once
// Where a window goes: centred over another, and always wholly inside the screen's work area,
// title bar included.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace placement {

// The top left of the frame (as QWidget::move takes it for a window) that brings the frame
// `outer` wholly inside `area`, moved as little as can be; a window larger than the area keeps
// its title bar and left edge in view.
QPoint inside(const QRect& outer, const QRect& area);

// The top left of the frame of a window of `size` whose frame adds `frame`, centred over
// `ownerFrame` and then moved into `area`.
QPoint over(const QSize& size, const QMargins& frame, const QRect& ownerFrame, const QRect& area);

// The same with the frame's top `top` pixels below the top of `area`: centred across the owner.
QPoint across(const QSize& size, const QMargins& frame, const QRect& ownerFrame, const QRect& area, int top);

// Moves `window` over `owner` on the owner's screen.
void placeOver(QWidget* window, const QWidget* owner);
// Moves `window` across `owner`, `top` pixels below the top of the owner's screen.
void placeAcross(QWidget* window, const QWidget* owner, int top);

// Moves `window`, where it stands, as far as it reaches out of its screen's work area.
void keepInside(QWidget* window);

}  // namespace placement
