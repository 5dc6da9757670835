#include "widgets/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace placement {

QPoint inside(const QRect& outer, const QRect& area)
{
    QRect placed = outer;
    // Right and bottom edges first, so that the left edge and the title bar win when the window
    // is larger than the area.
    placed.moveLeft(std::max(std::min(placed.left(), area.right() + 1 - outer.width()), area.left()));
    placed.moveTop(std::max(std::min(placed.top(), area.bottom() + 1 - outer.height()), area.top()));
    return placed.topLeft();
}

QPoint over(const QSize& size, const QMargins& frame, const QRect& ownerFrame, const QRect& area)
{
    QRect placed(QPoint(0, 0), size.grownBy(frame));
    placed.moveCenter(ownerFrame.center());
    return inside(placed, area);
}

namespace {

QMargins frameOf(const QWidget* w)
{
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Before its first showing a window has no frame yet: the frame of a window already on the
// screen stands in for it, the owner's first.
QMargins frameFor(const QWidget* window, const QWidget* owner)
{
    QMargins frame = frameOf(window);
    if (!frame.isNull())
        return frame;
    if (owner && !(frame = frameOf(owner->window())).isNull())
        return frame;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && !(frame = frameOf(w)).isNull())
            return frame;
    return {};
}

}  // namespace

void placeOver(QWidget* window, const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return;
    const QRect ownerFrame = owner && owner->isVisible() ? owner->frameGeometry() : screen->availableGeometry();
    window->move(over(window->size(), frameFor(window, owner), ownerFrame, screen->availableGeometry()));
}

void keepInside(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect outer = window->geometry().marginsAdded(frameFor(window, window->parentWidget()));
    const QPoint at = inside(outer, screen->availableGeometry());
    if (at != outer.topLeft())
        window->move(at);
}

}  // namespace placement
