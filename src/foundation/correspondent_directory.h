#pragma once
// The correspondent directory "Baza\FirmKod.dat": the directory window with the correspondents' card.

#include "foundation/directory_window.h"

class TRekvForm : public DirectoryWindow {
    Q_OBJECT
public:
    explicit TRekvForm(QWidget* parent = nullptr);
};
