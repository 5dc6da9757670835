/*
 * Tests the envelope window TKonverti. It covers the controls as built, filling from the owner's
 * UnitGlo values and an incoming card, writing the data file and starting the report program for
 * both envelope sizes, the preview switch, and a failed write. SetUp sets the owner globals and
 * the preview mode and TearDown clears them, so no test sees another's values. ServiceDoubles
 * collects the message boxes and program starts that the checks read.
 */
#include "reports/envelope_window.h"

#include "core/settings/settings_nokor.h"
#include "core/shared/unitglo_state.h"
#include "platform/service_doubles.h"
#include "reports/card_reports.h"
#include "widgets/color_button.h"

#include "../core/report_fixtures.h"
#include "../core/temp_program_folder.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// These fifteen line edits must all exist and start empty.
const char* const Edits[] = {"Firma",   "Dolgnost",  "Gorod",     "OblKr",     "Raion",
                             "UlDomKv", "PochtInd",  "FIOKomu",   "DolgnKomu", "NazvOrgan",
                             "GorodKomu", "OblKomu", "RaionKomu", "UlKvKomu",  "IndexKomu"};

class EnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Prosm is the preview mode, which matches the preview box starting checked.
        UnitGlo::RegimPechati = QStringLiteral("Prosm");
        UnitGlo::WladIndex = QStringLiteral("101000");
        UnitGlo::WladGorod = QStringLiteral("Москва");
        UnitGlo::WladOblKr = QStringLiteral("Московская обл.");
        UnitGlo::WladRaion = QStringLiteral("Тверской");
        UnitGlo::WladUlDomKv = QStringLiteral("ул. Тверская, 1");
        UnitGlo::Wladelec = QStringLiteral("Администрация района");
        UnitGlo::WladDolgn = QStringLiteral("Глава");
    }
    void TearDown() override
    {
        UnitGlo::RegimPechati.clear();
        for (QString* s : {&UnitGlo::WladIndex, &UnitGlo::WladGorod, &UnitGlo::WladOblKr, &UnitGlo::WladRaion,
                           &UnitGlo::WladUlDomKv, &UnitGlo::Wladelec, &UnitGlo::WladDolgn})
            s->clear();
    }
    QLineEdit* edit(const char* name) { return window.findChild<QLineEdit*>(QLatin1String(name)); }
    TdxfColorButton* button(const char* name) { return window.findChild<TdxfColorButton*>(QLatin1String(name)); }
    QCheckBox* preview() { return window.findChild<QCheckBox*>(QStringLiteral("PredPro")); }
    void fillFromIncomingCard()
    {
        // The argument order is name, position, organisation, city, region, district, street and
        // index, as FilledFromTheOwnerAndTheCard maps them.
        window.fill({QStringLiteral("Иванов И.И."), QStringLiteral("Директор"), QStringLiteral("ООО \"Ромашка\""),
                     QStringLiteral("Тверь"), QStringLiteral("Тверская"), QStringLiteral("Заволжский"),
                     QStringLiteral("пр. Мира, 5"), QStringLiteral("170000")});
    }

    ServiceDoubles doubles;
    TempProgramFolder folder;
    // doubles and folder are declared before window, so they exist when it is built and outlive
    // it.
    TKonverti window;
};

TEST_F(EnvelopeTest, ControlsAsCreated)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("На конверт напечатать информацию"));
    for (const char* name : Edits) {
        ASSERT_NE(edit(name), nullptr) << name;
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
    }
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(preview()->isChecked());
    EXPECT_EQ(preview()->text(), QStringLiteral("Предварительный просмотр"));
    EXPECT_EQ(preview()->toolTip(), QStringLiteral("Включить или Выключить"));
    ASSERT_NE(button("Polovina"), nullptr);
    ASSERT_NE(button("Tret"), nullptr);
    EXPECT_EQ(button("Polovina")->text(), QString::fromUtf8("Конверт 162x227"));  // Latin x
    EXPECT_EQ(button("Tret")->text(), QString::fromUtf8("Конверт 108\u0445218"));  // Cyrillic х
}

TEST_F(EnvelopeTest, FilledFromTheOwnerAndTheCard)
{
    fillFromIncomingCard();
    const std::pair<const char*, const char*> expected[] = {
        {"PochtInd", "101000"},        {"Gorod", "Москва"},          {"OblKr", "Московская обл."},
        {"Raion", "Тверской"},         {"UlDomKv", "ул. Тверская, 1"}, {"Firma", "Администрация района"},
        {"Dolgnost", "Глава"},         {"FIOKomu", "Иванов И.И."},   {"DolgnKomu", "Директор"},
        {"NazvOrgan", "ООО \"Ромашка\""}, {"GorodKomu", "Тверь"},     {"OblKomu", "Тверская"},
        {"RaionKomu", "Заволжский"},   {"UlKvKomu", "пр. Мира, 5"}, {"IndexKomu", "170000"},
    };
    for (const auto& [name, text] : expected) {
        EXPECT_EQ(edit(name)->text(), QString::fromUtf8(text)) << name;
        // Shown from its beginning, not from its end cut mid-word.
        EXPECT_EQ(edit(name)->cursorPosition(), 0) << name;
    }
}

TEST_F(EnvelopeTest, BothSizesWriteTheThirteenLinesAndStartThePrinter)
{
    fillFromIncomingCard();
    window.show();
    // What the user typed is printed; the sender's district and position have no place on the form.
    edit("Raion")->setText(QStringLiteral("Другой район"));
    edit("Dolgnost")->setText(QStringLiteral("Другая должность"));
    // The colon and bar in the name are written exactly as typed.
    edit("FIOKomu")->setText(QStringLiteral("Петров: П.|П."));
    // The cleared region is still written, as an empty kOblKr line.
    edit("OblKomu")->clear();

    button("Polovina")->click();
    // Polovina writes the KonA8 files and Tret writes the KonA9 files, with the same thirteen
    // lines.
    button("Tret")->click();

    const QByteArray expected = reportfixtures::fileBytes({
        QStringLiteral("|0:Wladelec:Администрация района"),
        QStringLiteral("|0:Gorod:Москва"),
        QStringLiteral("|0:OblKr:Московская обл."),
        QStringLiteral("|0:UlDom:ул. Тверская, 1"),
        QStringLiteral("|0:PoIn:101000"),
        QStringLiteral("|0:kWladelec:Петров: П.|П."),
        QStringLiteral("|0:kDolgn:Директор"),
        QStringLiteral("|0:kPredpr:ООО \"Ромашка\""),
        QStringLiteral("|0:kGorod:Тверь"),
        QStringLiteral("|0:kOblKr:"),
        QStringLiteral("|0:kRaion:Заволжский"),
        QStringLiteral("|0:kUlDom:пр. Мира, 5"),
        QStringLiteral("|0:kPoIn:170000"),
    });
    EXPECT_EQ(folder.bytes(QStringLiteral("REPORT/KonA8Dat.txt")), expected);
    EXPECT_EQ(folder.bytes(QStringLiteral("REPORT/KonA9Dat.txt")), expected);

    // Each button starts two runs, the first with - and /m added after the three file names.
    ASSERT_EQ(doubles.launcher.starts.size(), 4);
    const QStringList a8 = {"KonA8Dat.txt", "KonA8Pic.rtf", "KonA8Rep.rtf"};
    const QStringList a9 = {"KonA9Dat.txt", "KonA9Pic.rtf", "KonA9Rep.rtf"};
    EXPECT_EQ(doubles.launcher.starts[0].arguments, a8 + QStringList({"-", "/m"}));
    EXPECT_EQ(doubles.launcher.starts[1].arguments, a8);
    EXPECT_EQ(doubles.launcher.starts[2].arguments, a9 + QStringList({"-", "/m"}));
    EXPECT_EQ(doubles.launcher.starts[3].arguments, a9);
    EXPECT_TRUE(window.isVisible());  // the user may print again
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

TEST_F(EnvelopeTest, ThePreviewSwitchSetsTheModeOfEveryReport)
{
    preview()->click();
    EXPECT_FALSE(preview()->isChecked());
    EXPECT_EQ(UnitGlo::RegimPechati, QStringLiteral("Molcha"));

    // Full printing follows the mode as well: with Molcha its second start ends in - and /p.
    UnitGlo::PechatPoln(reportfixtures::incomingCard());
    ASSERT_EQ(doubles.launcher.starts.size(), 2);
    EXPECT_EQ(doubles.launcher.starts[1].arguments,
              QStringList({"PolnDat.txt", "PolnPic.rtf", "PolnRep.rtf", "-", "/p"}));

    preview()->click();
    EXPECT_EQ(UnitGlo::RegimPechati, QStringLiteral("Prosm"));

    // Only the user's click counts, not a check set by the program.
    preview()->setChecked(false);
    EXPECT_EQ(UnitGlo::RegimPechati, QStringLiteral("Prosm"));
}

TEST_F(EnvelopeTest, AFailedWriteEndsInTheErrorBoxAndStartsNothing)
{
    // Without the REPORT folder, writing KonA9Dat.txt fails, which shows one error box and no
    // start.
    QDir(folder.path(QStringLiteral("REPORT"))).removeRecursively();
    fillFromIncomingCard();
    button("Tret")->click();
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(doubles.messages.boxes[0].text.contains(QStringLiteral("KonA9Dat.txt")));
    EXPECT_TRUE(doubles.launcher.starts.isEmpty());
}

}  // namespace
