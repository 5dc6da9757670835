/*
 * Checks the text rows of the outgoing list. spisokRow builds the list row, with the row number
 * first. rabTabRow builds the eleven-column working grid, and tablRow builds the table row, whose
 * size matches tablHeaders. packColumns keeps only the checked columns for export.
 */
#include "core/outgoing/outgoing_list.h"

#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <gtest/gtest.h>

namespace {

IshodRec card()
{
    IshodRec r{};
    r.Klu4 = 777;
    r.GurN = 12;
    r.NashIshNom.set("И-5");
    // Adding 0.5 sets the time to noon, yet the rows still show only the date, 05.03.24.
    r.NashaIshDat = datevalue::fromDate(QDate(2024, 3, 5)) + 0.5;
    r.Rezult.set("Ждемс");
    // An empty date such as NulDate shows as "__.__.__" in both spisokRow and tablRow.
    r.KogdaIspol = NulDate;
    r.FIOIspoln.set("Петров");
    r.NashWxodNom.set("В-1");
    r.NashaWxodDat = NulDate;
    r.Otmetka.set("уд");
    r.FIOKor.set("Сидоров");
    r.PredprKor.set("Завод");
    r.NazwIsh.set("Ответ");
    r.IshNomKor.set("17");
    r.IshDatKor = datevalue::fromDate(QDate(2024, 2, 29));
    r.DeloNom.set("Д-3");
    r.DeloDat = NulDate;
    // State -1 leaves column 14 of the table empty, while state 2 below shows "К сведению".
    r.Kontrol = -1;
    r.KontrolDate = datevalue::fromDate(QDate(2024, 4, 1));
    r.TelKor.set("4951112233");
    r.EMail.set("a@b.ru");
    return r;
}

}  // namespace

TEST(OutgoingList, RowsOfTheListTheWorkingGridAndTheTable)
{
    const IshodRec r = card();
    EXPECT_EQ(outgoinglist::spisokRow(r, 3),
              (QStringList{"3", "12", "И-5", "05.03.24", "Ждемс", "__.__.__", "Петров", "В-1", "__.__.__", "уд"}));
    const QStringList working = outgoinglist::rabTabRow(r, 2);
    EXPECT_EQ(working[0], "2");
    // The last working column, index 10, carries Klu4 (777).
    EXPECT_EQ(working[10], "777");
    EXPECT_EQ(outgoinglist::rabTabHeaders().size(), 11);

    const QStringList tabl = outgoinglist::tablRow(r);
    ASSERT_EQ(tabl.size(), outgoinglist::tablHeaders().size());
    EXPECT_EQ(tabl, (QStringList{"12", "И-5", "05.03.24", "Сидоров", "Завод", "Ответ", "Петров", "В-1", "__.__.__", "17",
                                 "29.02.24", "Д-3", "__.__.__", "Ждемс", "", "01.04.24", "4951112233", "a@b.ru"}));
    IshodRec watched = r;
    watched.Kontrol = 2;
    EXPECT_EQ(outgoinglist::tablRow(watched)[14], "К сведению");
}

TEST(OutgoingList, ExportPacksTheCheckedColumns)
{
    std::vector<bool> checked(18, false);
    // With columns 0 and 13 checked, each packed row, the header row included, keeps just those
    // two cells in order. With every column checked, the rows come back unchanged.
    checked[0] = checked[13] = true;
    const std::vector<QStringList> rows{outgoinglist::tablHeaders(), outgoinglist::tablRow(card())};
    const auto packed = outgoinglist::packColumns(rows, checked);
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[0], (QStringList{"№ в журнале", "Ответ"}));
    EXPECT_EQ(packed[1], (QStringList{"12", "Ждемс"}));
    EXPECT_EQ(outgoinglist::packColumns(rows, std::vector<bool>(18, true)), rows);
}
