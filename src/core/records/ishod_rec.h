/*
 * Describes the 1136-byte outgoing card byte for byte; all three listed files hold records of this
 * one layout. record_defects::ishod checks this layout for KartIsh.dat and ArhIsh.dat. Each
 * TextField<N> takes N+1 bytes, and the filler arrays pad each gap up to the boundary of the next
 * double or int32. Klu4 comes first here and GurN sits at 52, while the incoming card has GurN at
 * 0. The two card types therefore cannot be read through one struct.
 */
#pragma once
// Fixed-record layouts of the record files; every offset is asserted so the bytes on disk match.

#include "core/text/text_field.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// An outgoing card: "Baza\KartIsh.dat", "Baza\ArhIsh.dat", "Temp\RabIsh.dat".
struct IshodRec {
    std::int32_t Klu4;
    TextField<20> AdminFIO;
    // AdminFIO ends at 25; seven bytes reach 32 for DaWrSozd.
    std::uint8_t filler25[7];
    double DaWrSozd;
    double DWKorr;
    TextField<2> Otmetka;
    // Otmetka ends at 51; one byte aligns GurN to 52.
    std::uint8_t filler51[1];
    std::int32_t GurN;
    TextField<20> NashIshNom;
    // NashIshNom ends at 77; three bytes reach 80 for NashaIshDat.
    std::uint8_t filler77[3];
    double NashaIshDat;
    TextField<30> DolgnPodp;
    TextField<20> ZvanPodp;
    TextField<30> KemPodpis;
    // KemPodpis ends at 171; five bytes reach 176 for DataOtpisano.
    std::uint8_t filler171[5];
    double DataOtpisano;
    TextField<50> NazwIsh;
    TextField<200> FabIsh;
    TextField<20> WidDok;
    TextField<20> NositelIsh;
    // NositelIsh ends at 478; two bytes align Listov to 480.
    std::uint8_t filler478[2];
    std::int32_t Listov;
    std::int32_t Ekzem;
    TextField<20> MestoNah;
    TextField<20> DeloNom;
    // DeloNom ends at 530; six bytes reach 536 for DeloDat.
    std::uint8_t filler530[6];
    double DeloDat;
    TextField<10> Marker;
    TextField<20> Wagnost;
    std::int32_t NashWxodGN;
    TextField<20> NashWxodNom;
    // NashWxodNom ends at 601; seven bytes reach 608 for NashaWxodDat.
    std::uint8_t filler601[7];
    double NashaWxodDat;
    TextField<20> FIOIspoln;
    TextField<20> OtdelIspoln;
    TextField<20> TelIspoln;
    std::uint8_t filler679[1];
    double KogdaIspol;
    // KogdaIspol already ends on a boundary at 688, so these four bytes are unused space rather
    // than alignment. They place PredprKor at 692.
    std::uint8_t unused688[4];
    TextField<50> PredprKor;
    TextField<20> IshNomKor;
    // IshNomKor ends at 764; four bytes reach 768 for IshDatKor.
    std::uint8_t filler764[4];
    double IshDatKor;
    TextField<50> NazwDokKor;
    TextField<30> DolgnKor;
    TextField<20> ZvanKor;
    TextField<30> FIOKor;
    TextField<6> zIndex;
    TextField<20> zGorod;
    TextField<20> zKrai;
    TextField<20> zRaion;
    TextField<40> zUlDomKv;
    TextField<20> TelKor;
    TextField<20> EMail;
    // EMail ends at 1063; one byte aligns Kontrol to 1064.
    std::uint8_t filler1063[1];
    std::int32_t Kontrol;
    // Kontrol ends at 1068; four bytes bring KontrolDate to 1072.
    std::uint8_t filler1068[4];
    double KontrolDate;
    TextField<20> Rezult;
    // 35 unused bytes after Rezult, which ends at 1101, make the size 1136, a multiple of 8.
    std::uint8_t unused1101[35];
};
// A change of size moves where every record after the first begins in each of these files.
static_assert(sizeof(IshodRec) == 1136);
static_assert(std::is_trivially_copyable_v<IshodRec> && std::is_standard_layout_v<IshodRec>);
static_assert(offsetof(IshodRec, Klu4) == 0);
static_assert(offsetof(IshodRec, AdminFIO) == 4);
static_assert(offsetof(IshodRec, DaWrSozd) == 32);
static_assert(offsetof(IshodRec, DWKorr) == 40);
static_assert(offsetof(IshodRec, Otmetka) == 48);
static_assert(offsetof(IshodRec, GurN) == 52);
static_assert(offsetof(IshodRec, NashIshNom) == 56);
static_assert(offsetof(IshodRec, NashaIshDat) == 80);
static_assert(offsetof(IshodRec, DolgnPodp) == 88);
static_assert(offsetof(IshodRec, ZvanPodp) == 119);
static_assert(offsetof(IshodRec, KemPodpis) == 140);
static_assert(offsetof(IshodRec, DataOtpisano) == 176);
static_assert(offsetof(IshodRec, NazwIsh) == 184);
static_assert(offsetof(IshodRec, FabIsh) == 235);
static_assert(offsetof(IshodRec, WidDok) == 436);
static_assert(offsetof(IshodRec, NositelIsh) == 457);
static_assert(offsetof(IshodRec, Listov) == 480);
static_assert(offsetof(IshodRec, Ekzem) == 484);
static_assert(offsetof(IshodRec, MestoNah) == 488);
static_assert(offsetof(IshodRec, DeloNom) == 509);
static_assert(offsetof(IshodRec, DeloDat) == 536);
static_assert(offsetof(IshodRec, Marker) == 544);
static_assert(offsetof(IshodRec, Wagnost) == 555);
static_assert(offsetof(IshodRec, NashWxodGN) == 576);
static_assert(offsetof(IshodRec, NashWxodNom) == 580);
static_assert(offsetof(IshodRec, NashaWxodDat) == 608);
static_assert(offsetof(IshodRec, FIOIspoln) == 616);
static_assert(offsetof(IshodRec, OtdelIspoln) == 637);
static_assert(offsetof(IshodRec, TelIspoln) == 658);
static_assert(offsetof(IshodRec, KogdaIspol) == 680);
static_assert(offsetof(IshodRec, PredprKor) == 692);
static_assert(offsetof(IshodRec, IshNomKor) == 743);
static_assert(offsetof(IshodRec, IshDatKor) == 768);
static_assert(offsetof(IshodRec, NazwDokKor) == 776);
static_assert(offsetof(IshodRec, DolgnKor) == 827);
static_assert(offsetof(IshodRec, ZvanKor) == 858);
static_assert(offsetof(IshodRec, FIOKor) == 879);
static_assert(offsetof(IshodRec, zIndex) == 910);
static_assert(offsetof(IshodRec, zGorod) == 917);
static_assert(offsetof(IshodRec, zKrai) == 938);
static_assert(offsetof(IshodRec, zRaion) == 959);
static_assert(offsetof(IshodRec, zUlDomKv) == 980);
static_assert(offsetof(IshodRec, TelKor) == 1021);
static_assert(offsetof(IshodRec, EMail) == 1042);
static_assert(offsetof(IshodRec, Kontrol) == 1064);
static_assert(offsetof(IshodRec, KontrolDate) == 1072);
static_assert(offsetof(IshodRec, Rezult) == 1080);

