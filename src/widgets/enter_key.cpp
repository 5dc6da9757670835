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
    // An editable combo box takes the keys while it has the focus and passes them to its edit,
    // which may also get them straight: both are watched, and a key handled by one goes no further.
    auto* filter = new EnterFilter(control, owner, std::move(handler));
    control->installEventFilter(filter);
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
        box->lineEdit()->installEventFilter(filter);
}
