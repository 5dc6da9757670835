#pragma once
// What the search and reminder windows ask of the main incoming window: what every card window
// offers, and the items of its combo boxes.

#include "foundation/card_window.h"

#include <QString>
#include <QStringList>

class IncomingCardWindow : public CardWindow {
public:
    // The items of one of the card's combo boxes: "Rezultat", "KomuPor", "Otdel", "FIOAvtor".
    virtual QStringList comboItems(const QString& name) const = 0;
};
