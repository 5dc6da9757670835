#pragma once
// Fixed-record layouts of the record files; every offset is asserted so the bytes on disk match.

#include "core/text/text_field.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A user of the sign-in: "Dostup.dat".
struct DostupRec {
    TextField<2> Kod;
    std::uint8_t filler3[5];
    double Data;
    TextField<20> FIO;
    TextField<6> Parol;
    TextField<1> Dostup;
    std::uint8_t filler46[2];
};
static_assert(sizeof(DostupRec) == 48);
static_assert(std::is_trivially_copyable_v<DostupRec> && std::is_standard_layout_v<DostupRec>);
static_assert(offsetof(DostupRec, Kod) == 0);
static_assert(offsetof(DostupRec, Data) == 8);
static_assert(offsetof(DostupRec, FIO) == 16);
static_assert(offsetof(DostupRec, Parol) == 37);
static_assert(offsetof(DostupRec, Dostup) == 44);

