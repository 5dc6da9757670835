/*
 * Tests the helpers that turn card records into the rows of the incoming list and its history and
 * co-executor tables, and that look cards up by key, either in raw record bytes or through a
 * KeyIndex built over a file. One builder makes every card with fixed dates and texts, so each
 * expected cell traces back to a field. The file-backed tests work in a temporary program folder
 * and recreate their file before appending, so counts start from zero.
 */
#include "core/text/date_value.h"
#include "core/incoming/incoming_list.h"
#include "core/storage/record_bytes.h"
#include "core/records/soisp_rec.h"
#include "core/records/spisfil_shablon_recs.h"

#include "temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

// The dates carry time-of-day fractions, registration at 05.03.2024 plus 0.75 of a day and control
// at 15.03.2024 plus a third, so the rows show that only the date part is printed.
AnketaRec card(std::int32_t gurN, std::int32_t key)
{
    AnketaRec r{};
    r.GurN = gurN;
    r.Klu4 = key;
    r.Rezultat.set("Нет");
    r.NashWxodNom.set("12-вх");
    r.NashaWxodDat = datevalue::fromDate(QDate(2024, 3, 5)) + 0.75;
    r.Kontrol = 1;
    r.KontrolDate = datevalue::fromDate(QDate(2024, 3, 15)) + 1.0 / 3;
    r.NashIshNom.set("7-ис");
    r.NasheIshData = NulDate;
    r.Otmetka.set("уд");
    r.KomuPor.set("Петров");
    r.Rezolucia.set("Ответить");
    r.KemOtpis.set("Иванов");
    r.DataOtpisano = datevalue::fromDate(QDate(2024, 3, 6));
    return r;
}

}  // namespace

TEST(IncomingList, RowShowsTheTenColumnsOfACard)
{
    // The second argument becomes the running number in column two; Kontrol 1 reads as "Поставить"
    // and the empty outgoing date NulDate as "__.__.__".
    EXPECT_EQ(incominglist::spisokRow(card(42, 7), 3),
              (QStringList{"Нет", "3", "42", "12-вх", "05.03.24", "Поставить", "15.03.24", "7-ис", "__.__.__", "уд"}));
}

TEST(IncomingList, ControlStateTexts)
{
    const struct {
        std::int32_t kontrol;
        const char* text;
    } cases[] = {{0, "Снять"}, {1, "Поставить"}, {2, "К сведению"}, {-1, ""}, {3, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(incominglist::kontrolText(c.kontrol), QString(c.text)) << c.kontrol;
}

TEST(IncomingList, IncomingDateIsShownEvenWhenEmpty)
{
    AnketaRec r = card(1, 1);
    // The two empty dates are shown differently: the incoming date column prints NulDate as a
    // date, while a control date of NulDate plus half a day still counts as empty and shows
    // blanks.
    r.NashaWxodDat = NulDate;
    r.KontrolDate = NulDate + 0.5;
    const QStringList row = incominglist::spisokRow(r, 1);
    EXPECT_EQ(row[4], "01.01.01");
    EXPECT_EQ(row[6], "__.__.__");
}

TEST(IncomingList, CardsAreFoundByKey)
{
    // Key 20 appears twice so the test shows that the first record with the key wins; a missing
    // key gives -1.
    const QByteArray all = recordbytes::of(card(1, 10)) + recordbytes::of(card(2, 20)) + recordbytes::of(card(3, 20));
    EXPECT_EQ(incominglist::indexOfKey(all, 10), 0);
    EXPECT_EQ(incominglist::indexOfKey(all, 20), 1);
    EXPECT_EQ(incominglist::indexOfKey(all, 30), -1);
}

TEST(IncomingList, HistoryRowsCarryTheSnapshotIndex)
{
    TempProgramFolder folder;
    TypedFile<AnketaRec> file(QStringLiteral("Baza\\Istor.dat"));
    file.recreate();
    file.appendAll(recordbytes::of(card(1, 10)) + recordbytes::of(card(1, 20)) + recordbytes::of(card(2, 10)));
    KeyIndex<AnketaRec> snapshots(file);
    // Records 0 and 2 have key 10; each row ends with the record's position in the snapshot file,
    // so the second row carries 2, not 1.
    const auto rows = incominglist::istoriyaRows(snapshots, 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"Петров", "15.03.24", "Ответить", "Иванов", "06.03.24", "0"}));
    EXPECT_EQ(rows[1][5], "2");
}

TEST(IncomingList, CoExecutorsAndAttachmentsOfACard)
{
    TempProgramFolder folder;
    TypedFile<SoispRec> soisp(QStringLiteral("Baza\\SpSoisp.dat"));
    soisp.recreate();
    // Key 5 sits at positions 0 and 2; rows keep file order and records of other keys, -1
    // included, are left out.
    for (const auto& [key, name] : {std::pair{5, "Акимов"}, {6, "Белов"}, {5, "Власов"}, {-1, "Громов"}}) {
        SoispRec r{};
        r.Klu4 = key;
        r.FIO.set(name);
        r.Otdel.set("ОК");
        soisp.append(r);
    }
    KeyIndex<SoispRec> coExecutors(soisp);
    const auto rows = incominglist::soIspRows(coExecutors, 5);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"Акимов", "ОК"}));
    EXPECT_EQ(rows[1][0], "Власов");

    TypedFile<SpisFilRec> files(QStringLiteral("Baza\\SpisFil.dat"));
    files.recreate();
    for (std::int32_t key : {5, 0, 5, 6}) {
        SpisFilRec r{};
        r.Klu4 = key;
        files.append(r);
    }
    KeyIndex<SpisFilRec> attachments(files);
    // Two of the four attachment records carry key 5; a key with no records counts zero rather
    // than failing.
    EXPECT_EQ(incominglist::attachmentCount(attachments, 5), 2);
    EXPECT_EQ(incominglist::attachmentCount(attachments, 7), 0);
}
