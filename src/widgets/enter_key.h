#pragma once
// Enter (Return or the keypad's Enter) in an edit or an editable combo box runs a handler
// instead of reaching the control; every other key passes. The handler runs in the guard.

#include <functional>

class QWidget;

void onEnter(QWidget* control, QWidget* owner, std::function<void()> handler);
