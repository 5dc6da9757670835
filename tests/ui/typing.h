#pragma once
// Key presses and double clicks as the person makes them, for the window tests (no QtTest in the build).

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

inline void doubleClick(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

inline void pressKey(QWidget* target, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Alt pressed and let go alone, as the person reaches a window's menu bar by keyboard.
inline void pressAltAlone(QWidget* target)
{
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &shortcut);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Types the characters one by one; digits, letters and punctuation only.
inline void typeText(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        int key = c.toUpper().unicode();
        if (c.unicode() >= 0x400)
            key = Qt::Key_unknown;
        pressKey(target, key, QString(c));
    }
}
