/*
 * Lays radio buttons column by column in a grid inside a titled box; each button's group id is its
 * index, so checkedId() gives the chosen index or -1, and only the person's clicks reach chosen()
 * while setItemIndex stays silent.
 */
#include "widgets/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)), content_(new QVBoxLayout(this))
{
    auto* grid = new QGridLayout;
    content_->addLayout(grid);
    columns = std::max(columns, 1);
    // Rows round up and fill column-first: 5 items in 2 columns give 3 rows, with item 3 going to
    // row 0 of column 1.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        grid->addWidget(button, i % rows, i / rows);
        group_->addButton(button, i);
        buttons_.append(button);
    }
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::chosen);
}

int RadioGroup::itemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < count()) {
        buttons_.at(index)->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; choosing none needs it open for a moment.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}
