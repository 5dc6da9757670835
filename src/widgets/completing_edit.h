#pragma once
// The edit of a pick-list box, completing inline as a line edit does with an inline completer,
// the entry found by a function it is given (an index, where a completer would go through every
// entry at every key): a character typed completes the whole text to the entry found, the
// entry's rest put after the cursor and selected, in the edit that has the focus; Enter (or F4)
// while that rest is still selected takes the entry as it is spelt.
//
// A click the desktop hands over late (a window manager that takes the click to focus the window
// passes it on afterwards) may arrive after keys typed once the person had clicked: its cursor
// placement would come after them, drop the selected rest and put the next keys behind it
// ("Морозов В.П.В.П."). A press, double click or drag older than the last key typed is one the
// keys have overtaken; it places nothing.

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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void complete();
    // Whether the keys typed have overtaken this press, double click or drag.
    bool overtaken(const QMouseEvent* event) const;

    Completion completion_;
    QString completed_;  // the entry found for the last text completed
    bool edited_ = false;
    quint64 lastKeyTime_ = 0;  // the desktop's time stamp of the last key typed (milliseconds)
};
