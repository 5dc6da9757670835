#include "widgets/color_button.h"
#include "widgets/color_button_geometry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Qt's own route for a key that may be a shortcut, as a window system delivers it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

using colorbutton::CaptionMetrics;
using colorbutton::faceRings;
using colorbutton::placeCaption;

namespace {

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void press(QWidget* w, QPoint at) { mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
void moveHeld(QWidget* w, QPoint at) { mouse(w, QEvent::MouseMove, at, Qt::LeftButton); }
void release(QWidget* w, QPoint at) { mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }
void clickAt(QWidget* w, QPoint at)
{
    press(w, at);
    release(w, at);
}

// Counts the clicks a button fires.
struct Clicks {
    explicit Clicks(QAbstractButton* button)
    {
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++count; });
    }
    // Lets queued work (a delayed click) run for up to ms milliseconds or until a click arrives.
    void waitUpTo(int ms)
    {
        const int before = count;
        QElapsedTimer clock;
        clock.start();
        while (count == before && clock.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    int count = 0;
};

}  // namespace

TEST(ColorButtonGeometry, MixColorAndBase)
{
    const QColor a(250, 10, 0), b(0, 100, 201);
    EXPECT_EQ(colorbutton::mixColor(a, b, 0, 7), b);
    EXPECT_EQ(colorbutton::mixColor(a, b, 7, 7), a);
    // 201 + (0 - 201) * 1 / 2 = 100.5: ties go to the even neighbour.
    EXPECT_EQ(colorbutton::mixColor(a, b, 1, 2), QColor(125, 55, 100));
    EXPECT_EQ(colorbutton::baseColor(Qt::white), QColor(153, 153, 153));
    EXPECT_EQ(colorbutton::baseColor(QColor(166, 202, 240)), QColor(100, 121, 144));
}

TEST(ColorButtonGeometry, RingsOfAStandardButton)
{
    const QColor white(Qt::white);
    const auto raised = faceRings(100, 40, white, false);
    ASSERT_EQ(raised.size(), 55u);
    EXPECT_EQ(raised.front().box(), QRect(0, 0, 100, 40));
    EXPECT_EQ(raised.front().color, QColor(153, 153, 153));
    EXPECT_EQ(raised.back().box(), QRect(20, 8, 0, 0));
    // The last ring is 54/65 of the way to white.
    EXPECT_EQ(raised.back().color, colorbutton::mixColor(white, QColor(153, 153, 153), 54, 65));

    const auto pressed = faceRings(100, 40, white, true);
    ASSERT_EQ(pressed.size(), 99u);
    EXPECT_EQ(pressed[54].box(), QRect(20, 8, 0, 0));
    EXPECT_EQ(pressed[55].box(), QRect(10, 4, 80, 32));
    EXPECT_EQ(pressed.back().box(), QRect(74, 30, 0, 0));
}

TEST(ColorButtonGeometry, ExactHalvesOfTheRingCornersRoundToEven)
{
    // The corner is the integer product divided by the ring count: 52 - 42 * 17 / 28 = 26.5 -> 26.
    struct Case {
        int w, h;
        bool pressed;
        int fromEnd;  // ring counted from the last one
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {18, 52, false, 28 - 17, 2, 6, 9, 26},
        {20, 56, false, 30 - 21, 3, 8, 9, 24},
        {15, 52, true, 22 - 15, 9, 28, 13, 42},  // second set of the pressed face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const auto rings = faceRings(c.w, c.h, Qt::red, c.pressed);
        ASSERT_GT(rings.size(), std::size_t(c.fromEnd));
        const auto& ring = rings[rings.size() - 1 - std::size_t(c.fromEnd)];
        EXPECT_EQ(ring.x1, c.x1);
        EXPECT_EQ(ring.y1, c.y1);
        EXPECT_EQ(ring.x2, c.x2);
        EXPECT_EQ(ring.y2, c.y2);
    }
}

TEST(ColorButtonGeometry, TinyButtonsHaveFewOrNoRings)
{
    struct Case {
        int w, h;
        size_t raised, pressed;
    };
    // Below 2 x 2 the half-diagonal is 0 and there is nothing to shade; a 5 x 5 pressed face
    // stops its first set after the ring at (1, 1).
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0},
                          {2, 1, 2, 4}, {0, 3, 2, 4}, {5, 5, 4, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const auto raised = faceRings(c.w, c.h, Qt::red, false);
        const auto pressed = faceRings(c.w, c.h, Qt::red, true);
        EXPECT_EQ(raised.size(), c.raised);
        EXPECT_EQ(pressed.size(), c.pressed);
        for (const auto& ring : pressed) {
            EXPECT_GE(ring.x1, 0);
            EXPECT_LE(ring.x2, c.w);
            EXPECT_LE(ring.y2, c.h);
        }
    }
    // The widgets of those sizes paint without trouble.
    for (const Case& c : cases) {
        TdxfColorButton button;
        button.setColor(Qt::red);
        button.resize(c.w, c.h);
        const QImage picture = button.grab().toImage();
        if (c.w > 0 && c.h > 0) {
            EXPECT_EQ(picture.pixelColor(0, 0), QColor(153, 0, 0));
        }
    }
}

TEST(ColorButtonGeometry, CaptionPlacement)
{
    using L = TdxfButtonLayout;
    CaptionMetrics twoLines;
    twoLines.lineWidths = {30, 50};
    twoLines.lineHeight = 13;

    // Two lines, no glyph: the block of 26 pixels is centred; each line centred across 50.
    auto p = placeCaption(100, 40, twoLines, L::dxfGlyphLeft, false, true);
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0], QRect(25, 7, 50, 13));
    EXPECT_EQ(p.lines[1], QRect(25, 20, 50, 13));

    // Shown down moves everything one pixel right and down.
    p = placeCaption(100, 40, twoLines, L::dxfGlyphLeft, true, true);
    EXPECT_EQ(p.lines[0], QRect(26, 8, 50, 13));

    // Disabled with the glyph on the right: each line right-aligned at the block's right edge.
    p = placeCaption(100, 40, twoLines, L::dxfGlyphRight, false, false);
    EXPECT_EQ(p.lines[0], QRect(45, 7, 30, 13));
    EXPECT_EQ(p.lines[1], QRect(25, 20, 50, 13));
    p = placeCaption(100, 40, twoLines, L::dxfGlyphRight, false, true);
    EXPECT_EQ(p.lines[0], QRect(25, 7, 50, 13));
    // Disabled, glyph on top: the shorter line's rectangle starts half its slack in.
    p = placeCaption(100, 40, twoLines, L::dxfGlyphTop, false, false);
    EXPECT_EQ(p.lines[0].left(), 35);

    // A glyph with no caption: no spacing, the glyph centred.
    CaptionMetrics glyphOnly;
    glyphOnly.glyphWidth = 16;
    glyphOnly.glyphHeight = 16;
    glyphOnly.lineHeight = 13;
    for (L layout : {L::dxfGlyphLeft, L::dxfGlyphRight, L::dxfGlyphTop, L::dxfGlyphBottom})
        EXPECT_EQ(placeCaption(100, 40, glyphOnly, layout, false, true).glyph, QPoint(42, 12));

    // Glyph and caption: 4 pixels between them; integer halves round toward zero.
    CaptionMetrics both = twoLines;
    both.glyphWidth = 16;
    both.glyphHeight = 16;
    p = placeCaption(100, 40, both, L::dxfGlyphLeft, false, true);
    EXPECT_EQ(p.glyph, QPoint(15, 12));
    EXPECT_EQ(p.lines[0].left(), 35);
    p = placeCaption(100, 40, both, L::dxfGlyphTop, false, true);
    EXPECT_EQ(p.glyph, QPoint(42, -3));
    EXPECT_EQ(p.lines[0].top(), 17);
    p = placeCaption(100, 40, both, L::dxfGlyphBottom, false, true);
    EXPECT_EQ(p.lines[0].top(), -3);
    EXPECT_EQ(p.glyph, QPoint(42, 27));
}

TEST(ColorButton, Defaults)
{
    TdxfColorButton button;
    EXPECT_EQ(button.size(), QSize(100, 40));
    EXPECT_EQ(button.color(), QColor(Qt::white));
    EXPECT_TRUE(button.caption().isEmpty());
    button.setCaption({QStringLiteral("Новая"), QStringLiteral("карточка")});
    EXPECT_EQ(button.text(), QStringLiteral("Новая\nкарточка"));
    EXPECT_EQ(button.caption().size(), 2);
}

TEST(ColorButton, PressLeaveEnterReleaseClicksOnce)
{
    TdxfColorButton button;
    Clicks clicks(&button);
    const QPoint inside(50, 20), outside(150, 20);

    press(&button, inside);
    EXPECT_TRUE(button.isShownDown());
    moveHeld(&button, outside);
    EXPECT_FALSE(button.isShownDown());
    moveHeld(&button, inside);
    EXPECT_TRUE(button.isShownDown());
    release(&button, inside);
    EXPECT_FALSE(button.isShownDown());
    EXPECT_EQ(clicks.count, 1);

    // Released away from the button: no click.
    press(&button, inside);
    moveHeld(&button, outside);
    release(&button, outside);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(button.isShownDown());
}

TEST(ColorButton, DisabledNeverFires)
{
    QWidget window;
    auto* button = new TdxfColorButton(&window);
    button->setText(QStringLiteral("&Сохранить"));
    window.show();
    QApplication::setActiveWindow(&window);
    Clicks clicks(button);
    const auto accelerator = [&] {
        qt_sendShortcutOverrideEvent(&window, 0, 0x421 /* С */, Qt::AltModifier,
                                     QStringLiteral("с"), false, 1);
        QApplication::processEvents();
    };

    // The accelerator works while the button is enabled.
    accelerator();
    clicks.waitUpTo(500);
    ASSERT_EQ(clicks.count, 1);

    button->setEnabled(false);
    clickAt(button, QPoint(50, 20));
    button->click();
    accelerator();
    button->animateClick();
    clicks.waitUpTo(300);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(button->isShownDown());
}

TEST(ColorButton, TabReachesItSpacePressesItAndTheFocusIsMarked)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* button = new TdxfColorButton(&window);
    button->setText(QStringLiteral("&Сохранить"));
    auto* last = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    Clicks clicks(button);
    const QImage unfocused = button->grab().toImage();

    first->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(first, &tab);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_NE(button->grab().toImage(), unfocused) << "the focus mark is drawn";
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(button, &space);
    }
    EXPECT_EQ(clicks.count, 1);
    QApplication::sendEvent(button, &tab);
    EXPECT_TRUE(last->hasFocus());
    EXPECT_EQ(button->grab().toImage(), unfocused);

    qt_sendShortcutOverrideEvent(&window, 0, 0x421 /* С */, Qt::AltModifier, QStringLiteral("с"), false, 1);
    QApplication::processEvents();
    clicks.waitUpTo(500);
    EXPECT_EQ(clicks.count, 2) << "its accelerator works";
}

TEST(ColorButton, GroupButtonsLatchOneAtATime)
{
    QWidget parent;
    auto* a = new TdxfColorButton(&parent);
    auto* b = new TdxfColorButton(&parent);
    auto* other = new TdxfColorButton(&parent);
    auto* plain = new TdxfColorButton(&parent);
    a->setGroupIndex(1);
    b->setGroupIndex(1);
    other->setGroupIndex(2);
    const QPoint inside(50, 20);

    // A plain button never stays down.
    plain->setChecked(true);
    EXPECT_FALSE(plain->isChecked());
    clickAt(plain, inside);
    EXPECT_FALSE(plain->isShownDown());

    other->setChecked(true);
    clickAt(a, inside);
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(a->isShownDown());
    clickAt(b, inside);
    EXPECT_TRUE(b->isChecked());
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(other->isChecked());  // another group is left alone

    // Without AllowAllUp a click leaves the down button down; with it, the click raises it.
    clickAt(b, inside);
    EXPECT_TRUE(b->isChecked());
    b->setAllowAllUp(true);
    clickAt(b, inside);
    EXPECT_FALSE(b->isChecked());

    // Setting Down notifies the group like a click.
    a->setChecked(true);
    b->setChecked(true);
    EXPECT_FALSE(a->isChecked());

    // A release outside a raised group button leaves it raised.
    press(a, inside);
    moveHeld(a, QPoint(150, 20));
    release(a, QPoint(150, 20));
    EXPECT_FALSE(a->isChecked());

    // Leaving the group raises the button.
    b->setGroupIndex(0);
    EXPECT_FALSE(b->isChecked());
}

TEST(ColorButton, WindowIsCutToTheEllipse)
{
    QWidget window;
    auto* shown = new TdxfColorButton(&window);
    auto* hidden = new TdxfColorButton(&window);
    hidden->hide();
    window.show();

    shown->resize(80, 30);
    hidden->resize(60, 24);  // resized while hidden
    hidden->show();
    for (auto* button : {shown, hidden}) {
        SCOPED_TRACE(button->width());
        const QRegion expected(QRect(-1, -1, button->width() + 2, button->height() + 2), QRegion::Ellipse);
        EXPECT_EQ(button->mask(), expected);
        EXPECT_FALSE(button->mask().contains(QPoint(0, 0)));
        EXPECT_TRUE(button->mask().contains(QPoint(button->width() / 2, button->height() / 2)));
    }
}

namespace {

double luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The strongest contrast between a pixel of the caption and the face beneath it.
double captionContrast(const QColor& colour)
{
    TdxfColorButton button;
    button.resize(100, 40);
    button.setColor(colour);
    button.setEnabled(false);
    const QImage blank = button.grab().toImage();
    button.setText(QStringLiteral("Вставить"));
    const QImage captioned = button.grab().toImage();
    double best = 1.0;
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x) {
            const double a = luminance(blank.pixelColor(x, y)), b = luminance(captioned.pixelColor(x, y));
            best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
    return best;
}

}  // namespace

// A disabled caption still reads on the button's own colour, light or dark.
TEST(ColorButton, ADisabledCaptionReadsOnItsColour)
{
    const QColor colours[] = {QColor(Qt::cyan),         QColor(0xC0, 0xFF, 0xFF), QColor(0x80, 0xC0, 0xFF),
                              QColor(255, 200, 120),    QColor(Qt::yellow),       QColor(Qt::red),
                              QColor(0x00, 0x00, 0x80)};
    for (const QColor& c : colours)
        EXPECT_GE(captionContrast(c), 3.0) << c.name().toStdString();
}
