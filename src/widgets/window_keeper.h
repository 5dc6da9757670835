#pragma once
// Where the program's windows stand, and where the focus goes when a dialog closes.
//
// A dialog the program has not placed stands centred over the window that asks for it (the
// window active when it opens), wholly inside the work area. Shown modally, it is that window's
// transient child (the desktop keeps it over that window) and gives the focus back to that
// window when it closes, so that the person goes on where the dialog was asked for, not in
// whichever window the desktop picks. Any other window, wherever it was put, is moved in only as
// far as it reaches out of the work area. Install on the application.

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace placement {

class WindowKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window that asks for `dialog` as it opens now: the active window, else the dialog's
    // parent's window, else the window the last modal dialog returned to.
    QWidget* askerOf(const QWidget* dialog) const;
    void showing(QWidget* window);
    void shown(QWidget* window);
    void hidden(QWidget* window);

    // The dialogs open now, each with the window that asked for it.
    struct Open {
        QPointer<QWidget> asker;
        bool place = false;  // not placed by the program: placed here
    };
    QHash<QWidget*, Open> open_;
    QPointer<QWidget> returnedTo_;
};

}  // namespace placement
