#pragma once
// What the search, reminder and print-selection windows ask of the main incoming window. The main window owns
// the card it shows: these calls are the only way the other windows change it.

#include <QString>
#include <QStringList>

class IncomingCardWindow {
public:
    virtual ~IncomingCardWindow() = default;

    // Shows the card at this index of "Baza\Anketi.dat" (Scatter and Kakay); it becomes the
    // window's current card, the one a save in mode "Korr" overwrites.
    virtual void showCardAt(int index) = 0;
    // Rebuilds the working tab from the working file and brings the tab to the front (TabSheet2Show).
    virtual void refreshWorkingTab() = 0;
    // The working-file count vRab; an empty text leaves it empty.
    virtual void setWorkingCount(const QString& text) = 0;
    // The main list Spisok: its rows, the heading row included, and the selection of a row.
    virtual int listRowCount() const = 0;
    virtual void selectListRow(int row) = 0;
    // The items of one of the card's combo boxes: "Rezultat", "KomuPor", "Otdel", "FIOAvtor",
    // "Period", "Wagnost".
    virtual QStringList comboItems(const QString& name) const = 0;
    // Removal marks of stored cards changed in the card file: the list and the card shown take
    // them, so a later save does not write an old mark back.
    virtual void cardMarksChanged() = 0;
    // UnitGlo::BufAnketa holds a card to paste: the paste command becomes usable.
    virtual void pasteBufferFilled() = 0;
};
