#include "widgets/window_keeper.h"

#include "widgets/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace placement {

namespace {

// A window an open modal window keeps the person from: it asks for nothing, though the desktop
// may not yet have moved the focus from it to the modal window shown over it (the sign-in under
// the main window when the reminder opens).
bool blockedByModal(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->windowModality() != Qt::ApplicationModal)
        return false;
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal)
            return false;
    return true;
}

}  // namespace

QWidget* WindowKeeper::askerOf(const QWidget* dialog) const
{
    const auto usable = [dialog](QWidget* w) { return w && w != dialog && w->isVisible(); };
    QWidget* active = QApplication::activeWindow();
    if (usable(active) && !blockedByModal(active))
        return active;
    QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (usable(parent))
        return parent;
    // The desktop may not yet have given the focus back from a dialog that has just closed (a
    // box right after a question): the window that dialog returned to asks.
    if (usable(returnedTo_))
        return returnedTo_;
    return parent;
}

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // Shown or hidden by the program, not by the desktop (a window restored from the task bar
    // stays where the person left it).
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::ShowToParent || type == QEvent::Hide) && !event->spontaneous() &&
        watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
            if (type == QEvent::Show)
                showing(w);
            else if (type == QEvent::ShowToParent)
                shown(w);
            else
                hidden(w);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowKeeper::showing(QWidget* window)
{
    // A place the program gave (a move before the showing) is kept, as far as it lies inside; so
    // is the place of a window of its own (Qt's start corner, moved in as far as the frame needs).
    const bool placed = window->testAttribute(Qt::WA_Moved);
    if (placed || window->windowType() != Qt::Dialog)
        keepInside(window);
    if (window->windowType() != Qt::Dialog)
        return;
    Open opened;
    opened.asker = askerOf(window);
    opened.place = !placed;
    // Before the window is mapped: the desktop keeps it over that window.
    if (window->isModal() && opened.asker && window->windowHandle() && opened.asker->windowHandle())
        window->windowHandle()->setTransientParent(opened.asker->windowHandle());
    open_.insert(window, opened);
}

void WindowKeeper::shown(QWidget* window)
{
    // After the dialog's own show handling, which sizes a message box to its text and centres
    // a dialog over its parent (an owner that need not be the window asking).
    const auto found = open_.constFind(window);
    if (found == open_.cend() || !found->place)
        return;
    placeOver(window, found->asker);
    // Not a place the program gave: the next showing places it again.
    window->setAttribute(Qt::WA_Moved, false);
}

void WindowKeeper::hidden(QWidget* window)
{
    const auto found = open_.find(window);
    if (found == open_.end())
        return;
    const QPointer<QWidget> asker = found->asker;
    open_.erase(found);
    if (window->isModal() && asker && asker->isVisible() && !asker->isMinimized()) {
        asker->raise();
        asker->activateWindow();
        returnedTo_ = asker;
    }
}

}  // namespace placement
