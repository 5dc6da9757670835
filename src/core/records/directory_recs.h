/*
 * Describes the employee and correspondent directory records byte for byte, at 416 and 400 bytes.
 * Both carry the same run of contact texts after their first text field and one date, DaWrSozd.
 * record_defects checks those texts and that date; Kod and the unused blocks are never checked.
 */
#pragma once
// Fixed-record layouts of the record files; every offset is asserted so the bytes on disk match.

#include "core/text/text_field.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// An employee: "Baza\SotrKod.dat" (scratch "Temp\RabSotr.dat").
struct SotrRec {
    std::int32_t Kod;
    TextField<50> Podrazd;
    TextField<10> KodPodr;
    TextField<40> FIO;
    TextField<30> Dolgn;
    TextField<20> Zvan;
    TextField<6> Index;
    TextField<20> Gorod;
    TextField<20> Krai;
    TextField<20> Raion;
    TextField<40> UlDomKv;
    TextField<20> Telefon;
    TextField<20> EMail;
    // 24 unused bytes take the end of EMail from 312 to 336, a multiple of 8, so DaWrSozd is
    // 8-aligned.
    std::uint8_t unused312[24];
    double DaWrSozd;
    // 72 bytes bring the size from 344 to 416.
    std::uint8_t unused344[72];
};
static_assert(sizeof(SotrRec) == 416);
static_assert(std::is_trivially_copyable_v<SotrRec> && std::is_standard_layout_v<SotrRec>);
static_assert(offsetof(SotrRec, Kod) == 0);
static_assert(offsetof(SotrRec, Podrazd) == 4);
static_assert(offsetof(SotrRec, KodPodr) == 55);
static_assert(offsetof(SotrRec, FIO) == 66);
static_assert(offsetof(SotrRec, Dolgn) == 107);
static_assert(offsetof(SotrRec, Zvan) == 138);
static_assert(offsetof(SotrRec, Index) == 159);
static_assert(offsetof(SotrRec, Gorod) == 166);
static_assert(offsetof(SotrRec, Krai) == 187);
static_assert(offsetof(SotrRec, Raion) == 208);
static_assert(offsetof(SotrRec, UlDomKv) == 229);
static_assert(offsetof(SotrRec, Telefon) == 270);
static_assert(offsetof(SotrRec, EMail) == 291);
static_assert(offsetof(SotrRec, DaWrSozd) == 336);


// A correspondent: "Baza\FirmKod.dat" (scratch "Temp\RabFirm.dat").
struct FirmRec {
    std::int32_t Kod;
    TextField<50> Predpr;
    TextField<40> FIO;
    TextField<30> Dolgn;
    TextField<20> Zvan;
    TextField<6> Index;
    TextField<20> Gorod;
    TextField<20> Krai;
    TextField<20> Raion;
    TextField<40> UlDomKv;
    TextField<20> Telefon;
    TextField<20> EMail;
    // 43 unused bytes lead from 301, where EMail ends, to 344, the 8-byte boundary of DaWrSozd. In
    // SotrRec the same date sits at 336 instead.
    std::uint8_t unused301[43];
    double DaWrSozd;
    // 48 bytes bring the size from 352 to 400.
    std::uint8_t unused352[48];
};
static_assert(sizeof(FirmRec) == 400);
static_assert(std::is_trivially_copyable_v<FirmRec> && std::is_standard_layout_v<FirmRec>);
static_assert(offsetof(FirmRec, Kod) == 0);
static_assert(offsetof(FirmRec, Predpr) == 4);
static_assert(offsetof(FirmRec, FIO) == 55);
static_assert(offsetof(FirmRec, Dolgn) == 96);
static_assert(offsetof(FirmRec, Zvan) == 127);
static_assert(offsetof(FirmRec, Index) == 148);
static_assert(offsetof(FirmRec, Gorod) == 155);
static_assert(offsetof(FirmRec, Krai) == 176);
static_assert(offsetof(FirmRec, Raion) == 197);
static_assert(offsetof(FirmRec, UlDomKv) == 218);
static_assert(offsetof(FirmRec, Telefon) == 259);
static_assert(offsetof(FirmRec, EMail) == 280);
static_assert(offsetof(FirmRec, DaWrSozd) == 344);

