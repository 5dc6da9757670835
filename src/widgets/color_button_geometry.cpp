/*
 * Does the button's drawing arithmetic in integer pixels: colours are mixed per channel and
 * rounded ties to even, faces are series of shrinking ellipses converging on a highlight point,
 * and the glyph and caption block are centred according to the layout.
 */
#include "widgets/color_button_geometry.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace colorbutton {
namespace {

// Nearest integer, ties to even.
int roundEven(double value)
{
    // std::nearbyint follows the rounding mode, which is ties to even unless it was changed.
    return static_cast<int>(std::nearbyint(value));
}

int mixChannel(int a, int b, int i, int n)
{
    const int d = (a - b) * i;
    // b + (a − b)·i/n clamped to 0–255: black over 200 with i = 2, n = 5 gives 120.
    return qBound(0, roundEven(b + static_cast<double>(d) / n), 255);
}

int halfDiagonal(int w, int h)
{
    // Halves are integer divisions first; 100 x 40 gives √2900 ≈ 53.85, rounded to 54.
    const double cx = w / 2;
    const double cy = h / 2;
    return roundEven(std::sqrt(cx * cx + cy * cy));
}

}  // namespace

QColor mixColor(const QColor& a, const QColor& b, int i, int n)
{
    return QColor(mixChannel(a.red(), b.red(), i, n), mixChannel(a.green(), b.green(), i, n),
                  mixChannel(a.blue(), b.blue(), i, n));
}

QColor baseColor(const QColor& color)
{
    return mixColor(Qt::black, color, 2, 5);
}

namespace {

// a·i/r with the integer product first, so exact halves stay exact for the rounding.
double part(int a, int i, int r)
{
    return static_cast<double>(a * i) / r;
}

}  // namespace

std::vector<Ring> faceRings(int w, int h, const QColor& color, bool pressed)
{
    std::vector<Ring> rings;
    const QColor base = baseColor(color);
    const int r = halfDiagonal(w, h);
    if (r == 0)
        return rings;
    // The colours run to 1.2·r, so the ring at i = r stops about five sixths of the way to white;
    // 100 x 40 has r = 54, n = 65.
    const int n = roundEven(1.2 * r);
    const int w5 = w / 5;
    const int h5 = h / 5;
    const int w10 = w / 10;
    const int h10 = h / 10;
    for (int i = 0; i <= r; ++i) {
        // Ring i shrinks from the whole face at i = 0 to the point (w/5, h/5) at i = r; ring 27 of
        // 100 x 40 is (10, 4)–(60, 24).
        const Ring ring{roundEven(part(w5, i, r)), roundEven(part(h5, i, r)), roundEven(w - part(w - w5, i, r)),
                        roundEven(h - part(h - h5, i, r)), mixColor(Qt::white, base, i, n)};
        rings.push_back(ring);
        if (pressed && ring.x1 > 3 * w10 && ring.y1 > 3 * h10)
            break;
    }
    if (!pressed)
        return rings;

    // The second series uses the face less a tenth per side and converges four fifths along it,
    // its base-coloured first ring covering the middle of the first series; 100 x 40 gives (10,
    // 4)–(90, 36), r2 = 43, end (74, 30).
    const int w2 = w - 2 * w10;
    const int h2 = h - 2 * h10;
    const int r2 = halfDiagonal(w2, h2);
    if (r2 == 0)
        return rings;
    const int n2 = roundEven(1.2 * r2);
    const int w52 = w2 / 5;
    const int h52 = h2 / 5;
    for (int i = 0; i <= r2; ++i) {
        rings.push_back({w10 + roundEven(part(w2 - w52, i, r2)), h10 + roundEven(part(h2 - h52, i, r2)),
                         w10 + w2 - roundEven(part(w52, i, r2)), h10 + h2 - roundEven(part(h52, i, r2)),
                         mixColor(Qt::white, base, i, n2)});
    }
    return rings;
}

CaptionPlacement placeCaption(int w, int h, const CaptionMetrics& m, TdxfButtonLayout layout,
                              bool shownDown, bool enabled)
{
    const int lines = static_cast<int>(m.lineWidths.size());
    const int th = lines * m.lineHeight;
    int tw = 0;
    for (int lw : m.lineWidths)
        tw = qMax(tw, lw);
    const int gw = m.glyphWidth;
    const int gh = m.glyphHeight;
    // The 4-pixel gap appears only with both a glyph and text.
    const int sp = gw > 0 && tw > 0 ? 4 : 0;

    int gx = 0, gy = 0, tx = 0, ty = 0;
    switch (layout) {
    case TdxfButtonLayout::dxfGlyphLeft:
        // Glyph, gap and text are centred as one row across, each alone down; w = 100, glyph 16,
        // text 40 puts the glyph at 20 and the text at 40.
        gx = (w - gw - sp - tw) / 2;
        gy = (h - gh) / 2;
        tx = gx + gw + sp;
        ty = (h - th) / 2;
        break;
    case TdxfButtonLayout::dxfGlyphRight:
        tx = (w - gw - sp - tw) / 2;
        ty = (h - th) / 2;
        gx = tx + tw + sp;
        gy = (h - gh) / 2;
        break;
    case TdxfButtonLayout::dxfGlyphTop:
        gx = (w - gw) / 2;
        gy = (h - gh - th - sp) / 2;
        tx = (w - tw) / 2;
        ty = gy + gh + sp;
        break;
    case TdxfButtonLayout::dxfGlyphBottom:
        tx = (w - tw) / 2;
        ty = (h - gh - th - sp) / 2;
        gx = (w - gw) / 2;
        gy = ty + th + sp;
        break;
    }
    if (shownDown) {
        ++gx;
        ++gy;
        ++tx;
        ++ty;
    }

    CaptionPlacement placement;
    placement.glyph = QPoint(gx, gy);
    for (int k = 0; k < lines; ++k) {
        int offset = 0;
        // Disabled, the rectangle starts offset to the right while its right edge is kept; with
        // the glyph on the right, a 30-wide line of a 40-wide block gets offset 10 and sits flush
        // right.
        if (!enabled) {
            const int lw = m.lineWidths[k];
            if (layout == TdxfButtonLayout::dxfGlyphTop || layout == TdxfButtonLayout::dxfGlyphBottom)
                offset = (tw - lw) / 2;
            else if (layout == TdxfButtonLayout::dxfGlyphRight)
                offset = tw - lw;
        }
        const int top = ty + k * m.lineHeight;
        placement.lines.emplace_back(QPoint(tx + offset, top), QPoint(tx + tw - 1, top + m.lineHeight - 1));
    }
    return placement;
}

namespace {

// Relative luminance of a colour as the eye weighs its channels.
double luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

QColor disabledCaptionColor(const QColor& under)
{
    const QColor dark(0x60, 0x60, 0x60), light(0xE0, 0xE0, 0xE0);
    return contrast(dark, under) >= contrast(light, under) ? dark : light;
}

QRect maskEllipse(int w, int h)
{
    return QRect(-1, -1, w + 2, h + 2);
}

QRect focusEllipse(int w, int h)
{
    // Inset three pixels at left and top, four at right and bottom: 100 x 40 spans x 3–95, y 3–35.
    return QRect(3, 3, w - 7, h - 7);
}

}  // namespace colorbutton
