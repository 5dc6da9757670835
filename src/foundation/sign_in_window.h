#pragma once
// The sign-in, the application's main window: loads the user table "Dostup.dat" (made with the
// default users when missing), checks the typed password, and shows the main incoming window
// modally for an admitted user. When that window closes, so does this one, and the program ends.

#include <QWidget>

class QDialog;
class QGroupBox;
class QLineEdit;
class TdxfBackGround;
class TdxfColorButton;

class TZapusk : public QWidget {
    Q_OBJECT
public:
    explicit TZapusk(QWidget* parent = nullptr);

    // The main incoming window, shown modally after a sign-in.
    void setMainWindow(QDialog* form1);

    // Result of the last check: 1 admitted.
    int DostupOK() const { return dostupOK_; }
    // Presses of Dalee since start.
    int KolPopyt() const { return kolPopyt_; }

    void FormCreate();
    void ProveritDostup();

public slots:
    void DaleeClick();
    void dxfColorButton1Click();
    void RegistracMouseMove();

signals:
    // The window was closed: the program ends.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TdxfBackGround* dxfBackGround1;
    QLineEdit* Komentar;
    QGroupBox* Registrac;
    QLineEdit* NomZamka;
    TdxfColorButton* Dalee;
    TdxfColorButton* dxfColorButton1;

    QDialog* form1_ = nullptr;
    int dostupOK_ = 0;
    int kolPopyt_ = 0;
};
