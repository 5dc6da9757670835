#pragma once
// What the window tests look up and read back: a control by its name, the message boxes shown.

#include "platform/message_double.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

// The control `name` inside `owner`; a missing one fails the test.
template <class W = QWidget>
W* namedControl(const QObject& owner, const char* name)
{
    W* w = owner.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Captions and texts of the boxes shown since the last call.
inline QStringList takeBoxes(MessagesDouble& messages)
{
    QStringList shown;
    for (const auto& box : messages.boxes)
        shown << box.caption + QStringLiteral(": ") + box.text;
    messages.boxes.clear();
    return shown;
}
