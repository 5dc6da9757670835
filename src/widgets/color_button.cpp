/*
 * Builds the button's raised and pressed faces as images whenever its size, colour or font
 * changes, so a paint only copies the face of its state and lays glyph, caption lines and focus
 * mark over it, every position coming from the colorbutton functions. Latching runs through Qt's
 * check state: nextCheckState decides what a click does, and toggled, from a click or from
 * setChecked, raises the group's other buttons.
 */
#include "widgets/color_button.h"

#include "widgets/named.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

TdxfColorButton* roundButton(const char* name, const QString& caption, const QColor& colour, const QString& hint,
                             QWidget* parent)
{
    auto* button = named(new TdxfColorButton(parent), name, hint);
    button->setText(caption);
    button->setColor(colour);
    return button;
}

TdxfColorButton::TdxfColorButton(QWidget* parent) : QAbstractButton(parent)
{
    // Every pixel inside the ellipse is painted from the faces; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Like a standard button: Tab and a click give it the focus, Space presses it; a dotted
    // ellipse shows where the focus is.
    setFocusPolicy(Qt::StrongFocus);
    // Fires for clicks and setChecked alike; only going down needs the others raised.
    connect(this, &QAbstractButton::toggled, this, [this](bool down) {
        if (down)
            notifyGroup();
    });
    resize(100, 40);
    // Built at once, before any resize event arrives.
    makeFaces();
}

QStringList TdxfColorButton::caption() const
{
    // Splitting an empty text would give one empty line to lay out.
    return text().isEmpty() ? QStringList() : text().split(QLatin1Char('\n'));
}

void TdxfColorButton::setCaption(const QStringList& lines)
{
    setText(lines.join(QLatin1Char('\n')));
}

void TdxfColorButton::setColor(const QColor& color)
{
    // Only red, green and blue are compared; a change of alpha alone rebuilds nothing.
    if (color.rgb() == color_.rgb())
        return;
    color_ = color;
    makeFaces();
    update();
}

void TdxfColorButton::setGlyph(const QPixmap& glyph)
{
    glyph_ = glyph;
    update();
}

void TdxfColorButton::setButtonLayout(TdxfButtonLayout layout)
{
    if (layout == layout_)
        return;
    layout_ = layout;
    update();
}

void TdxfColorButton::setGroupIndex(int index)
{
    groupIndex_ = index;
    // Only group buttons latch; leaving a group raises the button.
    setCheckable(index != 0);
}

void TdxfColorButton::nextCheckState()
{
    // Replaces Qt's toggle: a raised group button latches on a click, and a down one rises only
    // with allowAllUp_, so otherwise clicking it keeps it down.
    if (groupIndex_ == 0)
        return;
    if (!isChecked())
        setChecked(true);
    else if (allowAllUp_)
        setChecked(false);
}

void TdxfColorButton::notifyGroup()
{
    // Only direct children of the same parent with the same index are raised.
    if (groupIndex_ == 0 || !parentWidget())
        return;
    const auto siblings =
        parentWidget()->findChildren<TdxfColorButton*>(Qt::FindDirectChildrenOnly);
    for (TdxfColorButton* other : siblings) {
        if (other != this && other->groupIndex_ == groupIndex_ && other->isChecked())
            other->setChecked(false);
    }
}

void TdxfColorButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // The faces are the button's size, so every new size builds both again.
    makeFaces();
    // Set whether shown or not, so a button sized while hidden appears round.
    setMask(QRegion(colorbutton::maskEllipse(width(), height()), QRegion::Ellipse));
}

void TdxfColorButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        makeFaces();
    // Enabling or disabling only repaints: it changes the caption colour, not the faces.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        update();
}

void TdxfColorButton::makeFaces()
{
    raisedFace_ = paintFace(false);
    pressedFace_ = paintFace(true);
}

QImage TdxfColorButton::paintFace(bool pressed) const
{
    if (width() <= 0 || height() <= 0)
        return {};
    QImage face(size(), QImage::Format_RGB32);
    face.fill(colorbutton::baseColor(color_));
    QPainter painter(&face);
    painter.setPen(Qt::NoPen);
    // Rings are filled without an outline, each over the last, starting from the base-coloured
    // outer one.
    for (const colorbutton::Ring& ring : colorbutton::faceRings(width(), height(), color_, pressed)) {
        painter.setBrush(ring.color);
        painter.drawEllipse(ring.box());
    }
    return face;
}

void TdxfColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool shownDown = isShownDown();
    painter.drawImage(0, 0, shownDown ? pressedFace_ : raisedFace_);

    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QStringList lines = caption();
    colorbutton::CaptionMetrics m;
    m.glyphWidth = glyph_.width();
    m.glyphHeight = glyph_.height();
    m.lineHeight = metrics.height();
    for (const QString& line : lines)
        m.lineWidths.push_back(metrics.size(Qt::TextShowMnemonic, line).width());
    const colorbutton::CaptionPlacement placement =
        colorbutton::placeCaption(width(), height(), m, layout_, shownDown, isEnabled());

    if (!glyph_.isNull())
        painter.drawPixmap(placement.glyph, glyph_);
    const QImage& face = shownDown ? pressedFace_ : raisedFace_;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QPoint middle = placement.lines[k].center();
        // A disabled caption's grey is chosen against the face pixel at its line's centre; a
        // centre off the face falls back to the base colour.
        const QColor under = face.valid(middle) ? face.pixelColor(middle) : colorbutton::baseColor(color_);
        painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : colorbutton::disabledCaptionColor(under));
        painter.drawText(placement.lines[k],
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                         lines[k]);
    }
    // Antialiasing is set only here, after the text, so only the dotted ellipse is smoothed.
    if (hasFocus()) {
        QPen mark(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(mark);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(colorbutton::focusEllipse(width(), height()));
    }
}
