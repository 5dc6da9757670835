#include "widgets/completing_edit.h"

#include <QKeyEvent>

CompletingEdit::CompletingEdit(Completion completion, QWidget* parent)
    : QLineEdit(parent), completion_(std::move(completion))
{
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

void CompletingEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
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
    setSelection(end, cursor - end);
}
