#pragma once
// A round colour button of a window's command row: named, captioned, coloured, with its hint,
// as wide as its caption needs.

#include "widgets/color_button.h"

inline TdxfColorButton* commandButton(const char* name, const QString& caption, const QColor& colour,
                                      const QString& hint)
{
    auto* b = roundButton(name, caption, colour, hint);
    b->setFixedSize(b->fontMetrics().horizontalAdvance(caption) + 34, 34);
    return b;
}
