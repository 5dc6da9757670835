#include "foundation/choice_dialog.h"

#include "widgets/window_colours.h"
#include "widgets/color_button.h"

#include <QShowEvent>

namespace {

const QColor SkyBlue(166, 202, 240);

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
    setFixedSize(469, 47);
    windowcolours::paint(this, SkyBlue);

    Redak = choiceButton(this, "Redak", 8, QStringLiteral("Редактировать"));
    Udalit = choiceButton(this, "Udalit", 160, QStringLiteral("Удалить"));
    Otmena = choiceButton(this, "Otmena", 312, QStringLiteral("Не трогать"));
    connect(Redak, &QAbstractButton::clicked, this, &TWibor::RedakClick);
    connect(Udalit, &QAbstractButton::clicked, this, &TWibor::UdalitClick);
    connect(Otmena, &QAbstractButton::clicked, this, &TWibor::OtmenaClick);
}

int TWibor::VyborIzTreh(const QString& first, const QString& second, const QString& third,
                        const QString& caption)
{
    setWindowTitle(caption);
    Redak->setText(first);
    Udalit->setText(second);
    Otmena->setText(third);
    exec();
    return answer_;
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
