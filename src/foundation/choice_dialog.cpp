#include "foundation/choice_dialog.h"

#include "platform/title_bar.h"
#include "widgets/window_colours.h"
#include "widgets/color_button.h"

#include <QLabel>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

const QColor SkyBlue(166, 202, 240);
// The dialog without a line: three buttons of 145 x 25 in a row, 8 pixels apart and from the edges.
constexpr int kWidth = 469;
constexpr int kHeight = 47;
constexpr int kMargin = 8;

TdxfColorButton* choiceButton(QWidget* parent, const char* name, int left, const QString& caption)
{
    auto* button = roundButton(name, caption, SkyBlue, {}, parent);
    button->setGeometry(left, 8, 145, 25);
    return button;
}

}  // namespace

TWibor::TWibor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Wibor"));
    setFixedSize(kWidth, kHeight);
    windowcolours::paint(this, SkyBlue);

    Redak = choiceButton(this, "Redak", 8, QStringLiteral("Редактировать"));
    Udalit = choiceButton(this, "Udalit", 160, QStringLiteral("Удалить"));
    Otmena = choiceButton(this, "Otmena", 312, QStringLiteral("Не трогать"));
    Stroka = new QLabel(this);
    Stroka->setObjectName(QStringLiteral("Stroka"));
    Stroka->setAlignment(Qt::AlignCenter);
    Stroka->setTextFormat(Qt::PlainText);
    Stroka->hide();
    connect(Redak, &QAbstractButton::clicked, this, &TWibor::RedakClick);
    connect(Udalit, &QAbstractButton::clicked, this, &TWibor::UdalitClick);
    connect(Otmena, &QAbstractButton::clicked, this, &TWibor::OtmenaClick);
}

int TWibor::VyborIzTreh(const QString& first, const QString& second, const QString& third,
                        const QString& caption, const QString& line)
{
    setWindowTitle(caption);
    Redak->setText(first);
    Udalit->setText(second);
    Otmena->setText(third);
    layOut(caption, line);
    exec();
    return answer_;
}

void TWibor::layOut(const QString& caption, const QString& line)
{
    Stroka->setText(line);
    Stroka->setVisible(!line.isEmpty());
    // As wide as the caption and the line need, on the screen at most; a line wider than that is
    // wrapped, so it is always shown whole.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const int widest = screen->availableGeometry().width() - 2 * kMargin;
    const int lineWidth = line.isEmpty() ? 0 : Stroka->fontMetrics().horizontalAdvance(line) + 2 * kMargin;
    const int width = std::clamp(std::max(lineWidth, titlebar::captionWidth(caption)), kWidth, std::max(kWidth, widest));
    int top = kMargin;
    if (!line.isEmpty()) {
        Stroka->setWordWrap(lineWidth > width);
        const int lineHeight =
            Stroka->wordWrap() ? Stroka->heightForWidth(width - 2 * kMargin) : Stroka->sizeHint().height();
        Stroka->setGeometry(kMargin, kMargin, width - 2 * kMargin, lineHeight);
        top += lineHeight + kMargin;
    }
    // The buttons keep their spacing, centred under the caption and the line.
    placeButtons((width - (kWidth - 2 * kMargin)) / 2, top);
    setFixedSize(width, top + kHeight - kMargin);
}

void TWibor::placeButtons(int left, int top)
{
    int x = left;
    for (TdxfColorButton* b : {Redak, Udalit, Otmena}) {
        b->move(x, top);
        x += b->width() + 7;
    }
}

void TWibor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TWibor::FormActivate()
{
    answer_ = 0;
    // The third choice is the one that changes nothing: a Space pressed at once does no harm.
    Otmena->setFocus();
}

void TWibor::RedakClick()
{
    answer(1);
}

void TWibor::UdalitClick()
{
    answer(2);
}

void TWibor::OtmenaClick()
{
    answer(3);
}

void TWibor::answer(int choice)
{
    answer_ = choice;
    accept();
}
