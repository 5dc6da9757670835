#pragma once
// The selection filter: fills the working file "Temp\RabAnket.dat" with the cards of the main
// file or of the archive that meet every condition, or quickly with the open cards under control
// due in a date range, and shows them on the working page of the print-selection window. On
// request the cards selected from the main file are marked for removal.

#include "core/printsel/selection_filter.h"
#include "core/storage/records.h"
#include "widgets/search_ranges.h"

#include <QDialog>

#include <vector>

class IncomingCardWindow;
class PickListCombo;
class QLineEdit;
class RadioGroup;
class TdxfColorButton;
class TPrintWibor;

class TFiltr : public QDialog {
    Q_OBJECT
public:
    TFiltr(TPrintWibor& printWibor, IncomingCardWindow& mainWindow, QWidget* parent = nullptr);

    // The conditions as the controls hold them.
    SelectionFilter conditions() const;

    void ObnovitClick();
    void GlWibClick();
    void ArWibClick();
    void dxfColorButton1Click();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    // The reset empties the working file, so it runs once per opening: a return from the
    // window's own message boxes must not throw a selection away.
    void FormActivate();
    // The working file := the chosen cards of `cards`; the print window shows them.
    void fillWorking(const Records<AnketaRec>& cards, const std::vector<int>& hits);

    TPrintWibor& printWibor_;
    IncomingCardWindow& main_;
    bool openedAndReset_ = false;

    SearchRanges ranges_;
    RadioGroup* Kontrol;
    PickListCombo* Rezultat;
    PickListCombo* KomuPor;
    PickListCombo* Otdel;
    PickListCombo* Period;
    PickListCombo* Zayavitel;
    PickListCombo* Wagnost;
    QLineEdit* SlNazv;
    QLineEdit* KlSlovo;
    QLineEdit* SlovRez;
    QLineEdit* PredpOtpr;
    QLineEdit* Gorod;
    TdxfColorButton* GlWib;
    RadioGroup* udRG;
    TdxfColorButton* ArWib;
    TdxfColorButton* dxfColorButton1;
    TdxfColorButton* Obnovit;
};
