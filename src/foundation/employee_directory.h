#pragma once
// The employee directory "Baza\SotrKod.dat": the directory window with the employees' card.

#include "foundation/directory_window.h"

class TSotrForm : public DirectoryWindow {
    Q_OBJECT
public:
    explicit TSotrForm(QWidget* parent = nullptr);
};
