#pragma once
// Every control carries its name, so tests and the screen reader find it by that name.

#include <QString>
#include <QWidget>

template <class W>
W* named(W* widget, QAnyStringView name, const QString& hint = {})
{
    widget->setObjectName(name.toString());
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}
