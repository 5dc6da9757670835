#pragma once
// The edit of a pick-list box, completing inline as a line edit does with an inline completer,
// the entry found by a function it is given (an index, where a completer would go through every
// entry at every key): a character typed completes the whole text to the entry found, the
// entry's rest put after the cursor and selected, in the edit that has the focus; Enter (or F4)
// while that rest is still selected takes the entry as it is spelt.

#include <QLineEdit>

#include <functional>

class CompletingEdit : public QLineEdit {
    Q_OBJECT
public:
    // The entry a text completes to; empty for none.
    using Completion = std::function<QString(const QString& text)>;
    explicit CompletingEdit(Completion completion, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void complete();

    Completion completion_;
    QString completed_;  // the entry found for the last text completed
    bool edited_ = false;
};
