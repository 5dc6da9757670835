#pragma once
// Drawing arithmetic of the round colour button, free of widgets so it can be checked by numbers.

#include <QColor>
#include <QRect>

#include <vector>

enum class TdxfButtonLayout { dxfGlyphLeft, dxfGlyphRight, dxfGlyphTop, dxfGlyphBottom };

namespace colorbutton {

// Moves B toward A by i/n in every channel; i = 0 gives B, i = n gives A. n must be above 0.
QColor mixColor(const QColor& a, const QColor& b, int i, int n);

// The colour a face is filled with before its rings: three fifths of the button's colour.
QColor baseColor(const QColor& color);

// One filled and outlined ellipse of a face; its bounding box excludes the right and bottom edges.
struct Ring {
    int x1, y1, x2, y2;
    QColor color;
    QRect box() const { return QRect(x1, y1, x2 - x1, y2 - y1); }
};

// The rings of a w x h face in drawing order, over a face already filled with baseColor().
// The pressed face adds a second highlight toward the lower right. A face whose half-diagonal
// rounds to 0 has no rings.
std::vector<Ring> faceRings(int w, int h, const QColor& color, bool pressed);

// Where the glyph and each caption line go on a w x h button.
struct CaptionMetrics {
    int glyphWidth = 0;
    int glyphHeight = 0;
    std::vector<int> lineWidths;  // one per caption line
    int lineHeight = 0;
};
struct CaptionPlacement {
    QPoint glyph;
    std::vector<QRect> lines;  // each line is centred across its rectangle
};
CaptionPlacement placeCaption(int w, int h, const CaptionMetrics& metrics, TdxfButtonLayout layout,
                              bool shownDown, bool enabled);

// The caption colour of a disabled button over the face colour `under`: a grey, dark on a light
// face and light on a dark one, so that the caption still reads while it looks disabled.
QColor disabledCaptionColor(const QColor& under);

// The window shape of a w x h button: the ellipse just outside its rectangle.
QRect maskEllipse(int w, int h);

// The dotted focus mark of a w x h button, inside its edge.
QRect focusEllipse(int w, int h);

}  // namespace colorbutton
