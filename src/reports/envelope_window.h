#pragma once
// The envelope window: the sender's and the addressee's postal details, printed on an envelope
// of 162x227 or 108x218 mm through the report printer. Its preview switch sets the report mode
// of every report of the program. It lives for the whole run; the card windows fill it and show
// it modally.

#include "core/reports/report_envelope.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TdxfColorButton;

class TKonverti : public QDialog {
    Q_OBJECT
public:
    explicit TKonverti(QWidget* parent = nullptr);

    // The addressee as the opening card window shows it (unsaved edits included).
    using Adresat = UnitGlo::Adresat;
    // The sender from the owner's settings, the addressee from the card; the opener then calls exec().
    void fill(const Adresat& komu);

    void PolovinaClick();
    void TretClick();
    void PredProClick();

private:
    void PishiKonvert(const QString& kind);

    QLineEdit* Firma;
    QLineEdit* Dolgnost;
    QLineEdit* Gorod;
    QLineEdit* OblKr;
    QLineEdit* Raion;
    QLineEdit* UlDomKv;
    QLineEdit* PochtInd;
    QLineEdit* FIOKomu;
    QLineEdit* DolgnKomu;
    QLineEdit* NazvOrgan;
    QLineEdit* GorodKomu;
    QLineEdit* OblKomu;
    QLineEdit* RaionKomu;
    QLineEdit* UlKvKomu;
    QLineEdit* IndexKomu;
    QCheckBox* PredPro;
    TdxfColorButton* Polovina;
    TdxfColorButton* Tret;
};
