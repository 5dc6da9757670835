#pragma once
// The field-visibility dialog of the outgoing card window: hides or shows five optional fields
// or groups of that window (keys "iNosi", "iDKon", "iWagn", "iKont", "iDeNo").

#include "widgets/field_visibility_dialog.h"

class TIshodPogas : public FieldVisibilityDialog {
    Q_OBJECT
public:
    // `ishod` is the outgoing card window whose controls are hidden or shown.
    explicit TIshodPogas(QWidget& ishod, QWidget* parent = nullptr);
};
