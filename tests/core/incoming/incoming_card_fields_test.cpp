/*
 * Tests how an incoming card record is built from the values of its edit controls and stamped on
 * save, and how the summary text converts between its shown and stored forms. build takes a base
 * record, the values now shown and, optionally, the values first shown. Whole records are compared
 * byte for byte through recordbytes, so any lost byte shows.
 */
#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/incoming/incoming_card_fields.h"
#include "core/storage/record_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

IncomingCardFields typical()
{
    IncomingCardFields f;
    f.GurN = "17";
    f.Klu4 = "123456789";
    f.Otmetka = "уд";
    f.NeNashIshNom = "15/2";
    f.NeNashaIshDat = 45350.25;
    f.WidDok = "Письмо";
    f.FIOAvtor = "Морозов В.П.";
    f.SoIsp = {"  Акимов ", "Белов"};
    f.NazwDok = QString(60, QChar(u'Я'));
    f.Fabula = "первая\nвторая";
    f.NashaWxodDat = 45351;
    f.Kontrol = 2;
    f.KontrolDateN = NulDate;
    f.KontrolWrem = QTime(8, 0);
    f.KogdaIspolnenoN = 45360;
    f.NasheIshDataN = NulDate;
    f.DeloDatN = 45352;
    f.DataOtpisano = 45351;
    f.Listov = 250;
    f.Ekzem = 2;
    f.Telefon = "4951234567";
    f.Marker = 0xFFDDFF;
    f.ZvanAft = "к.т.н.";
    return f;
}

}  // namespace

TEST(IncomingCardBuild, BlankBaseTakesEveryFieldFromTheControls)
{
    const IncomingCardFields f = typical();
    // With no first-shown values, every field is converted from the controls.
    const AnketaRec r = incomingcard::build(AnketaRec{}, f, nullptr);
    EXPECT_EQ(r.GurN, 17);
    EXPECT_EQ(r.Klu4, 123456789);
    EXPECT_EQ(r.Otmetka.get(), "уд");
    EXPECT_EQ(r.NeNashaIshDat, 45350.25);
    // Each co-executor is trimmed and written after a single space.
    EXPECT_EQ(r.SoIsp.get(), " Акимов Белов");
    // A 60-character title is stored cut to 50.
    EXPECT_EQ(r.NazwDok.get(), QString(50, QChar(u'Я')));
    // Line breaks are stored as CR LF, and the last line gets one too.
    EXPECT_EQ(r.Fabula.get(), "первая\r\nвторая\r\n");
    EXPECT_EQ(r.Kontrol, 2);
    EXPECT_DOUBLE_EQ(r.KontrolDate, NulDate + 8.0 / 24);  // no control date: NulDate at 08:00
    EXPECT_EQ(r.KogdaIspolneno, 45360);
    EXPECT_EQ(r.NasheIshData, NulDate);
    EXPECT_EQ(r.Listov, 250);
    EXPECT_EQ(r.Telefon.get(), "4951234567");
    // The colour number is written as $ followed by eight hex digits.
    EXPECT_EQ(r.Marker.get(), "$00FFDDFF");
    EXPECT_EQ(r.ZvanAft.get(), "к.т.н.");
    // build sets no save stamps; those come from stampSave.
    EXPECT_EQ(r.AdminFIO.length, 0);
    EXPECT_EQ(r.DWKorr, 0.0);
}

TEST(IncomingCardBuild, UnchangedFieldsKeepTheirStoredBytes)
{
    // A stored card with values no control reproduces exactly: a named colour, a control state
    // outside the items, dates carrying a time of day, garbage after a text's length.
    AnketaRec stored = incomingcard::build(AnketaRec{}, typical(), nullptr);
    stored.Marker.set("clRed");
    stored.Kontrol = 5;
    stored.KogdaIspolneno = 45360.123456789;
    stored.KontrolDate = NulDate + 0.3333333333;
    stored.Fabula.set("без перевода строки");
    std::memset(stored.WidDok.chars + stored.WidDok.length, 'z', 20 - stored.WidDok.length);
    stored.filler497[3] = 0x5A;
    stored.unused1168[0] = 0x77;

    const IncomingCardFields shown = typical();
    // With nothing changed from the shown values, build writes no field, so values no control
    // would reproduce keep their bytes.
    const AnketaRec same = incomingcard::build(stored, shown, &shown);
    EXPECT_EQ(recordbytes::of(same), recordbytes::of(stored));

    IncomingCardFields edited = shown;
    edited.Rezolucia = "Ответить";
    edited.KontrolWrem = QTime(9, 30);
    const AnketaRec changed = incomingcard::build(stored, edited, &shown);
    EXPECT_EQ(changed.Rezolucia.get(), "Ответить");
    // The control moment is rebuilt from the unchanged date, NulDate, and the new time of 9:30.
    EXPECT_DOUBLE_EQ(changed.KontrolDate, NulDate + 9.5 / 24);
    AnketaRec expected = stored;
    expected.Rezolucia = changed.Rezolucia;
    expected.KontrolDate = changed.KontrolDate;
    // Only the two edited fields differ from the stored card.
    EXPECT_EQ(recordbytes::of(changed), recordbytes::of(expected));
}

TEST(IncomingCardBuild, NumbersThatAreNoNumbersAreRefused)
{
    IncomingCardFields f = typical();
    f.GurN = "12a";
    EXPECT_THROW(incomingcard::build(AnketaRec{}, f, nullptr), ConvertError);
    f.GurN = "12";
    f.Klu4 = "";
    // An empty key is refused, just as letters after the digits are.
    EXPECT_THROW(incomingcard::build(AnketaRec{}, f, nullptr), ConvertError);
}

TEST(IncomingCardBuild, SaveStampsTheUserAndTheMoment)
{
    AnketaRec r{};
    r.DaWrSozd = 45000.5;
    // The card is not new: the user and the moment are stamped, and the creation moment is kept.
    incomingcard::stampSave(r, false, 45400.75, "Администратор");
    EXPECT_EQ(r.AdminFIO.get(), "Администратор");
    EXPECT_EQ(r.DWKorr, 45400.75);
    EXPECT_EQ(r.DaWrSozd, 45000.5);
    incomingcard::stampSave(r, true, 45401.0, "Пользователь 1");
    // A new card also takes the moment as its creation moment.
    EXPECT_EQ(r.DaWrSozd, 45401.0);
}

TEST(IncomingCardFabula, ShownAndStoredFormsRoundTrip)
{
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"одна\r\n", "одна"},
        {"a\r\nb\r\n", "a\nb"},
        {"a\r\n\r\n", "a\n"},
        {"\r\n", ""},
    };
    // fabulaShown drops the CR of each break and the break that ends the last line; fabulaStored
    // adds them back.
    for (const auto& c : cases) {
        EXPECT_EQ(incomingcard::fabulaShown(c.stored), QString(c.shown)) << c.stored;
        if (QString(c.stored) != "\r\n") {  // an empty line alone is shown as an empty text
            EXPECT_EQ(incomingcard::fabulaStored(c.shown), QString(c.stored)) << c.shown;
        }
    }
}

TEST(IncomingCardFabula, CharactersLeftCountLineBreaksAsStored)
{
    // The result is 200 less the stored length, so 210 characters give -10.
    EXPECT_EQ(incomingcard::fabulaLeft(QString(210, 'x')), -10);
    // The break counts two, as CR LF: 4 letters plus 2 make 6.
    EXPECT_EQ(incomingcard::fabulaLeft("ab\ncd"), 200 - 6);
    // Each emoji counts as one character, not two UTF-16 units: 1 + 2 + 1 = 4.
    EXPECT_EQ(incomingcard::fabulaLeft(QStringLiteral("😀\n😀")), 200 - 4);
    EXPECT_EQ(incomingcard::fabulaLeft(""), 200);
}
