/*
 * Attaches a background painter to a top-level widget as its child and its event filter. Paint
 * events draw the frames, the picture or the gradient before the window's own painting. Resize
 * events repaint only while the gradient is shown, because it stretches with the size while tiles
 * do not. A QTimer started in the constructor steps through the animation frames. The colour and
 * style setters push a synthetic resize through the window so that its usual handling runs.
 */
#include "widgets/form_background.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <stdexcept>

QWidget* TdxfBackGround::checkedForm(QObject* owner)
{
    auto* form = qobject_cast<QWidget*>(owner);
    if (!form || !form->isWindow())
        throw std::logic_error("TdxfBackGround can be placed only on a TForm descendant");
    // Only direct children count, so a background placed on a nested widget does not block this
    // one.
    if (!form->findChildren<TdxfBackGround*>(Qt::FindDirectChildrenOnly).isEmpty())
        throw std::logic_error("Form should have only a single TdxfBackGround");
    return form;
}

// checkedForm runs in the base initialiser, so a refused owner throws before the filter is
// installed or the timer starts. The static_cast is valid because that check has already passed.
TdxfBackGround::TdxfBackGround(QObject* owner) : QObject(checkedForm(owner)), form_(static_cast<QWidget*>(owner))
{
    form_->installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, &TdxfBackGround::AnimTimer);
    timer_.start(formbackground::timerInterval(speed_));
}

TdxfBackGround::~TdxfBackGround()
{
    form_->removeEventFilter(this);
}

void TdxfBackGround::setBeginColor(const QColor& color)
{
    // Compares only the RGB value, so a change of alpha alone is neither stored nor repainted.
    if (color.rgb() == beginColor_.rgb())
        return;
    beginColor_ = color;
    FormResize();
}

void TdxfBackGround::setEndColor(const QColor& color)
{
    if (color.rgb() == endColor_.rgb())
        return;
    endColor_ = color;
    FormResize();
}

void TdxfBackGround::setFillStyle(TdxfFillStyle style)
{
    if (style == fillStyle_)
        return;
    fillStyle_ = style;
    FormResize();
}

void TdxfBackGround::setImageList(const QList<QPixmap>& images)
{
    images_ = images;
    // Keeps the shown frame inside the new list: index 5 with 3 images becomes 2, and an empty
    // list resets it to 0.
    frameIndex_ = formbackground::frameWithin(frameIndex_, static_cast<int>(images_.size()));
}

void TdxfBackGround::setSpeed(int speed)
{
    speed_ = formbackground::clampSpeed(speed);
    timer_.setInterval(formbackground::timerInterval(speed_));
}

bool TdxfBackGround::gradientInUse() const
{
    return images_.isEmpty() && picture_.isNull();
}

bool TdxfBackGround::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_) {
        if (event->type() == QEvent::Paint)
            FormPaint();
        else if (event->type() == QEvent::Resize && gradientInUse())
            form_->update();
    }
    // The window's own handlers always run afterwards.
    return false;
}

void TdxfBackGround::FormPaint()
{
    QPainter painter(form_);
    const QSize area = form_->size();
    if (!images_.isEmpty()) {
        // frameIndex_ is in range here because setImageList and AnimTimer both keep it below the
        // list size.
        const QPixmap& frame = images_.at(frameIndex_);
        for (const QPoint& at : formbackground::tileOrigins(area, frame.size()))
            painter.drawPixmap(at, frame);
    } else if (!picture_.isNull()) {
        for (const QPoint& at : formbackground::tileOrigins(area, picture_.size()))
            painter.drawPixmap(at, picture_);
    } else {
        const auto bands = formbackground::gradientBands(form_->rect(), beginColor_, endColor_, fillStyle_);
        for (const formbackground::Band& band : bands) {
            if (!band.rect.isEmpty())
                painter.fillRect(band.rect, band.color);
        }
    }
}

void TdxfBackGround::FormResize()
{
    // A change of the gradient runs the window's resize handling as a real resize would; the
    // filter repaints the window when the gradient is what it shows.
    QResizeEvent resize(form_->size(), form_->size());
    QCoreApplication::sendEvent(form_, &resize);
}

void TdxfBackGround::AnimTimer()
{
    // Without frames the timer keeps firing but does nothing. Returning here also keeps nextFrame
    // from taking a modulo by zero.
    if (images_.isEmpty())
        return;
    // update only queues a paint, which draws whichever frame frameIndex_ names when it runs.
    form_->update();
    frameIndex_ = formbackground::nextFrame(frameIndex_, static_cast<int>(images_.size()));
}
