#pragma once
// Test double of window printing: records the windows sent to the printer.

#include "platform/services.h"

#include <QList>

class WindowPrinterDouble : public WindowPrinter {
public:
    bool print(QWidget* window) override
    {
        windows.append(window);
        return printed;
    }

    QList<QWidget*> windows;
    bool printed = true;  // false: the person cancelled the print dialog
};
