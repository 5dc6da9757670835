#pragma once
// Draws the cells of a StringGrid. A cell with colours of its own keeps them in the selected row
// too, so a deadline colour stays visible on the row the person is on.

#include <QStyledItemDelegate>

class StringGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
