#include "widgets/window_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace placement {

QPoint over(const QSize& size, const QMargins& frame, const QRect& ownerFrame, const QRect& area)
{
    const QSize outer = size.grownBy(frame);
    QRect placed(QPoint(0, 0), outer);
    placed.moveCenter(ownerFrame.center());
    // Right and bottom edges first, so that the left edge and the title bar win when the window
    // is larger than the area.
    placed.moveLeft(std::max(std::min(placed.left(), area.right() + 1 - outer.width()), area.left()));
    placed.moveTop(std::max(std::min(placed.top(), area.bottom() + 1 - outer.height()), area.top()));
    return placed.topLeft() + QPoint(frame.left(), frame.top());
}

namespace {

QMargins frameOf(const QWidget* w)
{
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

}  // namespace

void placeOver(QWidget* window, const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return;
    QMargins frame = frameOf(window);
    if (frame.isNull() && owner)
        frame = frameOf(owner);
    const QRect ownerFrame = owner && owner->isVisible() ? owner->frameGeometry() : screen->availableGeometry();
    window->move(over(window->size(), frame, ownerFrame, screen->availableGeometry()));
}

}  // namespace placement
