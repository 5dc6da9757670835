/*
 * Each specialisation is a visitor walk over one record type: `size` is the record's byte length,
 * and `each` passes every field's offset, width and member pointer, or a gap's span, to whatever
 * visitor the caller supplies. So one hand-written table drives several test visitors: filling an
 * image, reading it back, counting byte coverage, and spoiling fields one by one. A text field
 * spans one length byte plus its N characters. For example, `text(8, 20, …)` covers bytes 8..28,
 * so the next range starts at 29. The int32 and date entries sit on multiples of 4 and 8, which
 * the coverage test checks.
 */
#pragma once
// Every record type's fields at their documented offsets, written out here and not taken from the
// structs, so that a test sees a shifted field, and a check that passes a field over.
// Layout<R>::each(v) calls, in the order of the bytes, v.int32(offset, member),
// v.date(offset, member), v.text(offset, length, member) and v.gap(offset, length) (filler and
// unused bytes); together they cover every byte of the record once (record_layout_test.cpp).

#include "core/records/anketa_rec.h"
#include "core/records/anketa_star_rec.h"
#include "core/records/directory_recs.h"
#include "core/records/dostup_rec.h"
#include "core/records/ishod_rec.h"
#include "core/records/soisp_rec.h"
#include "core/records/spisfil_shablon_recs.h"

namespace documented {

// The primary template is only declared, so a test that names a record type with no specialisation
// below fails to compile rather than running on an empty table.
template <class R>
struct Layout;

template <>
struct Layout<AnketaRec> {
    // The tests compare this with sizeof(AnketaRec), so a struct that grows or shrinks fails
    // before any field is looked at.
    static constexpr int size = 1176;
    template <class V>
    static void each(V& v)
    {
        v.int32(0, &AnketaRec::GurN);
        v.int32(4, &AnketaRec::Klu4);
        v.text(8, 20, &AnketaRec::AdminFIO);
        // AdminFIO ends at byte 28 (8 + 1 + 20), so bytes 29..31 are filler that bring DaWrSozd to
        // 32, a multiple of 8.
        v.gap(29, 3);
        v.date(32, &AnketaRec::DaWrSozd);
        v.date(40, &AnketaRec::DWKorr);
        // Otmetka, a text[2], spans 48..50; texts need no alignment, so NeNashIshNom follows at 51
        // with no gap.
        v.text(48, 2, &AnketaRec::Otmetka);
        v.text(51, 20, &AnketaRec::NeNashIshNom);
        v.date(72, &AnketaRec::NeNashaIshDat);
        v.text(80, 20, &AnketaRec::WidDok);
        v.text(101, 30, &AnketaRec::DolgnAvt);
        v.text(132, 40, &AnketaRec::FIOAvtor);
        v.text(173, 50, &AnketaRec::SoIsp);
        v.text(224, 50, &AnketaRec::NazwDok);
        v.text(275, 200, &AnketaRec::Fabula);
        v.text(476, 20, &AnketaRec::NashWxodNom);
        // NashWxodNom ends at 496 (476 + 21); seven filler bytes take the next date to 504.
        v.gap(497, 7);
        v.date(504, &AnketaRec::NashaWxodDat);
        v.text(512, 20, &AnketaRec::Period);
        v.text(533, 20, &AnketaRec::Uto4n);
        // Uto4n ends at 553; two bytes bring the int32 Kontrol to 556, a multiple of 4.
        v.gap(554, 2);
        v.int32(556, &AnketaRec::Kontrol);
        v.date(560, &AnketaRec::KontrolDate);
        v.text(568, 30, &AnketaRec::KemOtpis);
        v.text(599, 60, &AnketaRec::Rezolucia);
        v.text(660, 20, &AnketaRec::KomuPor);
        v.text(681, 20, &AnketaRec::Otdel);
        v.text(702, 20, &AnketaRec::Rezultat);
        v.gap(723, 5);
        v.date(728, &AnketaRec::KogdaIspolneno);
        v.text(736, 20, &AnketaRec::Nositel);
        v.text(757, 20, &AnketaRec::DolgnSotrNas);
        v.text(778, 50, &AnketaRec::Otpravitel);
        v.gap(829, 3);
        v.date(832, &AnketaRec::DataOtpisano);
        v.text(840, 20, &AnketaRec::MestoNah);
        v.gap(861, 3);
        v.int32(864, &AnketaRec::Listov);
        v.int32(868, &AnketaRec::Ekzem);
        v.text(872, 20, &AnketaRec::NashIshNom);
        v.gap(893, 3);
        v.date(896, &AnketaRec::NasheIshData);
        v.text(904, 20, &AnketaRec::Telefon);
        v.text(925, 20, &AnketaRec::EMail);
        v.text(946, 20, &AnketaRec::DeloNom);
        v.gap(967, 1);
        v.date(968, &AnketaRec::DeloDat);
        v.text(976, 6, &AnketaRec::zIndex);
        v.text(983, 20, &AnketaRec::zGorod);
        v.text(1004, 20, &AnketaRec::zKrai);
        v.text(1025, 20, &AnketaRec::zRaion);
        v.text(1046, 40, &AnketaRec::zUlDomKv);
        v.text(1087, 10, &AnketaRec::Marker);
        v.text(1098, 20, &AnketaRec::Wagnost);
        // Wagnost ends at 1118, and 17 unused bytes run to 1135 before TelIspoln.
        v.gap(1119, 17);
        v.text(1136, 10, &AnketaRec::TelIspoln);
        v.text(1147, 20, &AnketaRec::ZvanAft);
        // ZvanAft ends at 1167; the closing 8 bytes make the record 1176 bytes, which is 147 × 8.
        v.gap(1168, 8);
    }
};

// The offsets match AnketaRec through zUlDomKv. After that, the single byte at 1087 ends the
// record at 1088, so Marker, Wagnost, TelIspoln and ZvanAft have no place here.
template <>
struct Layout<AnketaStarRec> {
    static constexpr int size = 1088;
    template <class V>
    static void each(V& v)
    {
        v.int32(0, &AnketaStarRec::GurN);
        v.int32(4, &AnketaStarRec::Klu4);
        v.text(8, 20, &AnketaStarRec::AdminFIO);
        v.gap(29, 3);
        v.date(32, &AnketaStarRec::DaWrSozd);
        v.date(40, &AnketaStarRec::DWKorr);
        v.text(48, 2, &AnketaStarRec::Otmetka);
        v.text(51, 20, &AnketaStarRec::NeNashIshNom);
        v.date(72, &AnketaStarRec::NeNashaIshDat);
        v.text(80, 20, &AnketaStarRec::WidDok);
        v.text(101, 30, &AnketaStarRec::DolgnAvt);
        v.text(132, 40, &AnketaStarRec::FIOAvtor);
        v.text(173, 50, &AnketaStarRec::SoIsp);
        v.text(224, 50, &AnketaStarRec::NazwDok);
        v.text(275, 200, &AnketaStarRec::Fabula);
        v.text(476, 20, &AnketaStarRec::NashWxodNom);
        v.gap(497, 7);
        v.date(504, &AnketaStarRec::NashaWxodDat);
        v.text(512, 20, &AnketaStarRec::Period);
        v.text(533, 20, &AnketaStarRec::Uto4n);
        v.gap(554, 2);
        v.int32(556, &AnketaStarRec::Kontrol);
        v.date(560, &AnketaStarRec::KontrolDate);
        v.text(568, 30, &AnketaStarRec::KemOtpis);
        v.text(599, 60, &AnketaStarRec::Rezolucia);
        v.text(660, 20, &AnketaStarRec::KomuPor);
        v.text(681, 20, &AnketaStarRec::Otdel);
        v.text(702, 20, &AnketaStarRec::Rezultat);
        v.gap(723, 5);
        v.date(728, &AnketaStarRec::KogdaIspolneno);
        v.text(736, 20, &AnketaStarRec::Nositel);
        v.text(757, 20, &AnketaStarRec::DolgnSotrNas);
        v.text(778, 50, &AnketaStarRec::Otpravitel);
        v.gap(829, 3);
        v.date(832, &AnketaStarRec::DataOtpisano);
        v.text(840, 20, &AnketaStarRec::MestoNah);
        v.gap(861, 3);
        v.int32(864, &AnketaStarRec::Listov);
        v.int32(868, &AnketaStarRec::Ekzem);
        v.text(872, 20, &AnketaStarRec::NashIshNom);
        v.gap(893, 3);
        v.date(896, &AnketaStarRec::NasheIshData);
        v.text(904, 20, &AnketaStarRec::Telefon);
        v.text(925, 20, &AnketaStarRec::EMail);
        v.text(946, 20, &AnketaStarRec::DeloNom);
        v.gap(967, 1);
        v.date(968, &AnketaStarRec::DeloDat);
        v.text(976, 6, &AnketaStarRec::zIndex);
        v.text(983, 20, &AnketaStarRec::zGorod);
        v.text(1004, 20, &AnketaStarRec::zKrai);
        v.text(1025, 20, &AnketaStarRec::zRaion);
        v.text(1046, 40, &AnketaStarRec::zUlDomKv);
        v.gap(1087, 1);
    }
};

// Unlike the two card layouts above, this record opens with Klu4, and GurN moves to 52.
template <>
struct Layout<IshodRec> {
    static constexpr int size = 1136;
    template <class V>
    static void each(V& v)
    {
        v.int32(0, &IshodRec::Klu4);
        v.text(4, 20, &IshodRec::AdminFIO);
        // AdminFIO ends at 24 (4 + 1 + 20), so seven filler bytes bring DaWrSozd to 32.
        v.gap(25, 7);
        v.date(32, &IshodRec::DaWrSozd);
        v.date(40, &IshodRec::DWKorr);
        v.text(48, 2, &IshodRec::Otmetka);
        v.gap(51, 1);
        v.int32(52, &IshodRec::GurN);
        v.text(56, 20, &IshodRec::NashIshNom);
        v.gap(77, 3);
        v.date(80, &IshodRec::NashaIshDat);
        v.text(88, 30, &IshodRec::DolgnPodp);
        v.text(119, 20, &IshodRec::ZvanPodp);
        v.text(140, 30, &IshodRec::KemPodpis);
        v.gap(171, 5);
        v.date(176, &IshodRec::DataOtpisano);
        v.text(184, 50, &IshodRec::NazwIsh);
        v.text(235, 200, &IshodRec::FabIsh);
        v.text(436, 20, &IshodRec::WidDok);
        v.text(457, 20, &IshodRec::NositelIsh);
        v.gap(478, 2);
        v.int32(480, &IshodRec::Listov);
        v.int32(484, &IshodRec::Ekzem);
        v.text(488, 20, &IshodRec::MestoNah);
        v.text(509, 20, &IshodRec::DeloNom);
        v.gap(530, 6);
        v.date(536, &IshodRec::DeloDat);
        v.text(544, 10, &IshodRec::Marker);
        v.text(555, 20, &IshodRec::Wagnost);
        // Wagnost ends at 575, so NashWxodGN lands at 576, already a multiple of 4, and needs no
        // gap.
        v.int32(576, &IshodRec::NashWxodGN);
        v.text(580, 20, &IshodRec::NashWxodNom);
        v.gap(601, 7);
        v.date(608, &IshodRec::NashaWxodDat);
        v.text(616, 20, &IshodRec::FIOIspoln);
        v.text(637, 20, &IshodRec::OtdelIspoln);
        v.text(658, 20, &IshodRec::TelIspoln);
        v.gap(679, 1);
        v.date(680, &IshodRec::KogdaIspol);
        // Coverage checks alignment only for int32 and date entries, so these four bytes between a
        // date and a text are unused space the struct must reproduce, not padding a text needs.
        v.gap(688, 4);
        v.text(692, 50, &IshodRec::PredprKor);
        v.text(743, 20, &IshodRec::IshNomKor);
        v.gap(764, 4);
        v.date(768, &IshodRec::IshDatKor);
        v.text(776, 50, &IshodRec::NazwDokKor);
        v.text(827, 30, &IshodRec::DolgnKor);
        v.text(858, 20, &IshodRec::ZvanKor);
        v.text(879, 30, &IshodRec::FIOKor);
        v.text(910, 6, &IshodRec::zIndex);
        v.text(917, 20, &IshodRec::zGorod);
        v.text(938, 20, &IshodRec::zKrai);
        v.text(959, 20, &IshodRec::zRaion);
        v.text(980, 40, &IshodRec::zUlDomKv);
        v.text(1021, 20, &IshodRec::TelKor);
        v.text(1042, 20, &IshodRec::EMail);
        v.gap(1063, 1);
        v.int32(1064, &IshodRec::Kontrol);
        v.gap(1068, 4);
        v.date(1072, &IshodRec::KontrolDate);
        v.text(1080, 20, &IshodRec::Rezult);
        // Rezult ends at 1100; the 35 unused bytes 1101..1135 make up the 1136-byte record.
        v.gap(1101, 35);
    }
};

// Thirteen texts run back to back from byte 4 to 311, then 24 unused bytes reach the only date at
// 336.
template <>
struct Layout<SotrRec> {
    static constexpr int size = 416;
    template <class V>
    static void each(V& v)
    {
        v.int32(0, &SotrRec::Kod);
        v.text(4, 50, &SotrRec::Podrazd);
        v.text(55, 10, &SotrRec::KodPodr);
        v.text(66, 40, &SotrRec::FIO);
        v.text(107, 30, &SotrRec::Dolgn);
        v.text(138, 20, &SotrRec::Zvan);
        v.text(159, 6, &SotrRec::Index);
        v.text(166, 20, &SotrRec::Gorod);
        v.text(187, 20, &SotrRec::Krai);
        v.text(208, 20, &SotrRec::Raion);
        v.text(229, 40, &SotrRec::UlDomKv);
        v.text(270, 20, &SotrRec::Telefon);
        v.text(291, 20, &SotrRec::EMail);
        v.gap(312, 24);
        v.date(336, &SotrRec::DaWrSozd);
        // The date ends at 343, and 72 unused bytes close the record at 416.
        v.gap(344, 72);
    }
};

// The same shape as SotrRec, minus Podrazd and KodPodr: the texts end at 300, and 43 unused bytes
// bring the date to 344.
template <>
struct Layout<FirmRec> {
    static constexpr int size = 400;
    template <class V>
    static void each(V& v)
    {
        v.int32(0, &FirmRec::Kod);
        v.text(4, 50, &FirmRec::Predpr);
        v.text(55, 40, &FirmRec::FIO);
        v.text(96, 30, &FirmRec::Dolgn);
        v.text(127, 20, &FirmRec::Zvan);
        v.text(148, 6, &FirmRec::Index);
        v.text(155, 20, &FirmRec::Gorod);
        v.text(176, 20, &FirmRec::Krai);
        v.text(197, 20, &FirmRec::Raion);
        v.text(218, 40, &FirmRec::UlDomKv);
        v.text(259, 20, &FirmRec::Telefon);
        v.text(280, 20, &FirmRec::EMail);
        v.gap(301, 43);
        v.date(344, &FirmRec::DaWrSozd);
        v.gap(352, 48);
    }
};

// After Klu4, five unused bytes precede the first text at 9. PutFil ends at 389, and the 58 bytes
// from 390 make 448.
template <>
struct Layout<SpisFilRec> {
    static constexpr int size = 448;
    template <class V>
    static void each(V& v)
    {
        v.int32(0, &SpisFilRec::Klu4);
        v.gap(4, 5);
        v.text(9, 50, &SpisFilRec::ImaDok);
        v.text(60, 200, &SpisFilRec::SodFil);
        v.text(261, 128, &SpisFilRec::PutFil);
        v.gap(390, 58);
    }
};

// This has the same byte plan as SpisFilRec, but with no Klu4: bytes 0..8 are all filler.
// record_defects_test leaves this type out of its checked list.
template <>
struct Layout<ShablonRec> {
    static constexpr int size = 448;
    template <class V>
    static void each(V& v)
    {
        v.gap(0, 9);
        v.text(9, 50, &ShablonRec::ImaDok);
        v.text(60, 200, &ShablonRec::SodFil);
        v.text(261, 128, &ShablonRec::PutFil);
        v.gap(390, 58);
    }
};

template <>
struct Layout<SoispRec> {
    // SoispRec holds one int32 and two texts ending at 65; the remaining 22 bytes are unused.
    static constexpr int size = 88;
    template <class V>
    static void each(V& v)
    {
        v.int32(0, &SoispRec::Klu4);
        v.text(4, 40, &SoispRec::FIO);
        v.text(45, 20, &SoispRec::Otdel);
        v.gap(66, 22);
    }
};

// The record opens with a text[2] at 0..2, so bytes 3..7 are filler before the date at 8. Dostup,
// a text[1], spans 44..45, and two bytes end the record at 48. This type is also absent from
// record_defects_test's list.
template <>
struct Layout<DostupRec> {
    static constexpr int size = 48;
    template <class V>
    static void each(V& v)
    {
        v.text(0, 2, &DostupRec::Kod);
        v.gap(3, 5);
        v.date(8, &DostupRec::Data);
        v.text(16, 20, &DostupRec::FIO);
        v.text(37, 6, &DostupRec::Parol);
        v.text(44, 1, &DostupRec::Dostup);
        v.gap(46, 2);
    }
};

}  // namespace documented
