#pragma once
// Colours of the windows: stored colour values (0x00BBGGRR) as Qt colours, and backgrounds
// painted under a widget's children.

#include "core/text/colour_text.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace windowcolours {

inline QColor qcolour(colourtext::Colour colour) { return QColor::fromRgb(colourtext::toQRgb(colour)); }

inline colourtext::Colour stored(const QColor& colour) { return colourtext::fromQRgb(colour.rgb()); }

// The widget's own background, and its text colour when given.
inline void paint(QWidget* widget, const QColor& background, const QColor& text = {})
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The colours of an edit's text area.
inline void paintEdit(QWidget* edit, const QColor& base, const QColor& text)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    edit->setPalette(palette);
}

}  // namespace windowcolours
