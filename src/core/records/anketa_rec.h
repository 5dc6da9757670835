/*
 * Lays out the incoming card record byte for byte as it sits in the record files, 1176 bytes per
 * record. Filler arrays stand wherever a double or an int32 needs alignment after odd-sized text
 * fields. The static asserts pin every offset, so a field added, resized or moved fails to compile
 * unless the disk layout is kept.
 */
#pragma once
// Fixed-record layouts of the record files; every offset is asserted so the bytes on disk match.

#include "core/text/text_field.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// An incoming card: "Baza\Anketi.dat", "Baza\ArhAnket.dat", "Baza\Istor.dat", "Temp\RabAnket.dat".
struct AnketaRec {
    // GurN is the number shown in the journal column of the tables and, as text, in an outgoing
    // answer.
    std::int32_t GurN;
    std::int32_t Klu4;
    // Each TextField<N> takes N + 1 bytes here: AdminFIO starts at 8 and the filler after it at
    // 29.
    TextField<20> AdminFIO;
    // These three bytes bring DaWrSozd from 29 up to 32, a multiple of 8.
    std::uint8_t filler29[3];
    double DaWrSozd;
    double DWKorr;
    // Otmetka holds the removal mark "уд" that markForRemoval sets; it is the only field that
    // marking changes.
    TextField<2> Otmetka;
    TextField<20> NeNashIshNom;
    double NeNashaIshDat;
    TextField<20> WidDok;
    TextField<30> DolgnAvt;
    TextField<40> FIOAvtor;
    TextField<50> SoIsp;
    TextField<50> NazwDok;
    // Fabula is the longest text; answerTo passes it through fabulaShown.
    TextField<200> Fabula;
    TextField<20> NashWxodNom;
    // NashWxodNom ends at 497, so seven bytes are needed to reach 504 for the double.
    std::uint8_t filler497[7];
    double NashaWxodDat;
    TextField<20> Period;
    TextField<20> Uto4n;
    // Uto4n spans 533..553, so two bytes bring the int32 Kontrol to 556.
    std::uint8_t filler554[2];
    // Kontrol 1 means under control for the selection and deadline rules.
    std::int32_t Kontrol;
    // The deadline rules compare only the day part of this date.
    double KontrolDate;
    TextField<30> KemOtpis;
    TextField<60> Rezolucia;
    TextField<20> KomuPor;
    TextField<20> Otdel;
    TextField<20> Rezultat;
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
    // DeloNom ends at 967, so one byte reaches 968 for DeloDat.
    std::uint8_t filler967[1];
    double DeloDat;
    TextField<6> zIndex;
    TextField<20> zGorod;
    TextField<20> zKrai;
    TextField<20> zRaion;
    TextField<40> zUlDomKv;
    TextField<10> Marker;
    TextField<20> Wagnost;
    // Wagnost ends at 1119 and TelIspoln starts at 1136, which leaves these 17 bytes unused.
    std::uint8_t unused1119[17];
    TextField<10> TelIspoln;
    TextField<20> ZvanAft;
    // ZvanAft ends at 1168, so these 8 bytes bring the size to 1176.
    std::uint8_t unused1168[8];
};
// The total size is asserted apart from the offsets, which catches a change in the trailing bytes
// as well.
static_assert(sizeof(AnketaRec) == 1176);
// recordbytes and whole-record file reads copy the bytes straight into the struct, which needs
// both properties.
static_assert(std::is_trivially_copyable_v<AnketaRec> && std::is_standard_layout_v<AnketaRec>);
static_assert(offsetof(AnketaRec, GurN) == 0);
static_assert(offsetof(AnketaRec, Klu4) == 4);
static_assert(offsetof(AnketaRec, AdminFIO) == 8);
static_assert(offsetof(AnketaRec, DaWrSozd) == 32);
static_assert(offsetof(AnketaRec, DWKorr) == 40);
static_assert(offsetof(AnketaRec, Otmetka) == 48);
static_assert(offsetof(AnketaRec, NeNashIshNom) == 51);
static_assert(offsetof(AnketaRec, NeNashaIshDat) == 72);
static_assert(offsetof(AnketaRec, WidDok) == 80);
static_assert(offsetof(AnketaRec, DolgnAvt) == 101);
static_assert(offsetof(AnketaRec, FIOAvtor) == 132);
static_assert(offsetof(AnketaRec, SoIsp) == 173);
static_assert(offsetof(AnketaRec, NazwDok) == 224);
static_assert(offsetof(AnketaRec, Fabula) == 275);
static_assert(offsetof(AnketaRec, NashWxodNom) == 476);
static_assert(offsetof(AnketaRec, NashaWxodDat) == 504);
static_assert(offsetof(AnketaRec, Period) == 512);
static_assert(offsetof(AnketaRec, Uto4n) == 533);
static_assert(offsetof(AnketaRec, Kontrol) == 556);
static_assert(offsetof(AnketaRec, KontrolDate) == 560);
static_assert(offsetof(AnketaRec, KemOtpis) == 568);
static_assert(offsetof(AnketaRec, Rezolucia) == 599);
static_assert(offsetof(AnketaRec, KomuPor) == 660);
static_assert(offsetof(AnketaRec, Otdel) == 681);
static_assert(offsetof(AnketaRec, Rezultat) == 702);
static_assert(offsetof(AnketaRec, KogdaIspolneno) == 728);
static_assert(offsetof(AnketaRec, Nositel) == 736);
static_assert(offsetof(AnketaRec, DolgnSotrNas) == 757);
static_assert(offsetof(AnketaRec, Otpravitel) == 778);
static_assert(offsetof(AnketaRec, DataOtpisano) == 832);
static_assert(offsetof(AnketaRec, MestoNah) == 840);
static_assert(offsetof(AnketaRec, Listov) == 864);
static_assert(offsetof(AnketaRec, Ekzem) == 868);
static_assert(offsetof(AnketaRec, NashIshNom) == 872);
static_assert(offsetof(AnketaRec, NasheIshData) == 896);
static_assert(offsetof(AnketaRec, Telefon) == 904);
static_assert(offsetof(AnketaRec, EMail) == 925);
static_assert(offsetof(AnketaRec, DeloNom) == 946);
static_assert(offsetof(AnketaRec, DeloDat) == 968);
static_assert(offsetof(AnketaRec, zIndex) == 976);
static_assert(offsetof(AnketaRec, zGorod) == 983);
static_assert(offsetof(AnketaRec, zKrai) == 1004);
static_assert(offsetof(AnketaRec, zRaion) == 1025);
static_assert(offsetof(AnketaRec, zUlDomKv) == 1046);
static_assert(offsetof(AnketaRec, Marker) == 1087);
static_assert(offsetof(AnketaRec, Wagnost) == 1098);
static_assert(offsetof(AnketaRec, TelIspoln) == 1136);
static_assert(offsetof(AnketaRec, ZvanAft) == 1147);

