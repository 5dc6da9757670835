#pragma once
// Activation of a window: it is opened (shown), or the person switches to it from another
// window of the program that is not modal over it. Not: the return from a modal window or
// message box that was open over it, nor the return from another program to the window that
// was active before. Windows connect their activation handler to activated() and never react
// to QEvent::WindowActivate themselves:
//
//     connectGuarded(new Activation(this), &Activation::activated, this, &TIshod::FormActivate);

#include <QObject>

class QWidget;

class Activation : public QObject {
    Q_OBJECT
public:
    // Watches a top-level window; owned by it.
    explicit Activation(QWidget* window);

    // Tells whether the focus that now arrives is the one the last opening brought
    // (the opening was already counted), and forgets it.
    bool takeOpening();

signals:
    void activated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool openingFocusDue_ = false;
};

namespace activation {
// The focus moved to a window of the program (nullptr: to no window of ours, i.e. another
// program). Fed from QGuiApplication::focusWindowChanged; tests call it where the platform
// cannot move the focus.
void focusMovedTo(QWidget* window);
}  // namespace activation
