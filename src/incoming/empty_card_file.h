#pragma once
// The one message of the incoming windows for a card file without cards.

class QWidget;

void emptyCardFileMessage(QWidget* parent);
