/*
 * Checks the user table against shared global state. The fixture fills the UnitGlo::TabPolz
 * columns, with passwords in column 2 and rights letters in column 3, and sets KolPolz. TearDown
 * blanks every column so no row leaks into other tests. The lookup tests show that userOf trims
 * the typed text, cuts it to six characters, searches only the first KolPolz rows and returns the
 * first matching row or -1. The build tests need no fixture: build turns text rows into packed
 * DostupRec bytes or gives the text of a refusal.
 */
#include "core/settings/user_table.h"

#include "core/records/dostup_rec.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

class UserTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 222222 sits in rows 1 and 2 with different letters, so the lookup must return the
        // earlier row, 1.
        const char* users[][2] = {{"111111", "Z"}, {"222222", "W"}, {"222222", "Z"}, {"333333", "W"}};
        for (int i = 0; i < 4; ++i) {
            UnitGlo::TabPolz[2][std::size_t(i)] = QString::fromLatin1(users[i][0]);
            UnitGlo::TabPolz[3][std::size_t(i)] = QString::fromLatin1(users[i][1]);
        }
        UnitGlo::KolPolz = 3;  // the fourth row is left over from an earlier table
    }
    void TearDown() override
    {
        for (auto& column : UnitGlo::TabPolz)
            column.fill(QString());
        UnitGlo::KolPolz = 0;
    }
};

TEST_F(UserTableTest, PasswordIsTrimmedCutToSixAndTheFirstLoadedUserWins)
{
    // "1111119" cuts to 111111 and finds row 0, "11111" is too short to match anything, and 333333
    // is in row 3, past KolPolz, so it gives -1.
    const struct { const char* typed; int row; } cases[] = {
        {"  111111  ", 0}, {"1111119", 0}, {"111111111111", 0}, {"11111", -1},
        {"222222", 1}, {"333333", -1}, {"", -1}, {"580317", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(usertable::userOf(QString::fromLatin1(c.typed)), c.row) << c.typed;
}

TEST_F(UserTableTest, RightsLetters)
{
    EXPECT_TRUE(usertable::admits(QStringLiteral("Z")));
    EXPECT_TRUE(usertable::admits(QStringLiteral("W")));
    // Letters are case-sensitive, and an empty rights text admits nobody; of the two letters only
    // Z may print.
    EXPECT_FALSE(usertable::admits(QStringLiteral("z")));
    EXPECT_FALSE(usertable::admits(QString()));
    EXPECT_TRUE(usertable::mayPrint(QStringLiteral("Z")));
    EXPECT_FALSE(usertable::mayPrint(QStringLiteral("W")));
}

TEST(UserTableBuild, RowsWithACodeBecomeRecordsInOrder)
{
    // The second row has a blank code, so it is skipped whole and its bad date is never checked;
    // the two other rows become records 0 and 1.
    const usertable::Table t = usertable::build({
        {QStringLiteral("01"), QStringLiteral("05.03.2024"), QStringLiteral("Администратор"), QStringLiteral("246810"),
         QStringLiteral("Z")},
        {QStringLiteral("  "), QStringLiteral("bad"), QStringLiteral("пусто"), {}, {}},
        {QStringLiteral("02"), QStringLiteral("1.2.24"), QStringLiteral("Очень длинная фамилия пользователя"),
         QStringLiteral("1357912"), QStringLiteral("W")},
    });
    ASSERT_TRUE(t.refusal.isEmpty()) << t.refusal.toStdString();
    ASSERT_EQ(t.count, 2);
    // records is raw bytes holding two DostupRec back to back, read back by index with
    // recordbytes::at.
    ASSERT_EQ(t.records.size(), 2 * qsizetype(sizeof(DostupRec)));
    const DostupRec first = recordbytes::at<DostupRec>(t.records, 0);
    EXPECT_EQ(first.Kod.get(), QStringLiteral("01"));
    EXPECT_EQ(first.Data, datevalue::fromDate(QDate(2024, 3, 5)));
    EXPECT_EQ(first.Parol.get(), QStringLiteral("246810"));
    const DostupRec second = recordbytes::at<DostupRec>(t.records, 1);
    EXPECT_EQ(second.Kod.get(), QStringLiteral("02"));
    EXPECT_EQ(second.Data, datevalue::fromDate(QDate(2024, 2, 1)));
    EXPECT_EQ(second.FIO.get(), QStringLiteral("Очень длинная фамили"));  // cut to 20
    // Passwords are cut to six characters, so 1357912 becomes 135791, and the short date 1.2.24
    // reads as 1 February 2024.
    EXPECT_EQ(second.Parol.get(), QStringLiteral("135791"));
    EXPECT_EQ(second.Dostup.get(), QStringLiteral("W"));
}

TEST(UserTableBuild, RefusedTablesGiveTheReasonAndNoRecords)
{
    const usertable::Table badDate = usertable::build({
        {QStringLiteral("01"), QStringLiteral("05.03.2024"), {}, {}, QStringLiteral("Z")},
        {QStringLiteral("02"), QStringLiteral("31.02.2024"), {}, {}, QStringLiteral("W")},
    });
    // Row numbers in the refusal count from 1, and a refused table keeps no records even though
    // its first row was valid.
    EXPECT_EQ(badDate.refusal,
              QStringLiteral("В строке 2 дата \"31.02.2024\" не является датой вида день.месяц.год"));
    EXPECT_TRUE(badDate.records.isEmpty());

    const usertable::Table noChief = usertable::build({
        {QStringLiteral("01"), QStringLiteral("05.03.2024"), {}, {}, QStringLiteral("W")},
    });
    // Without any user holding Z the whole table is refused and count stays 0.
    EXPECT_EQ(noChief.refusal, QStringLiteral("Буква Z должна быть хотя бы у одного"));
    EXPECT_EQ(noChief.count, 0);
}

}  // namespace
