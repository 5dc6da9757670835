/*
 * Describes one 1088-byte record byte for byte, so a file of such records can be read straight
 * into this struct. Each TextField<N> takes N+1 bytes, as the asserted offsets show: AdminFIO
 * starts at 8 with N = 20 and ends at 29. The filler arrays close each gap so that every double
 * and int32 lands on its own size boundary. The offset asserts fail the build if any member above
 * the last one is added, removed or resized.
 */
#pragma once
// Fixed-record layouts of the record files; every offset is asserted so the bytes on disk match.

#include "core/text/text_field.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The incoming card of older versions, read only by the import.
struct AnketaStarRec {
    std::int32_t GurN;
    std::int32_t Klu4;
    TextField<20> AdminFIO;
    // Three bytes take the end of AdminFIO from 29 to 32, the 8-byte boundary DaWrSozd needs.
    std::uint8_t filler29[3];
    double DaWrSozd;
    double DWKorr;
    TextField<2> Otmetka;
    TextField<20> NeNashIshNom;
    double NeNashaIshDat;
    TextField<20> WidDok;
    TextField<30> DolgnAvt;
    TextField<40> FIOAvtor;
    TextField<50> SoIsp;
    TextField<50> NazwDok;
    TextField<200> Fabula;
    TextField<20> NashWxodNom;
    // NashWxodNom runs from 476 to 497; seven bytes reach 504 for NashaWxodDat.
    std::uint8_t filler497[7];
    double NashaWxodDat;
    TextField<20> Period;
    TextField<20> Uto4n;
    // Two bytes reach 556, the 4-byte boundary of Kontrol. KontrolDate then follows at 560 with no
    // filler, since 560 is already a multiple of 8.
    std::uint8_t filler554[2];
    std::int32_t Kontrol;
    double KontrolDate;
    TextField<30> KemOtpis;
    TextField<60> Rezolucia;
    TextField<20> KomuPor;
    TextField<20> Otdel;
    TextField<20> Rezultat;
    // Rezultat ends at 723; five bytes reach 728 for KogdaIspolneno.
    std::uint8_t filler723[5];
    double KogdaIspolneno;
    TextField<20> Nositel;
    TextField<20> DolgnSotrNas;
    TextField<50> Otpravitel;
    std::uint8_t filler829[3];
    double DataOtpisano;
    TextField<20> MestoNah;
    std::uint8_t filler861[3];
    std::int32_t Listov;
    std::int32_t Ekzem;
    TextField<20> NashIshNom;
    std::uint8_t filler893[3];
    double NasheIshData;
    TextField<20> Telefon;
    TextField<20> EMail;
    TextField<20> DeloNom;
    // DeloNom ends at 967; one byte reaches 968 for DeloDat.
    std::uint8_t filler967[1];
    double DeloDat;
    TextField<6> zIndex;
    TextField<20> zGorod;
    TextField<20> zKrai;
    TextField<20> zRaion;
    TextField<40> zUlDomKv;
    // The last byte brings the size to 1088, a multiple of 8. record_defects asserts that the
    // newer card's Marker begins exactly here, so this byte must stay the last one.
    std::uint8_t filler1087[1];
};
// In a file of these records, a change in size moves where each record after the first begins.
static_assert(sizeof(AnketaStarRec) == 1088);
// Both traits are needed for the struct to be filled by a raw byte copy, and for offsetof to be
// well defined on it.
static_assert(std::is_trivially_copyable_v<AnketaStarRec> && std::is_standard_layout_v<AnketaStarRec>);
static_assert(offsetof(AnketaStarRec, GurN) == 0);
static_assert(offsetof(AnketaStarRec, Klu4) == 4);
static_assert(offsetof(AnketaStarRec, AdminFIO) == 8);
static_assert(offsetof(AnketaStarRec, DaWrSozd) == 32);
static_assert(offsetof(AnketaStarRec, DWKorr) == 40);
static_assert(offsetof(AnketaStarRec, Otmetka) == 48);
static_assert(offsetof(AnketaStarRec, NeNashIshNom) == 51);
static_assert(offsetof(AnketaStarRec, NeNashaIshDat) == 72);
static_assert(offsetof(AnketaStarRec, WidDok) == 80);
static_assert(offsetof(AnketaStarRec, DolgnAvt) == 101);
static_assert(offsetof(AnketaStarRec, FIOAvtor) == 132);
static_assert(offsetof(AnketaStarRec, SoIsp) == 173);
static_assert(offsetof(AnketaStarRec, NazwDok) == 224);
static_assert(offsetof(AnketaStarRec, Fabula) == 275);
static_assert(offsetof(AnketaStarRec, NashWxodNom) == 476);
static_assert(offsetof(AnketaStarRec, NashaWxodDat) == 504);
static_assert(offsetof(AnketaStarRec, Period) == 512);
static_assert(offsetof(AnketaStarRec, Uto4n) == 533);
static_assert(offsetof(AnketaStarRec, Kontrol) == 556);
static_assert(offsetof(AnketaStarRec, KontrolDate) == 560);
static_assert(offsetof(AnketaStarRec, KemOtpis) == 568);
static_assert(offsetof(AnketaStarRec, Rezolucia) == 599);
static_assert(offsetof(AnketaStarRec, KomuPor) == 660);
static_assert(offsetof(AnketaStarRec, Otdel) == 681);
static_assert(offsetof(AnketaStarRec, Rezultat) == 702);
static_assert(offsetof(AnketaStarRec, KogdaIspolneno) == 728);
static_assert(offsetof(AnketaStarRec, Nositel) == 736);
static_assert(offsetof(AnketaStarRec, DolgnSotrNas) == 757);
static_assert(offsetof(AnketaStarRec, Otpravitel) == 778);
static_assert(offsetof(AnketaStarRec, DataOtpisano) == 832);
static_assert(offsetof(AnketaStarRec, MestoNah) == 840);
static_assert(offsetof(AnketaStarRec, Listov) == 864);
static_assert(offsetof(AnketaStarRec, Ekzem) == 868);
static_assert(offsetof(AnketaStarRec, NashIshNom) == 872);
static_assert(offsetof(AnketaStarRec, NasheIshData) == 896);
static_assert(offsetof(AnketaStarRec, Telefon) == 904);
static_assert(offsetof(AnketaStarRec, EMail) == 925);
static_assert(offsetof(AnketaStarRec, DeloNom) == 946);
static_assert(offsetof(AnketaStarRec, DeloDat) == 968);
static_assert(offsetof(AnketaStarRec, zIndex) == 976);
static_assert(offsetof(AnketaStarRec, zGorod) == 983);
static_assert(offsetof(AnketaStarRec, zKrai) == 1004);
static_assert(offsetof(AnketaStarRec, zRaion) == 1025);
static_assert(offsetof(AnketaStarRec, zUlDomKv) == 1046);

