#pragma once
// Card keys: the moment a card was created, in units of 1/100000 day (0.864 s), modulo 10^9.

#include <QString>

#include <cstdint>

namespace UnitGlo {

// The key of this moment of the application clock. Never 0 (a free attachment slot) or -1 (a
// released co-executor slot), and never a key already handed out in this run: a repeat takes
// the next free key.
std::int32_t NovyKlu4();

// "dd.mm.yy hh:mm": the moment a key was made.
QString Klu4VDatu(std::int32_t key);

}  // namespace UnitGlo
