#pragma once
// The field-visibility dialog of a card window: a check list whose items hide or show optional
// fields or groups of that window, the choice kept in "CwetFona.ozt" (a 5-character key per item,
// value "1" shown, "0" hidden). The stored choice is applied when the dialog is made; without a
// stored line an item's mark says what the window really shows. Every click stores every item.

#include <QDialog>

#include <vector>

class QListWidget;

class FieldVisibilityDialog : public QDialog {
    Q_OBJECT
public:
    struct Item {
        const char* text;
        const char* control;  // objectName of the window's field or group
        const char* key;
    };
    FieldVisibilityDialog(QWidget& window, std::vector<Item> items, QWidget* parent = nullptr);

    void CheckListBox1ClickCheck();

private:
    void FormCreate();
    QWidget* control(int item) const;

    QWidget& window_;
    std::vector<Item> items_;
    QListWidget* CheckListBox1;
};
