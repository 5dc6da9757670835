#pragma once
// Prints a window's picture on one landscape page, scaled to fit, after the print dialog.

#include "platform/services.h"

class QtWindowPrinter : public WindowPrinter {
public:
    bool print(QWidget* window) override;
};
