#pragma once
// The settings window: the office suite version, the owner's postal details and the two backup
// folders of "NoKor.ozt". A saved file acts from the next start; a chosen backup folder at once.

#include "core/settings/settings_nokor.h"

#include <QColor>
#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class TdxfColorButton;

class TFormNastr : public QDialog {
    Q_OBJECT
public:
    explicit TFormNastr(QWidget* parent = nullptr);

    // The main window's colour of the moment, written into line 2 at every save.
    void setMainColour(std::function<QColor()> mainColour);

    void FormCreate();

public slots:
    void ReadDirBUClick();
    void SaveDirBUClick();
    void dxfColorButton1Click();
    void CopyEkrClick();
    void pRezKopClick();

private:
    QString chooseFolder(const QString& caption);

    QLineEdit* VerOff;
    QLineEdit* PochtInd;
    QLineEdit* Gorod;
    QLineEdit* OblKr;
    QLineEdit* Raion;
    QLineEdit* UlDomKv;
    QLineEdit* Firma;
    QLineEdit* Dolgnost;
    QLineEdit* ReadPapka;
    QLineEdit* SavePapka;
    QPushButton* ReadDirBU;
    QPushButton* SaveDirBU;
    QPushButton* CopyEkr;
    QPushButton* pRezKop;
    TdxfColorButton* dxfColorButton1;

    nokor::Settings read_;  // lines 1 and 2 as read at creation
    std::function<QColor()> mainColour_;
};
