#pragma once
// The field-visibility dialog of the main incoming window: the groups "Периодичность" (PerUto4),
// "Должность получателя" (DolgPolNas) and "Дело № Дата" (DeloNomer), keys "vPiri", "vUto4", "vDelo".

#include "widgets/field_visibility_dialog.h"

class TWhodPogas : public FieldVisibilityDialog {
    Q_OBJECT
public:
    // `form1` is the main incoming window whose groups are hidden or shown.
    explicit TWhodPogas(QWidget& form1, QWidget* parent = nullptr);
};
