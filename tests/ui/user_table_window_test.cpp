// The user table editor: the grid it shows and the checked, all-or-nothing write of "Dostup.dat".
#include "../core/installed_clock.h"
#include "../core/temp_program_folder.h"
#include "caption_room.h"
#include "core/text/date_value.h"
#include "core/storage/record_bytes.h"
#include "core/shared/unitglo_state.h"
#include "foundation/user_table_window.h"
#include "platform/service_doubles.h"
#include "widgets/string_grid.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Writes three DostupRec records to Dostup.dat before opening FDostup and showing the form, so the
// grid starts with those users. Only Иванов has access Z, which the refusal test relies on.
class UserTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        QByteArray records;
        const char* const users[][4] = {{"01", "Иванов И.И.", "111111", "Z"},
                                        {"02", "Петров П.П.", "222222", "W"},
                                        {"03", "Сидоров С.С.", "333333", "W"}};
        for (const auto& u : users) {
            DostupRec rec{};
            rec.Kod.set(QString::fromUtf8(u[0]));
            // Every user carries 7.11.2023, shown in the grid as 07.11.2023.
            rec.Data = datevalue::fromDate(QDate(2023, 11, 7));
            rec.FIO.set(QString::fromUtf8(u[1]));
            rec.Parol.set(QString::fromUtf8(u[2]));
            rec.Dostup.set(QString::fromUtf8(u[3]));
            records += recordbytes::of(rec);
        }
        folder.write(QStringLiteral("Dostup.dat"), records);
        UnitGlo::FDostup.openOrCreate();
        form.show();
        grid = form.findChild<StringGrid*>(QStringLiteral("TabDost"));
    }
    void TearDown() override { UnitGlo::FDostup.close(); }

    void save() { form.findChild<QPushButton*>(QStringLiteral("ZapDostup"))->click(); }
    QByteArray file() const { return folder.bytes(QStringLiteral("Dostup.dat")); }
    // Splits the raw file by record size, so it sees exactly what was written rather than what the
    // open handle holds.
    std::vector<DostupRec> records() const
    {
        const QByteArray all = file();
        std::vector<DostupRec> out;
        for (int i = 0; i < recordbytes::count<DostupRec>(all); ++i)
            out.push_back(recordbytes::at<DostupRec>(all, i));
        return out;
    }
    // A refusal means exactly one exclamation box with that text, and a file identical byte for
    // byte to the one before the click.
    void expectRefused(const QString& text)
    {
        const QByteArray before = file();
        save();
        ASSERT_EQ(doubles.messages.boxes.size(), 1);
        EXPECT_EQ(doubles.messages.boxes[0].text, text);
        EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(file(), before);
    }

    // Members are built in declaration order and destroyed in reverse, so the form is created
    // after the folder, doubles and clock and is gone before them.
    TempProgramFolder folder;
    ServiceDoubles doubles;
    InstalledClock clock{at("2024-03-05T10:20:30")};
    TForm5 form;
    StringGrid* grid = nullptr;
};

}  // namespace

// Row 5 is typed into, then hiding and showing again must rebuild the grid: a header and ten rows,
// with the three users in rows 1 to 3 and rows 4 to 10 blank.
TEST_F(UserTable, ShowsTheUsersAndClearsTheRowsBelowThem)
{
    grid->setRowCells(5, {QStringLiteral("09"), QStringLiteral("typed before")});
    form.hide();
    form.show();
    EXPECT_EQ(grid->colCount(), 5);
    EXPECT_EQ(grid->rowCount(), 11);
    EXPECT_EQ(grid->rowCells(0), (QStringList{QStringLiteral("Код"), QStringLiteral("Дата"), QStringLiteral("ФИО"),
                                              QStringLiteral("Пароль"), QStringLiteral("Доступ")}));
    EXPECT_EQ(grid->rowCells(2), (QStringList{QStringLiteral("02"), QStringLiteral("07.11.2023"),
                                              QStringLiteral("Петров П.П."), QStringLiteral("222222"),
                                              QStringLiteral("W")}));
    for (int row = 4; row <= 10; ++row)
        EXPECT_TRUE(grid->rowCells(row).join(QString()).isEmpty()) << row;
    EXPECT_EQ(UnitGlo::KolPolz, 3);
}

// Saving drops rows whose code is blank and keeps the rest in grid order, closing the gap left by
// empty rows 4 and 5. Fields are cut to length: code 055 becomes 05, the name keeps its first 20
// characters, the password its first 6 and access its first 1. The kept user keeps its stored
// date, and the new one's 5.3.24 is read as 2024-03-05.
TEST_F(UserTable, SavingClosesUpClearedRowsAndCutsTheFields)
{
    // Column 0 is the code; a code of only spaces counts as cleared, so Петров is dropped.
    grid->setCells(0, 2, QStringLiteral("  "));  // the middle user goes
    grid->setRowCells(6, {QStringLiteral("055"), QStringLiteral("5.3.24"),
                          QStringLiteral("Новикова Анна Сергеевна"), QStringLiteral("4444449"),
                          QStringLiteral("WZ")});
    save();

    const std::vector<DostupRec> users = records();
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[0].Kod.get(), QStringLiteral("01"));
    EXPECT_EQ(users[1].Kod.get(), QStringLiteral("03"));
    EXPECT_EQ(users[1].FIO.get(), QStringLiteral("Сидоров С.С."));
    EXPECT_EQ(users[1].Data, datevalue::fromDate(QDate(2023, 11, 7)));
    EXPECT_EQ(users[2].Kod.get(), QStringLiteral("05"));
    EXPECT_EQ(users[2].Data, datevalue::fromDate(QDate(2024, 3, 5)));
    EXPECT_EQ(users[2].FIO.get(), QStringLiteral("Новикова Анна Сергее"));
    EXPECT_EQ(users[2].Parol.get(), QStringLiteral("444444"));
    EXPECT_EQ(users[2].Dostup.get(), QStringLiteral("W"));
    EXPECT_EQ(UnitGlo::KolPolz, 3);

    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].text, QStringLiteral("Перезапустите программу!!! Изменения вступят после этого."));
    EXPECT_EQ(doubles.messages.boxes[0].caption, QStringLiteral("Изменения вступят после этого"));
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Exclamation);

    // The open handle reads the new table.
    EXPECT_EQ(UnitGlo::FDostup.count(), 3);
}

// Each bad date refuses the save. Only the date message appears, even though clearing row 1 also
// leaves nobody with Z, so the date check is the one reported.
TEST_F(UserTable, ABadDateWritesNothing)
{
    for (const char* date : {"", "31.02.2024", "сегодня"}) {
        SCOPED_TRACE(date);
        // Cleared each pass because expectRefused wants exactly one box; the grid edits carry over
        // between passes.
        doubles.messages.boxes.clear();
        grid->setRowCells(4, {QStringLiteral("04"), QString::fromUtf8(date), QStringLiteral("Новый"),
                              QStringLiteral("444444"), QStringLiteral("W")});
        grid->setCells(0, 1, QString());  // a change before the bad row must not reach the file either
        expectRefused(QStringLiteral("В строке 4 дата \"%1\" не является датой вида день.месяц.год")
                          .arg(QString::fromUtf8(date)));
    }
}

TEST_F(UserTable, ATableWithoutTheChiefAdministratorIsRefused)
{
    // Column 4 is access; turning Иванов's Z into W leaves nobody with Z.
    grid->setCells(4, 1, QStringLiteral("W"));
    expectRefused(QStringLiteral("Буква Z должна быть хотя бы у одного"));
}

// The caption shows whole in the title bar; the grid and the button stay whole inside, centred.
TEST_F(UserTable, IsWideEnoughForItsCaption)
{
    EXPECT_GE(form.width(), captionRoom(form.windowTitle()));
    for (QWidget* w : {static_cast<QWidget*>(grid), form.findChild<QWidget*>(QStringLiteral("ZapDostup"))}) {
        const QRect r = w->geometry();
        EXPECT_TRUE(form.rect().contains(r)) << w->objectName().toStdString();
        // QRect::right() is left + width - 1, so this compares the left and right gaps. In a
        // 300-wide form, a widget from 20 to 279 has gaps of 20 and 20.
        EXPECT_LE(std::abs(r.left() - (form.width() - 1 - r.right())), 1) << w->objectName().toStdString();
    }
}
