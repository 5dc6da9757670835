#pragma once
// Every user-event handler runs inside the guard: an error ends the handler and shows one
// standard error box (caption: the program's title; text: what failed and on which file).
// No exception crosses the Qt event loop.
//
//     connectGuarded(nSave, &QPushButton::clicked, this, &TForm1::nSaveClick);
//     connectGuarded(Spisok, &QTableView::clicked, this, [this](const QModelIndex& i) { ... });
//     guarded(this, [&] { ... });  // an event override or a timer

#include <QObject>
#include <QString>

#include <concepts>
#include <functional>
#include <utility>

class QWidget;

// The standard error box, through the message service; never throws.
void showErrorBox(const QString& text, QWidget* owner = nullptr) noexcept;

namespace handlerguard {
// Shows the box for the exception being handled; call only inside a catch block.
void reportCurrentException(QWidget* owner) noexcept;
}  // namespace handlerguard

// Runs a handler; false when an error ended it (the box has been shown).
template <typename Handler>
bool guarded(QWidget* owner, Handler&& handler) noexcept
{
    try {
        std::invoke(std::forward<Handler>(handler));
        return true;
    } catch (...) {
        handlerguard::reportCurrentException(owner);
        return false;
    }
}

namespace handlerguard {

// A slot that runs its handler in the guard. It takes as many of the signal's arguments as the
// handler accepts, so Qt's connect drops the rest as it does for a plain lambda.
template <typename Handler>
struct GuardedSlot {
    QWidget* owner;
    Handler handler;

    template <typename... Args>
        requires std::invocable<Handler&, Args...>
    void operator()(Args&&... args)
    {
        guarded(owner, [&] { std::invoke(handler, std::forward<Args>(args)...); });
    }
};

template <typename Owner, typename Method>
auto bindOwner(Owner* owner, Method method)
{
    return [owner, method](auto&&... args)
               -> decltype(std::invoke(method, owner, std::forward<decltype(args)>(args)...)) {
        return std::invoke(method, owner, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace handlerguard

// Connects a signal to a handler that runs in the guard; the owner is the connection's context
// and the parent of the error box.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, QWidget* owner,
                                       Handler handler)
{
    return QObject::connect(sender, signal, owner,
                            handlerguard::GuardedSlot<Handler>{owner, std::move(handler)});
}

// The same for a member handler of the owner: connectGuarded(button, &QPushButton::clicked, this, &TForm1::nSaveClick).
template <typename Sender, typename Signal, typename Owner, typename Result, typename... Params>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Owner* owner,
                                       Result (Owner::*method)(Params...))
{
    return connectGuarded(sender, signal, owner, handlerguard::bindOwner(owner, method));
}
