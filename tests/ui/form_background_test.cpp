#include "widgets/form_background.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using formbackground::gradientBands;
using formbackground::mulDiv;

namespace {

const QColor Aqua(0, 255, 255);
const QColor Navy(0, 0, 128);

// A window with its own paint and resize handling, counted.
class Form : public QWidget {
public:
    Form() { resize(120, 100); }
    int paints = 0;
    int resizes = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void resizeEvent(QResizeEvent*) override { ++resizes; }
};

QPixmap filled(QSize size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

QColor pixel(QWidget& form, int x, int y)
{
    return form.grab().toImage().pixelColor(x, y);
}

}  // namespace

TEST(FormBackgroundGeometry, MulDivRoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {{1, 1, 2, 1},     {-1, 1, 2, -1},  {3, 1, 2, 2},   {1, 100, 256, 0},
                          {2, 100, 256, 1}, {5, -255, 255, -5}, {100, 128, 255, 50},
                          {0x10000, 0x10000, 0x100, 0x1000000}};
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

TEST(FormBackgroundGeometry, GradientBands)
{
    // 100 rows top to bottom: aqua first, navy last, the bands ending exactly at the last row.
    // Fewer rows than bands leave some bands empty, the first and the last among them.
    auto bands = gradientBands(QRect(0, 0, 120, 100), Aqua, Navy, TdxfFillStyle::fsVert);
    EXPECT_EQ(bands.front().color, Aqua);
    EXPECT_EQ(bands.back().color, Navy);
    EXPECT_EQ(bands.front().rect.height(), 0);
    EXPECT_EQ(bands.back().rect.top() + bands.back().rect.height(), 100);
    EXPECT_EQ(bands.back().rect.height(), 0);
    EXPECT_EQ(bands[254].rect, QRect(0, 99, 120, 1));
    EXPECT_EQ(bands[254].color, QColor(0, 1, 128));
    EXPECT_EQ(bands[128].color, QColor(0, 127, 191));
    int covered = 0;
    int next = 0;
    for (const auto& band : bands) {
        EXPECT_EQ(band.rect.top(), next);
        EXPECT_EQ(band.rect.width(), 120);
        next = band.rect.top() + band.rect.height();
        covered += band.rect.height();
    }
    EXPECT_EQ(covered, 100);

    // Left to right over 512 columns: every band two columns wide, starting at the rectangle.
    bands = gradientBands(QRect(10, 5, 512, 30), Qt::black, Qt::white, TdxfFillStyle::fsHorz);
    EXPECT_EQ(bands[0].rect, QRect(10, 5, 2, 30));
    EXPECT_EQ(bands[255].rect, QRect(520, 5, 2, 30));
    EXPECT_EQ(bands[1].color, QColor(1, 1, 1));

    // Equal colours: one flat colour.
    for (const auto& band : gradientBands(QRect(0, 0, 50, 300), Navy, Navy, TdxfFillStyle::fsVert))
        EXPECT_EQ(band.color, Navy);
}

TEST(FormBackgroundGeometry, TilesFramesAndSpeed)
{
    EXPECT_EQ(formbackground::tileOrigins(QSize(100, 50), QSize(40, 30)),
              (QList<QPoint>{{0, 0}, {40, 0}, {80, 0}, {0, 30}, {40, 30}, {80, 30}}));
    EXPECT_TRUE(formbackground::tileOrigins(QSize(100, 50), QSize(0, 30)).isEmpty());
    EXPECT_TRUE(formbackground::tileOrigins(QSize(100, 50), QSize(40, 0)).isEmpty());

    EXPECT_EQ(formbackground::nextFrame(2, 3), 0);
    EXPECT_EQ(formbackground::frameWithin(4, 3), 1);
    EXPECT_EQ(formbackground::frameWithin(4, 0), 0);

    struct Case {
        int speed, stored, interval;
    };
    for (const Case& c : {Case{0, 1, 1000}, Case{5000, 1000, 1}, Case{700, 700, 301}, Case{1, 1, 1000}}) {
        EXPECT_EQ(formbackground::clampSpeed(c.speed), c.stored);
        EXPECT_EQ(formbackground::timerInterval(c.speed), c.interval);
    }
}

TEST(FormBackground, OnlyOnAWindowAndOnlyOnce)
{
    QObject notAWidget;
    QWidget window;
    auto* child = new QWidget(&window);
    const auto message = [](QObject* owner) -> std::string {
        try {
            TdxfBackGround background(owner);
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return {};
    };
    EXPECT_EQ(message(&notAWidget), "TdxfBackGround can be placed only on a TForm descendant");
    EXPECT_EQ(message(child), "TdxfBackGround can be placed only on a TForm descendant");
    EXPECT_TRUE(window.findChildren<TdxfBackGround*>().isEmpty());

    auto* first = new TdxfBackGround(&window);
    EXPECT_EQ(message(&window), "Form should have only a single TdxfBackGround");
    EXPECT_EQ(window.findChildren<TdxfBackGround*>(), QList<TdxfBackGround*>{first});

    EXPECT_EQ(first->speed(), 700);
    EXPECT_EQ(first->animationTimer().interval(), 301);
    EXPECT_TRUE(first->animationTimer().isActive());
    first->setSpeed(0);
    EXPECT_EQ(first->animationTimer().interval(), 1000);
    first->setSpeed(5000);
    EXPECT_EQ(first->animationTimer().interval(), 1);
}

TEST(FormBackground, PaintsUnderTheWindowsOwnPainting)
{
    Form form;
    form.resize(120, 256);  // a row for every band
    auto background = std::make_unique<TdxfBackGround>(&form);
    background->setBeginColor(Aqua);
    background->setEndColor(Navy);

    // The gradient: aqua on top, navy on the last row; the window's own painting still runs.
    form.paints = 0;
    EXPECT_EQ(pixel(form, 5, 0), Aqua);
    EXPECT_EQ(pixel(form, 119, 255), Navy);
    EXPECT_GT(form.paints, 0);

    // A picture is tiled; an animation wins over the picture.
    background->setPicture(filled(QSize(7, 5), Qt::red));
    EXPECT_EQ(pixel(form, 119, 255), QColor(Qt::red));
    background->setImageList({filled(QSize(3, 3), Qt::green)});
    EXPECT_EQ(pixel(form, 119, 255), QColor(Qt::green));
    // A frame without size paints nothing and does not hang.
    background->setImageList({QPixmap()});
    form.grab();

    // Without a picture and with an empty image list the gradient is back.
    background->setPicture(QPixmap());
    background->setImageList({});
    EXPECT_EQ(pixel(form, 5, 0), Aqua);

    // Gone: the window paints on its own again.
    background.reset();
    form.paints = 0;
    EXPECT_NE(pixel(form, 5, 0), Aqua);
    EXPECT_GT(form.paints, 0);
}

TEST(FormBackground, ColourChangeRunsTheWindowsResizeOnce)
{
    Form form;
    TdxfBackGround background(&form);
    form.show();
    QApplication::processEvents();

    form.resizes = 0;
    form.paints = 0;
    background.setBeginColor(QColor(0, 0, 255));  // the colour it already has
    background.setFillStyle(TdxfFillStyle::fsVert);
    QApplication::processEvents();
    EXPECT_EQ(form.resizes, 0);
    EXPECT_EQ(form.paints, 0);

    background.setEndColor(Navy);
    QApplication::processEvents();
    EXPECT_EQ(form.resizes, 1);
    EXPECT_GT(form.paints, 0);

    // With a picture in use, a change of colour does not repaint.
    background.setPicture(filled(QSize(4, 4), Qt::red));
    QApplication::processEvents();
    form.resizes = 0;
    form.paints = 0;
    background.setFillStyle(TdxfFillStyle::fsHorz);
    QApplication::processEvents();
    EXPECT_EQ(form.resizes, 1);
    EXPECT_EQ(form.paints, 0);
}

TEST(FormBackground, FrameIndexStaysInsideTheImageList)
{
    Form form;
    TdxfBackGround background(&form);
    background.setSpeed(1000);  // a frame every millisecond
    background.setImageList({filled(QSize(2, 2), Qt::red), filled(QSize(2, 2), Qt::green),
                             filled(QSize(2, 2), Qt::blue)});
    QElapsedTimer clock;
    clock.start();
    while (background.frameIndex() != 2 && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(background.frameIndex(), 2);
    EXPECT_EQ(pixel(form, 0, 0), QColor(Qt::blue));

    background.setImageList({filled(QSize(2, 2), Qt::red), filled(QSize(2, 2), Qt::green)});
    EXPECT_EQ(background.frameIndex(), 0);
    EXPECT_EQ(pixel(form, 0, 0), QColor(Qt::red));
    background.setImageList({});
    EXPECT_EQ(background.frameIndex(), 0);
}
