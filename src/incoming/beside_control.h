#pragma once
// Commands added to the card panel after it is laid out: a small tool button, and buttons put
// after a control in the place the layout gave it.

#include <QHBoxLayout>
#include <QLayout>
#include <QToolButton>
#include <QWidget>

#include <initializer_list>

inline QToolButton* linkButton(const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

inline void besides(QWidget* control, std::initializer_list<QWidget*> buttons)
{
    QWidget* parent = control->parentWidget();
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    delete parent->layout()->replaceWidget(control, holder);
    holder->setLayout(row);
    row->addWidget(control, 1);
    for (QWidget* b : buttons)
        row->addWidget(b);
}
