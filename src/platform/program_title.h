#pragma once
// The caption of the program's own error and notice boxes.

#include <QString>

inline QString programTitle()
{
    return QStringLiteral("Tamrex");
}
