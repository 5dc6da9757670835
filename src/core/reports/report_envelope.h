#pragma once
// Data file of the envelope forms KonA8 and KonA9: the sender and the addressee as the envelope
// window shows them, one "|0:" line each.

#include <QString>

namespace UnitGlo {

struct Konvert {
    // The sender (the owner); district and position have no place on the envelope forms.
    QString Wladelec;
    QString Gorod;
    QString OblKr;
    QString UlDom;
    QString PoIn;
    // The addressee.
    QString FIOKomu;
    QString DolgnKomu;
    QString NazvOrgan;
    QString GorodKomu;
    QString OblKomu;
    QString RaionKomu;
    QString UlKvKomu;
    QString IndexKomu;
};

// Writes "report\<kind>Dat.txt"; IoError when the file cannot be written.
void PishiKonvert(const QString& kind, const Konvert& k);

}  // namespace UnitGlo
