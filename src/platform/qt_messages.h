#pragma once
// Message boxes shown with QMessageBox, each wide enough for its whole caption.

#include "platform/services.h"

class QtMessages : public Messages {
public:
    MsgAnswer show(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons,
                   QWidget* parent = nullptr) override;
};
