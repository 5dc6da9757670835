/*
 * Completes through the given function after each printable key that changed the text, keeping the
 * entry found for Enter or F4, and stamps each key so the mouse handlers can drop presses, double
 * clicks and drags stamped before it.
 */
#include "widgets/completing_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

CompletingEdit::CompletingEdit(Completion completion, QWidget* parent)
    : QLineEdit(parent), completion_(std::move(completion))
{
    // textEdited comes only from the person's edits, not from setText.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

void CompletingEdit::keyPressEvent(QKeyEvent* event)
{
    lastKeyTime_ = event->timestamp();
    const int key = event->key();
    // Only while the selection still runs to the end, the completed rest untouched.
    const bool takesEntry = (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F4) &&
                            !completed_.isEmpty() && hasSelectedText() && selectionEnd() == text().size();
    if (takesEntry)
        setText(completed_);
    edited_ = false;
    QLineEdit::keyPressEvent(event);
    if (takesEntry)
        event->accept();
    // Erasing, pasting and moving type nothing; a character the edit refused changed nothing.
    const QString typed = event->text();
    if (edited_ && !typed.isEmpty() && typed.at(0).isPrint())
        complete();
}

void CompletingEdit::complete()
{
    const QString text = this->text();
    if (text.isEmpty())
        return;
    completed_ = completion_(text);
    if (completed_.isEmpty() || !hasFocus())
        return;
    const int cursor = cursorPosition();
    setText(text.left(cursor) + completed_.mid(cursor));
    const int end = int(this->text().size());
    // A negative length selects back to the cursor, where typing goes on: "Lon" with entry
    // "London" shows "London" with "don" selected.
    setSelection(end, cursor - end);
}

bool CompletingEdit::overtaken(const QMouseEvent* event) const
{
    // A click comes late by a moment, not by seconds (the desktop's clock also wraps round).
    constexpr quint64 late = 5000;
    // A click stamped 10 150 with the last key at 10 200 is 50 ms late, so it is dropped.
    return event->timestamp() < lastKeyTime_ && lastKeyTime_ - event->timestamp() < late;
}

void CompletingEdit::mousePressEvent(QMouseEvent* event)
{
    if (overtaken(event)) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CompletingEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (overtaken(event)) {
        event->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void CompletingEdit::mouseMoveEvent(QMouseEvent* event)
{
    // Moves with no button down place nothing and pass.
    if (event->buttons() != Qt::NoButton && overtaken(event)) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}
