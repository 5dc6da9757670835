#pragma once
// Fixed-record layouts of the record files; every offset is asserted so the bytes on disk match.

#include "core/text/text_field.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A file attached to a card: "Baza\SpisFil.dat". Klu4 0 marks a free slot.
struct SpisFilRec {
    std::int32_t Klu4;
    std::uint8_t unused4[5];
    TextField<50> ImaDok;
    TextField<200> SodFil;
    TextField<128> PutFil;
    std::uint8_t unused390[58];
};
static_assert(sizeof(SpisFilRec) == 448);
static_assert(std::is_trivially_copyable_v<SpisFilRec> && std::is_standard_layout_v<SpisFilRec>);
static_assert(offsetof(SpisFilRec, Klu4) == 0);
static_assert(offsetof(SpisFilRec, ImaDok) == 9);
static_assert(offsetof(SpisFilRec, SodFil) == 60);
static_assert(offsetof(SpisFilRec, PutFil) == 261);


// A document template: "REPORT\Shablon.dat".
struct ShablonRec {
    std::uint8_t unused0[9];
    TextField<50> ImaDok;
    TextField<200> SodFil;
    TextField<128> PutFil;
    std::uint8_t unused390[58];
};
static_assert(sizeof(ShablonRec) == 448);
static_assert(std::is_trivially_copyable_v<ShablonRec> && std::is_standard_layout_v<ShablonRec>);
static_assert(offsetof(ShablonRec, ImaDok) == 9);
static_assert(offsetof(ShablonRec, SodFil) == 60);
static_assert(offsetof(ShablonRec, PutFil) == 261);

