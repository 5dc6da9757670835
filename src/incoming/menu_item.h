#pragma once
// A menu item with its objectName, as the windows' tests find it.

#include <QAction>
#include <QMenu>

inline QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}
