/*
 * Checks PishiKonvert, which writes the envelope data file of a form such as KonA9. It writes five
 * owner values, then eight correspondent values under keys starting with "k", each as a whole
 * "|0:" line. The values are passed in the same order as the expected lines, and the file is
 * compared byte for byte.
 */
#include "core/reports/report_envelope.h"

#include "report_fixtures.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(EnvelopeReportTest, ThirteenLinesInTheFormsOrderWithValuesAsTheyStand)
{
    TempProgramFolder folder;
    // The empty third value still writes its "OblKr:" line, so the file always has 13 lines. The
    // value with a colon and pipes shows that nothing is escaped.
    UnitGlo::PishiKonvert(QStringLiteral("KonA9"),
                          {QStringLiteral("Администрация"), QStringLiteral("Москва"), QString(),
                           QStringLiteral("ул. Тверская, 1"), QStringLiteral("101000"),
                           {QStringLiteral("Петров: П.|П."), QStringLiteral("Директор"), QStringLiteral("ООО"),
                            QStringLiteral("Тверь"), QStringLiteral("Тверская обл."), QStringLiteral("Заволжский"),
                            QStringLiteral("пр. Мира, 5"), QStringLiteral("170000")}});
    // Unlike the card forms, this expected list ends with no empty entries.
    EXPECT_EQ(folder.bytes(QStringLiteral("REPORT/KonA9Dat.txt")),
              reportfixtures::fileBytes({
                  QStringLiteral("|0:Wladelec:Администрация"),
                  QStringLiteral("|0:Gorod:Москва"),
                  QStringLiteral("|0:OblKr:"),
                  QStringLiteral("|0:UlDom:ул. Тверская, 1"),
                  QStringLiteral("|0:PoIn:101000"),
                  QStringLiteral("|0:kWladelec:Петров: П.|П."),
                  QStringLiteral("|0:kDolgn:Директор"),
                  QStringLiteral("|0:kPredpr:ООО"),
                  QStringLiteral("|0:kGorod:Тверь"),
                  QStringLiteral("|0:kOblKr:Тверская обл."),
                  QStringLiteral("|0:kRaion:Заволжский"),
                  QStringLiteral("|0:kUlDom:пр. Мира, 5"),
                  QStringLiteral("|0:kPoIn:170000"),
              }));
}

}  // namespace
