#pragma once
// The round colour button of the windows' commands: a shaded sphere of one colour, cut to its
// ellipse, with an optional glyph and a caption of one or more lines ("\n" between lines; "&"
// marks the accelerator). With a group index it latches: the latched state ("Down") is the
// checked state of the button, and at most one button of a group under one parent is down.

#include "widgets/color_button_geometry.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

class TdxfColorButton;

// A named round button with its caption, colour and hint; the caller gives its size.
TdxfColorButton* roundButton(const char* name, const QString& caption, const QColor& colour,
                             const QString& hint = {}, QWidget* parent = nullptr);

class TdxfColorButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TdxfColorButton(QWidget* parent = nullptr);

    QStringList caption() const;
    void setCaption(const QStringList& lines);

    QColor color() const { return color_; }
    void setColor(const QColor& color);

    QPixmap glyph() const { return glyph_; }
    void setGlyph(const QPixmap& glyph);

    TdxfButtonLayout buttonLayout() const { return layout_; }
    void setButtonLayout(TdxfButtonLayout layout);

    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int index);

    bool allowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool allow) { allowAllUp_ = allow; }

    // True while the pressed face is the one painted.
    bool isShownDown() const { return isDown() || isChecked(); }

    QSize sizeHint() const override { return QSize(100, 40); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override;

private:
    void makeFaces();
    QImage paintFace(bool pressed) const;
    void notifyGroup();

    QColor color_ = Qt::white;
    QPixmap glyph_;
    TdxfButtonLayout layout_ = TdxfButtonLayout::dxfGlyphLeft;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    QImage raisedFace_;
    QImage pressedFace_;
};
