#pragma once
// The menu bar of every window of the program. Reached by keyboard (Alt), the bar takes the
// focus; a command of the bar itself that opens a window leaves it there when that window closes,
// with nothing highlighted, and the bar then swallows the keys (Escape no longer closes the
// window). This bar gives the focus back to the control that held it before the bar was reached.

#include <QMenuBar>
#include <QPointer>

class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MenuBar(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<QWidget> heldFocus_;  // the control the focus came from when the bar was reached
};
