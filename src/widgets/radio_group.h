#pragma once
// A titled group of radio buttons, one chosen at most, in a given number of columns (filled
// column by column). The chosen item is its index, -1 for none.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;
class QVBoxLayout;

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, int columns = 1, QWidget* parent = nullptr);

    int itemIndex() const;
    // Chooses an item from the program (-1 chooses none); chosen() is not reported.
    void setItemIndex(int index);
    int count() const { return int(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.at(index); }

    // The group's layout: the grid of buttons; callers may put rows of their own above it.
    QVBoxLayout* content() const { return content_; }

signals:
    // The person chose an item.
    void chosen(int index);

private:
    QButtonGroup* group_;
    QList<QRadioButton*> buttons_;
    QVBoxLayout* content_;
};
