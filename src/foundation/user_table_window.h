#pragma once
// The user table editor: the records of "Dostup.dat" in a grid, written back whole. The new
// users count from the next start; the sign-in table in memory stays as it was loaded.

#include <QDialog>

class QPushButton;
class StringGrid;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

public slots:
    void FormShow();
    void ZapDostupClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    StringGrid* TabDost;
    QPushButton* ZapDostup;
};
