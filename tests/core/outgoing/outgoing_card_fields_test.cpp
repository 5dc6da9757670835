/*
 * Tests how an outgoing card record is built from the window's text fields. With no earlier shown
 * fields, every field is converted from its text: the title is cut to 50 characters, line breaks
 * become CRLF, padded numbers are trimmed, the control date keeps only its day, and the marker
 * becomes a "$"-prefixed hex string. When the earlier shown fields are given, fields that did not
 * change keep the stored record's bytes, including bytes the window never shows. Other tests cover
 * the save stamp, the rejection of non-whole numbers, the date-order check, the text budget of
 * FabIsh, and the next journal number read from a card file.
 */
#include "core/outgoing/outgoing_card_fields.h"

#include "../temp_program_folder.h"
#include "core/storage/errors.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Values chosen so each conversion shows: a 60-character title, an embedded newline, a number
// padded with spaces, and fractional dates.
OutgoingCardFields typical()
{
    OutgoingCardFields f;
    f.Klu4 = "123456789";
    f.GurN = "42";
    f.NashIshNom = "15/2";
    f.NashaIshDat = 45351.6;
    f.NazwIsh = QString(60, QChar(u'Я'));
    f.FabIsh = "первая\nвторая";
    f.KemPodpis = "Иванов И.И.";
    f.FIOIspoln = "Петров П.П.";
    f.TelIspoln = "4951234567";
    f.AdminFIO = "Пользователь 1";
    f.KogdaIspol = 45352.25;
    f.NositelIsh = "Бумага";
    f.IshDatKorN = NulDate;
    f.PredprKor = "ООО Ромашка";
    f.DeloDatN = 45340;
    f.NashWxodGN = " 17 ";
    f.NashaWxodDatN = 45340;
    f.Kontrol = 1;
    f.KontrolDateN = 45360.75;
    f.Marker = 0xFFE8FF;
    return f;
}

}  // namespace

TEST(OutgoingCardBuild, BlankBaseTakesEveryFieldFromTheControls)
{
    // A null earlier set means no field counts as unchanged, so every field comes from the
    // controls.
    const IshodRec r = outgoingcard::build(IshodRec{}, typical(), nullptr);
    EXPECT_EQ(r.Klu4, 123456789);
    EXPECT_EQ(r.GurN, 42);
    EXPECT_EQ(r.NashaIshDat, 45351.6);
    EXPECT_EQ(r.NazwIsh.get(), QString(50, QChar(u'Я')));
    EXPECT_EQ(r.FabIsh.get(), "первая\r\nвторая");
    EXPECT_EQ(r.TelIspoln.get(), "4951234567");
    EXPECT_EQ(r.IshDatKor, NulDate);
    EXPECT_EQ(r.NashWxodGN, 17);
    EXPECT_EQ(r.Kontrol, 1);
    EXPECT_EQ(r.KontrolDate, 45360.0);  // the date part only
    EXPECT_EQ(r.Marker.get(), "$00FFE8FF");
    EXPECT_EQ(r.AdminFIO.get(), "Пользователь 1");  // the maker of the card, not the user saving it
}

TEST(OutgoingCardBuild, UnchangedFieldsKeepTheirStoredBytesAndEditsAreConverted)
{
    IshodRec stored = outgoingcard::build(IshodRec{}, typical(), nullptr);
    stored.Marker.set("clRed");
    stored.KontrolDate = 45360.5;  // a time of day no control shows
    stored.Listov = 3;             // fields the window does not show
    stored.WidDok.set("Письмо");
    std::memset(stored.NositelIsh.chars + stored.NositelIsh.length, 'z', 20 - stored.NositelIsh.length);
    stored.unused1101[0] = 0x77;

    const OutgoingCardFields shown = typical();
    // Shown equal to the fields, so nothing differs and the result matches the stored record byte
    // for byte, even the filler past NositelIsh's length and unused1101.
    const IshodRec same = outgoingcard::build(stored, shown, &shown);
    EXPECT_EQ(recordbytes::of(same), recordbytes::of(stored));

    OutgoingCardFields edited = shown;
    edited.Rezult = "Получен";
    edited.NashWxodGN = "";
    // Only Rezult and NashWxodGN differ from shown. An empty NashWxodGN stores 0, while the marker
    // and the time-bearing control date stay as stored.
    const IshodRec r = outgoingcard::build(stored, edited, &shown);
    EXPECT_EQ(r.Rezult.get(), "Получен");
    EXPECT_EQ(r.NashWxodGN, 0);
    EXPECT_EQ(r.Marker.get(), "clRed");
    EXPECT_EQ(r.KontrolDate, 45360.5);
    EXPECT_EQ(r.Listov, 3);
    EXPECT_EQ(r.unused1101[0], 0x77);
}

TEST(OutgoingCardBuild, SaveStampsTheMomentAndTheCreatorOfANewCardOnly)
{
    IshodRec r{};
    r.AdminFIO.set("Администратор");
    r.DaWrSozd = 45000.5;
    // An existing card (false) gets only DWKorr set; a new card (true) also gets AdminFIO and
    // DaWrSozd.
    outgoingcard::stampSave(r, false, 45400.75, "Пользователь 2");
    EXPECT_EQ(r.AdminFIO.get(), "Администратор");
    EXPECT_EQ(r.DWKorr, 45400.75);
    EXPECT_EQ(r.DaWrSozd, 45000.5);
    outgoingcard::stampSave(r, true, 45401.0, "Пользователь 1");
    EXPECT_EQ(r.AdminFIO.get(), "Пользователь 1");
    EXPECT_EQ(r.DaWrSozd, 45401.0);
}

TEST(OutgoingCardBuild, NumbersThatAreNoWholeNumberFail)
{
    // Each lambda spoils one number field ("4x", empty, "1.5"), and each must throw ConvertError.
    for (auto set : {+[](OutgoingCardFields& f) { f.GurN = "4x"; }, +[](OutgoingCardFields& f) { f.Klu4 = ""; },
                     +[](OutgoingCardFields& f) { f.NashWxodGN = "1.5"; }}) {
        OutgoingCardFields f = typical();
        set(f);
        EXPECT_THROW(outgoingcard::build(IshodRec{}, f, nullptr), ConvertError);
    }
}

TEST(OutgoingCardBuild, DateCheckComparesDateParts)
{
    const struct {
        double ours, theirs;
        bool passes;
    } cases[] = {
        {45351.1, 45351.9, true},   // same day, earlier time of day
        {45350.9, 45351.0, false},  // the day before
        {45352.0, 45351.5, true},
        {400.0, NulDate, true},     // no correspondent's date
        {400.0, NulDate + 0.5, true},
    };
    // A case passes when our date's day is not before theirs, or when theirs is NulDate, with or
    // without a time part.
    for (const auto& c : cases)
        EXPECT_EQ(outgoingcard::datesInOrder(c.ours, c.theirs), c.passes) << c.ours << " " << c.theirs;
}

TEST(OutgoingCardBuild, FabIshKeepsItsLineBreaks)
{
    EXPECT_EQ(outgoingcard::fabIshShown(outgoingcard::fabIshStored("a\nb")), "a\nb");
    EXPECT_EQ(outgoingcard::fabIshStored("a\n\nb"), "a\r\n\r\nb");
    // Blanks around the text do not count, so "  " leaves all 200 and " ab\ncd " uses 6; 201
    // characters give -1.
    EXPECT_EQ(outgoingcard::fabIshLeft("  "), 200);
    EXPECT_EQ(outgoingcard::fabIshLeft(" ab\ncd "), 200 - 6);
    EXPECT_EQ(outgoingcard::fabIshLeft(QString(201, 'x')), -1);
}

TEST(OutgoingCardBuild, NextJournalNumberFollowsTheLastCard)
{
    TempProgramFolder folder;
    TypedFile<IshodRec> file(QStringLiteral("Baza\\KartIsh.dat"));
    file.openOrCreate();
    // An empty file starts at 1. After cards 90 and then 41 the answer is 42, so it follows the
    // last card, not the largest.
    EXPECT_EQ(outgoingcard::nextGurN(file), 1);
    for (const std::int32_t gurN : {90, 41}) {
        IshodRec r{};
        r.GurN = gurN;
        file.append(r);
    }
    EXPECT_EQ(outgoingcard::nextGurN(file), 42);
}
