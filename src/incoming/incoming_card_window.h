#pragma once
// What the search, reminder and print-selection windows ask of the main incoming window: what
// every card window offers (CardWindow), and what only the incoming one does.

#include "foundation/card_window.h"

#include <QString>
#include <QStringList>

class IncomingCardWindow : public CardWindow {
public:
    // Removal marks of stored cards changed in the card file: the list and the card shown take
    // them, so a later save does not write an old mark back.
    virtual void cardMarksChanged() = 0;
    // UnitGlo::BufAnketa holds a card to paste: the paste command becomes usable.
    virtual void pasteBufferFilled() = 0;
};
