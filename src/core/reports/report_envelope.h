#pragma once
// Data file of the envelope forms KonA8 and KonA9: the sender and the addressee as the envelope
// window shows them, one "|0:" line each.

#include <QString>

namespace UnitGlo {

// The addressee, as the opening card window shows it (unsaved edits included).
struct Adresat {
    QString FIOKomu;
    QString DolgnKomu;
    QString NazvOrgan;
    QString GorodKomu;
    QString OblKomu;
    QString RaionKomu;
    QString UlKvKomu;
    QString IndexKomu;
};

struct Konvert {
    // The sender (the owner); district and position have no place on the envelope forms.
    QString Wladelec;
    QString Gorod;
    QString OblKr;
    QString UlDom;
    QString PoIn;
    Adresat komu;
};

// Writes "report\<kind>Dat.txt"; IoError when the file cannot be written.
void PishiKonvert(const QString& kind, const Konvert& k);

}  // namespace UnitGlo
