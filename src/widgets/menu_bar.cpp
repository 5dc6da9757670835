#include "widgets/menu_bar.h"

#include <QApplication>
#include <QFocusEvent>

MenuBar::MenuBar(QWidget* parent) : QMenuBar(parent)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this && old && old != this && old->window() == window())
            heldFocus_ = old;
    });
}

void MenuBar::focusInEvent(QFocusEvent* event)
{
    QMenuBar::focusInEvent(event);
    // Reached by keyboard the bar has a highlighted menu; the focus arriving otherwise (the window
    // given back, a menu closed) finds none, and the person could do nothing from here.
    if (event->reason() == Qt::MenuBarFocusReason || activeAction())
        return;
    if (heldFocus_ && heldFocus_->window() == window() && heldFocus_->isVisible() && heldFocus_->isEnabled())
        heldFocus_->setFocus(Qt::OtherFocusReason);
    else
        focusNextChild();
}
