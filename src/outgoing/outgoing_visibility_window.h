#pragma once
// The field-visibility dialog of the outgoing card window: hides or shows five optional fields
// or groups of that window and keeps the choice in "CwetFona.ozt" (keys "iNosi", "iDKon",
// "iWagn", "iKont", "iDeNo"; value "1" shown, "0" hidden).

#include <QDialog>

class QListWidget;
class QListWidgetItem;

class TIshodPogas : public QDialog {
    Q_OBJECT
public:
    // `ishod` is the outgoing card window whose controls are hidden or shown.
    explicit TIshodPogas(QWidget& ishod, QWidget* parent = nullptr);

    void CheckListBox1ClickCheck();

private:
    void FormCreate();
    QWidget* control(int item) const;

    QWidget& ishod_;
    QListWidget* CheckListBox1;
};
