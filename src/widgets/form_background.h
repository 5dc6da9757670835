#pragma once
// Paints a window's whole client area beneath its controls: animation frames tiled over it,
// else a picture tiled over it, else a two-colour gradient of 256 bands. It watches the window's
// paint and resize events and lets the window's own handlers run after it.

#include "widgets/form_background_geometry.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QTimer>

class QWidget;

class TdxfBackGround : public QObject {
    Q_OBJECT
public:
    // The owner must be a window without a background of its own yet; otherwise
    // std::logic_error is thrown and nothing is attached.
    explicit TdxfBackGround(QObject* owner);
    ~TdxfBackGround() override;

    QColor beginColor() const { return beginColor_; }
    void setBeginColor(const QColor& color);
    QColor endColor() const { return endColor_; }
    void setEndColor(const QColor& color);
    TdxfFillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(TdxfFillStyle style);

    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& picture) { picture_ = picture; }

    // The animation: its frames, and its speed 1..1000 (interval 1001 - speed milliseconds).
    QList<QPixmap> imageList() const { return images_; }
    void setImageList(const QList<QPixmap>& images);
    int speed() const { return speed_; }
    void setSpeed(int speed);
    int frameIndex() const { return frameIndex_; }
    const QTimer& animationTimer() const { return timer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* checkedForm(QObject* owner);
    bool gradientInUse() const;
    void FormPaint();
    void FormResize();
    void AnimTimer();

    QWidget* form_;
    QColor beginColor_{0, 0, 255};
    QColor endColor_{0, 0, 0};
    TdxfFillStyle fillStyle_ = TdxfFillStyle::fsVert;
    QPixmap picture_;
    QList<QPixmap> images_;
    int speed_ = 700;
    int frameIndex_ = 0;
    QTimer timer_;
};
