#pragma once
// The incoming search window: finds the cards of "Baza\Anketi.dat" that meet every filled-in
// condition, copies each one found into the working file "Temp\RabAnket.dat" and shows it in the
// main incoming window. Steps forwards and backwards, from the first or the last card, or all
// at once. The window reads the card file through a buffer of its own; its place in the file
// is its own too, so the main window's card changes only when a card is shown there.

#include "core/search/incoming_search.h"
#include "foundation/card_search_steps.h"
#include "foundation/search_commands.h"
#include "widgets/search_ranges.h"

#include <QDialog>

class IncomingCardWindow;
class PickListCombo;
class QLineEdit;
class RadioGroup;

class TPoisk : public QDialog {
    Q_OBJECT
public:
    explicit TPoisk(IncomingCardWindow& mainWindow, QWidget* parent = nullptr);

    // The conditions as the controls hold them.
    IncomingSearch conditions() const;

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
    IncomingCardWindow& main_;
    CardSearchSteps<AnketaRec> steps_;

    SearchRanges ranges_;
    PickListCombo* Rezultat;
    RadioGroup* Kontrol;
    PickListCombo* KomuPor;
    PickListCombo* Otdel;
    PickListCombo* Zayavitel;
    QLineEdit* IshNomZayv;
    QLineEdit* KlSlovo;
    QLineEdit* SlNazv;
    QLineEdit* WhNash;
    QLineEdit* IshNash;
    QLineEdit* Gorod;
    SearchCommands commands_;
};
