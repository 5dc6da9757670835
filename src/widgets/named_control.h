#pragma once
// Every control carries its name from the window's design as its objectName, so tests and the
// windows' own code find it; most also carry a hint.

#include <QString>
#include <QWidget>

template <class W>
W* named(W* widget, const char* name, const QString& hint = {})
{
    widget->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}
