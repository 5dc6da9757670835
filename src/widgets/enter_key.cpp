#include "widgets/enter_key.h"

#include "platform/handler_guard.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, QWidget* owner, std::function<void()> handler)
        : QObject(parent), owner_(owner), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                guarded(owner_, handler_);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* owner_;
    std::function<void()> handler_;
};

}  // namespace

void onEnter(QWidget* control, QWidget* owner, std::function<void()> handler)
{
    // An editable combo box gets its keys through its edit.
    QWidget* target = control;
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
        target = box->lineEdit();
    target->installEventFilter(new EnterFilter(target, owner, std::move(handler)));
}
