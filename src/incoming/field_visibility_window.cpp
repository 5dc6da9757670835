/*
 * Builds the field-visibility dialog of the main incoming window by giving the shared dialog three
 * entries, each a caption, a group of that window and a key.
 */
#include "incoming/field_visibility_window.h"

TWhodPogas::TWhodPogas(QWidget& form1, QWidget* parent)
    : FieldVisibilityDialog(form1,
                            {{"Периодичность", "PerUto4", "vPiri"},
                             {"Должность получателя", "DolgPolNas", "vUto4"},
                             {"Дело № Дата", "DeloNomer", "vDelo"}},
                            parent)
{
    setObjectName(QStringLiteral("WhodPogas"));
}
