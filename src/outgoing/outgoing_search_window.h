#pragma once
// The outgoing search window: finds the cards of "Baza\KartIsh.dat" that meet every filled-in
// condition, appends each one found to "Temp\RabIsh.dat" and shows it in the outgoing card
// window. The text conditions and the lower dates stay from one opening to the next.

#include "core/records/ishod_rec.h"
#include "core/search/outgoing_search.h"
#include "foundation/card_search_steps.h"
#include "foundation/search_commands.h"
#include "widgets/search_ranges.h"

#include <QDialog>

class CardWindow;
class PickListCombo;
class QLineEdit;

class TIshPoisk : public QDialog {
    Q_OBJECT
public:
    explicit TIshPoisk(CardWindow& ishod, QWidget* parent = nullptr);

    // The conditions as the controls hold them.
    OutgoingSearch conditions() const;

    void FormActivate();
    void sNextClick();
    void sPredClick();
    void sBeginClick();
    void sEndClick();
    void WsehSrazuClick();
    void RabZeroClick();
    void nWihodClick();

private:
    void buildControls();
    void connectHandlers();

    CardWindow& ishod_;
    CardSearchSteps<IshodRec> steps_;

    SearchRanges ranges_;
    QLineEdit* NashIshNom;
    PickListCombo* FIOKor;
    QLineEdit* IshNomKor;
    PickListCombo* Ispolnitel;
    PickListCombo* IspolnOtdel;
    QLineEdit* NashWxodNom;
    QLineEdit* NazwDok;
    QLineEdit* Fabula;
    SearchCommands commands_;
};
