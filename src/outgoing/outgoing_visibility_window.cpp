/*
 * Configures the shared field-visibility dialog with five entries, each giving a caption, the
 * object name of a control in the outgoing card window and its stored key.
 */
#include "outgoing/outgoing_visibility_window.h"

TIshodPogas::TIshodPogas(QWidget& ishod, QWidget* parent)
    : FieldVisibilityDialog(ishod,
                            {{"Носитель", "NositelIsh", "iNosi"},
                             {"Дата контроля", "DKont", "iDKon"},
                             {"Важность", "nWagnOkno", "iWagn"},
                             {"Контроль", "Kontrol", "iKont"},
                             {"Дело № Дата", "DeloNomer", "iDeNo"}},
                            parent)
{
    setObjectName(QStringLiteral("IshodPogas"));
}
