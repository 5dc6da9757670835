#include "widgets/window_placement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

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

namespace {

QRect centredOver(const QSize& size, const QMargins& frame, const QRect& ownerFrame)
{
    QRect placed(QPoint(0, 0), size.grownBy(frame));
    placed.moveCenter(ownerFrame.center());
    return placed;
}

}  // namespace

QPoint over(const QSize& size, const QMargins& frame, const QRect& ownerFrame, const QRect& area)
{
    return inside(centredOver(size, frame, ownerFrame), area);
}

QPoint across(const QSize& size, const QMargins& frame, const QRect& ownerFrame, const QRect& area, int top)
{
    QRect placed = centredOver(size, frame, ownerFrame);
    placed.moveTop(area.top() + top);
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

// Where `owner` stands, for a window placed over it; the work area stands in for an owner not
// on the screen.
struct Ground {
    QRect ownerFrame;
    QRect area;
};

std::optional<Ground> groundOf(const QWidget* window, const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        return std::nullopt;
    const QRect area = screen->availableGeometry();
    return Ground{owner && owner->isVisible() ? owner->frameGeometry() : area, area};
}

// Puts the frame's top left at `at`. A window already made but not yet framed by the desktop
// takes a move as the place of its inside, so it is given that place, and the frame grows around
// it up to `at` (taken as the frame's place, the title bar would stand a frame higher: off the
// screen for a window at its top).
void moveFrameTo(QWidget* window, const QPoint& at, const QMargins& frame)
{
    if (window->testAttribute(Qt::WA_WState_Created) && frameOf(window).isNull())
        window->move(at + QPoint(frame.left(), frame.top()));
    else
        window->move(at);
}

}  // namespace

void placeOver(QWidget* window, const QWidget* owner)
{
    if (const auto ground = groundOf(window, owner)) {
        const QMargins frame = frameFor(window, owner);
        moveFrameTo(window, over(window->size(), frame, ground->ownerFrame, ground->area), frame);
    }
}

void placeAcross(QWidget* window, const QWidget* owner, int top)
{
    // Placed before its showing: the size the layout will give it then.
    if (QLayout* layout = window->layout())
        layout->activate();
    if (const auto ground = groundOf(window, owner)) {
        const QMargins frame = frameFor(window, owner);
        moveFrameTo(window, across(window->size(), frame, ground->ownerFrame, ground->area, top), frame);
    }
}

void keepInside(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QMargins frame = frameFor(window, window->parentWidget());
    const QRect outer = window->geometry().marginsAdded(frame);
    const QPoint at = inside(outer, screen->availableGeometry());
    if (at != outer.topLeft())
        moveFrameTo(window, at, frame);
}

}  // namespace placement
