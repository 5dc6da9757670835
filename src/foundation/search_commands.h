#pragma once
// The commands of both search windows: Obnovit (the starting conditions), the steps sBegin,
// sNext, sPred, sEnd, all at once WsehSrazu, the found-counter KRab, RabZero emptying the working
// file, the number of the card found last NPosNai and nWihod showing it.

#include "platform/activation.h"
#include "platform/handler_guard.h"
#include "widgets/color_button.h"

#include <QLineEdit>
#include <QToolButton>

struct SearchCommands {
    TdxfColorButton* Obnovit = nullptr;
    QToolButton* sBegin = nullptr;
    QToolButton* sNext = nullptr;
    QToolButton* sPred = nullptr;
    QToolButton* sEnd = nullptr;
    TdxfColorButton* WsehSrazu = nullptr;
    QLineEdit* KRab = nullptr;
    QToolButton* RabZero = nullptr;
    QLineEdit* NPosNai = nullptr;
    TdxfColorButton* nWihod = nullptr;

    // `round` makes the window's round buttons in its own size; `showHint` is nWihod's hint.
    using RoundButton = TdxfColorButton* (*)(const char* name, const QString& caption, const QString& hint);
    static SearchCommands create(RoundButton round, const QString& showHint);

    // Activation and Obnovit to `FormActivate`, each other command to its handler of the same name.
    template <class Window>
    void connectTo(Window* window) const
    {
        connectGuarded(new Activation(window), &Activation::activated, window, &Window::FormActivate);
        connectGuarded(Obnovit, &QAbstractButton::clicked, window, &Window::FormActivate);
        connectGuarded(sNext, &QAbstractButton::clicked, window, &Window::sNextClick);
        connectGuarded(sPred, &QAbstractButton::clicked, window, &Window::sPredClick);
        connectGuarded(sBegin, &QAbstractButton::clicked, window, &Window::sBeginClick);
        connectGuarded(sEnd, &QAbstractButton::clicked, window, &Window::sEndClick);
        connectGuarded(WsehSrazu, &QAbstractButton::clicked, window, &Window::WsehSrazuClick);
        connectGuarded(RabZero, &QAbstractButton::clicked, window, &Window::RabZeroClick);
        connectGuarded(nWihod, &QAbstractButton::clicked, window, &Window::nWihodClick);
    }
};
