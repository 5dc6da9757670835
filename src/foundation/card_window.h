#pragma once
// What a search or table window asks of the card window it shows its cards in (the main
// incoming window, the outgoing card window). The card window owns the card it shows: these
// calls are the only way the other windows change it.

#include <QString>
#include <QStringList>

class CardWindow {
public:
    virtual ~CardWindow() = default;

    // Shows the card at this index of the card file (Scatter and Kakay); it becomes the window's
    // current card, the one a save in mode "Korr" overwrites.
    virtual void showCardAt(int index) = 0;
    // Rebuilds the working tab from the working file and brings the tab to the front (TabSheet2Show).
    virtual void refreshWorkingTab() = 0;
    // The working-file count vRab; an empty text leaves it empty.
    virtual void setWorkingCount(const QString& text) = 0;
    // The main list Spisok: its rows, the heading row included, and the selection of a row.
    virtual int listRowCount() const = 0;
    virtual void selectListRow(int row) = 0;
    // The items of one of the card's combo boxes, by its name: "Rezultat", "KomuPor", "Otdel",
    // "FIOAvtor", "Period", "Wagnost" of the incoming card; "FIOIspoln", "OtdelIspoln", "FIOKor" of
    // the outgoing one.
    virtual QStringList comboItems(const QString& name) const = 0;
};
