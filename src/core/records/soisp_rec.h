#pragma once
// Fixed-record layouts of the record files; every offset is asserted so the bytes on disk match.

#include "core/text/text_field.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A co-executor of an incoming card: "Baza\SpSoisp.dat". Klu4 -1 marks a released slot.
struct SoispRec {
    std::int32_t Klu4;
    TextField<40> FIO;
    TextField<20> Otdel;
    std::uint8_t unused66[22];
};
static_assert(sizeof(SoispRec) == 88);
static_assert(std::is_trivially_copyable_v<SoispRec> && std::is_standard_layout_v<SoispRec>);
static_assert(offsetof(SoispRec, Klu4) == 0);
static_assert(offsetof(SoispRec, FIO) == 4);
static_assert(offsetof(SoispRec, Otdel) == 45);

