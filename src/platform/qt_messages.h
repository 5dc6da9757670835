#pragma once
// Message boxes shown with QMessageBox, each wide enough for its whole caption.

#include "platform/services.h"

class QtMessages : public Messages {
public:
    // The width a box needs for its caption to show whole in a title bar.
    static int captionWidth(const QString& caption);
    MsgAnswer show(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                   QWidget* parent = nullptr) override;
};
