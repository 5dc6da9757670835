#include "platform/activation.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Menus, drop-down lists and tips take the focus on some platforms; they are part of their window.
bool transient(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

bool ownedBy(const QWidget* window, const QWidget* owner)
{
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

// The windows that a modal window keeps the person from while it is open: every window of the
// program that was open before it (application modal) or the windows it was opened over
// (window modal); never the windows opened from it.
QList<QPointer<QWidget>> blockedBy(QWidget* modal)
{
    QList<QPointer<QWidget>> blocked;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == modal || !w->isVisible() || transient(w) || ownedBy(w, modal))
            continue;
        if (modal->windowModality() == Qt::WindowModal && !ownedBy(modal, w))
            continue;
        blocked.append(w);
    }
    return blocked;
}

// Remembers the last window of the program that had the focus, across focus spent in other
// programs, and decides for each arrival whether it is an activation.
class FocusTracker : public QObject {
public:
    static FocusTracker& instance()
    {
        static QPointer<FocusTracker> tracker;
        if (!tracker)
            tracker = new FocusTracker;
        return *tracker;
    }

    void movedTo(QWidget* window)
    {
        if (!window) {
            return;  // another program: the window we come back from stays remembered
        }
        window = window->window();
        if (transient(window))
            return;

        const bool hadLast = hadLast_;
        const bool sameWindow = hadLast && last_ == window;
        const bool fromModalOver = lastModal_ && lastBlocked_.contains(window);

        // Remember the new window before its handler runs: the handler may open boxes of its own.
        last_ = window;
        hadLast_ = true;
        lastModal_ = window->isModal();
        lastBlocked_ = lastModal_ ? blockedBy(window) : QList<QPointer<QWidget>>();

        Activation* activation = window->findChild<Activation*>(QString(), Qt::FindDirectChildrenOnly);
        if (!activation || activation->takeOpening())
            return;
        if (hadLast && !sameWindow && !fromModalOver)
            emit activation->activated();
    }

private:
    FocusTracker() : QObject(qApp)
    {
        if (QWidget* active = QApplication::activeWindow())
            movedTo(active);
        connect(qApp, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow* focus) { movedTo(widgetOf(focus)); });
    }

    static QWidget* widgetOf(QWindow* focus)
    {
        if (!focus)
            return nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == focus)
                return w;
        return nullptr;
    }

    QPointer<QWidget> last_;
    bool hadLast_ = false;  // last_ may be gone by now, but it was a window of ours
    bool lastModal_ = false;
    QList<QPointer<QWidget>> lastBlocked_;
};

}  // namespace

Activation::Activation(QWidget* window) : QObject(window), window_(window)
{
    FocusTracker::instance();
    window->installEventFilter(this);
}

bool Activation::takeOpening()
{
    return std::exchange(openingFocusDue_, false);
}

bool Activation::eventFilter(QObject* watched, QEvent* event)
{
    // ShowToParent follows an explicit show, after the window's own show handling; a window
    // restored from the task bar gets none.
    if (watched == window_ && event->type() == QEvent::ShowToParent && window_->isWindow()) {
        const QWindow* handle = window_->windowHandle();
        openingFocusDue_ = !handle || QGuiApplication::focusWindow() != handle;
        emit activated();
    }
    return QObject::eventFilter(watched, event);
}

namespace activation {

void focusMovedTo(QWidget* window)
{
    FocusTracker::instance().movedTo(window);
}

}  // namespace activation
