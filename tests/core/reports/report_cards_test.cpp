/*
 * Checks the single-card print files. PishiPolnKart writes an incoming card in one of four forms,
 * and PishiIsPolKart writes an outgoing card; each writes to REPORT/<form>Dat.txt inside a
 * temporary program folder. Each test builds a card from the fixtures, calls a writer and compares
 * the file bytes with an expected line list passed through fileBytes. The owner line comes from
 * the global UnitGlo::Wladelec, so the fixture sets it before each test and clears it after. The
 * tests cover the normal line sets, split names, an empty control state, empty and damaged dates,
 * a cut owner line and a missing output folder.
 */
#include "core/reports/report_cards.h"

#include "core/storage/errors.h"
#include "core/settings/settings_nokor.h"

#include "damaged_dates.h"
#include "report_fixtures.h"
#include "temp_program_folder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace reportfixtures;

class CardReportTest : public ::testing::Test {
protected:
    // The owner name is global state that the card writers read for the first "wladelec:" line, so
    // each test starts from the same value.
    void SetUp() override { UnitGlo::Wladelec = QStringLiteral("Администрация района"); }
    // Cleared so the value does not carry over into other suites that read the same global.
    void TearDown() override { UnitGlo::Wladelec.clear(); }
    // Reads the output of one form: for example, "Poln" gives REPORT/PolnDat.txt in this test's
    // folder.
    QByteArray dataFile(const char* kind) const
    {
        return folder.bytes(QStringLiteral("REPORT/%1Dat.txt").arg(QLatin1String(kind)));
    }
    // gtest builds a new fixture for each test, so each test gets its own folder with a REPORT
    // subfolder.
    TempProgramFolder folder;
};

// These are the lines expected for incomingCard() in the incoming form. The name is cut at its
// first blank into "FIOAvtor:" and "io:", and both parts keep that blank. Values with colons,
// pipes and trailing blanks stay unchanged, and an unset date prints as "__.__.____". SoIsp is
// written twice, at index 13 and 35. Index 33 holds the control text, which a later test
// overwrites. The two empty entries at the end are part of the expected file too.
const QStringList IncomingLines = {
    QStringLiteral("|0:wladelec:Администрация района"),
    QStringLiteral("|0:GuN:57"),
    QStringLiteral("|0:WxN:Вх-57"),
    QStringLiteral("|0:WxDa:05.03.24"),
    QStringLiteral("|0:FIOAvtor:Иванов "),
    QStringLiteral("|0:io: Иван Иванович"),
    QStringLiteral("|0:DeNo:Д-12"),
    QStringLiteral("|0:DeDa:__.__.____"),
    QStringLiteral("|0:TipDok:Заявление"),
    QStringLiteral("|0:NazDok:О ремонте: крыши | подъезд 2 "),
    QStringLiteral("|0:Otkuda:ООО \"Ромашка\""),
    QStringLiteral("|0:KomuPor:Сидоров"),
    QStringLiteral("|0:tel:22-33"),
    QStringLiteral("|0:SoIsp:Котов, Лисицын"),
    QStringLiteral("|0:Rezolucia:Рассмотреть"),
    QStringLiteral("|0:NIN:Исх-9"),
    QStringLiteral("|0:NID:07.03.2024"),
    QStringLiteral("|0:Period:ежемесячно"),
    QStringLiteral("|0:Uto4n:уточнить"),
    QStringLiteral("|0:Otdel:Общий отдел"),
    QStringLiteral("|0:Rezult:Исполнено"),
    QStringLiteral("|0:KemOtpis:Петров"),
    QStringLiteral("|0:KogdaIspolneno:09.03.2024"),
    QStringLiteral("|0:OtpisanoDaWr:__.__.____"),
    QStringLiteral("|0:NeNashIshNom:12/к"),
    QStringLiteral("|0:NeNashaIshDaWr:01.03.2024"),
    QStringLiteral("|0:DolgnAvt:Директор"),
    QStringLiteral("|0:Polu4atel:Начальник"),
    QStringLiteral("|0:MestoNah:Шкаф 3"),
    QStringLiteral("|0:Ekzem:2"),
    QStringLiteral("|0:Telefon:(495)123-45-67"),
    QStringLiteral("|0:EMail:a@b.ru"),
    QStringLiteral("|0:KontrolDate:20.03.2024"),
    QStringLiteral("|0:Kontro:К сведению"),
    QStringLiteral("|0:Listov:15"),
    QStringLiteral("|0:SoIsp:Котов, Лисицын"),
    QStringLiteral("|0:kPoIn:123456"),
    QStringLiteral("|0:kGorod:Москва"),
    QStringLiteral("|0:kOblKr:Московская"),
    QStringLiteral("|0:kRaion:Центральный"),
    QStringLiteral("|0:kUlDom:ул. Ленина, д. 1, кв. 2"),
    QStringLiteral("|0:Fabula:Жители дома просят провести проверку состояния кровли и устранить протечки в"),
    QStringLiteral("|0:Fab1:подъезде номер два, а также заменить входную дверь и отремонтировать почтовые"),
    QStringLiteral("|0:Fab2:ящики на первом этаже дома до зимы"),
    QStringLiteral("|0:Wagn:Важно"),
    QString(),
    QString(),
};

TEST_F(CardReportTest, FourIncomingFormsWriteTheSameLinesUnderTheirOwnNames)
{
    const AnketaRec card = incomingCard();
    // The form name only picks the file name: "KUGiZ" writes REPORT/KUGiZDat.txt with the same
    // bytes as "Poln".
    for (const char* kind : {"Poln", "KUGiZ", "KKUkr", "Kontr"}) {
        UnitGlo::PishiPolnKart(QLatin1String(kind), card);
        EXPECT_EQ(dataFile(kind), fileBytes(IncomingLines)) << kind;
    }
    // Four files in REPORT show that each form wrote only its own file and left nothing else
    // behind.
    EXPECT_EQ(QDir(folder.path(QStringLiteral("REPORT"))).entryList(QDir::Files).size(), 4);
}

TEST_F(CardReportTest, NameWithoutInitialsAndNoControlStateInTheIncomingForm)
{
    struct Case {
        QString name;
        QStringList nameLines;  // in place of "FIOAvtor:" and "io:"
    };
    // Each case gives the name and the lines expected in place of the two name lines at index 4
    // and 5.
    const Case cases[] = {
        {QStringLiteral("Сидорова"), {QStringLiteral("|0:FIOAvtor:Сидорова")}},
        // Blanks at the end only: the surname with its blank and an empty "io:".
        {QStringLiteral("Сидорова  "), {QStringLiteral("|0:FIOAvtor:Сидорова "), QStringLiteral("|0:io:")}},
    };
    for (const Case& c : cases) {
        AnketaRec card = incomingCard();
        card.FIOAvtor.set(c.name);
        // A control state of -1 has no text, so the "Kontro:" line is still written but with an
        // empty value.
        card.Kontrol = -1;
        UnitGlo::PishiPolnKart(QStringLiteral("Poln"), card);

        QStringList expected = IncomingLines;
        // This replacement must come before the removal below. After it, a one-line name moves
        // "Kontro:" from index 33 to 32, and index 33 would then hit the "Listov:" line.
        expected[33] = QStringLiteral("|0:Kontro:");
        // Drops "FIOAvtor:" and "io:". A name without a blank gets back only one line, because no
        // "io:" line is written for it.
        expected.remove(4, 2);
        for (qsizetype i = 0; i < c.nameLines.size(); ++i)
            expected.insert(4 + i, c.nameLines[i]);
        EXPECT_EQ(dataFile("Poln"), fileBytes(expected)) << c.name.toStdString();
    }
}

TEST_F(CardReportTest, OutgoingForm)
{
    // The outgoing form has its own order: the outgoing number and date come first, then the
    // incoming ones. It is written to the IsPol file.
    UnitGlo::PishiIsPolKart(outgoingCard());
    // NazDok keeps its outer blanks here. Short contents leave Fab1 and Fab2 empty. An unset
    // control date prints "__.__.____" with an empty "Kontro:".
    const QStringList expected = {
        QStringLiteral("|0:wladelec:Администрация района"),
        QStringLiteral("|0:GuN:31"),
        QStringLiteral("|0:NIN:Исх-31"),
        QStringLiteral("|0:NID:06.03.2024"),
        QStringLiteral("|0:WxN:Вх-57"),
        QStringLiteral("|0:WxDa:05.03.24"),
        QStringLiteral("|0:FIOAvtor:Смирнов"),
        QStringLiteral("|0:DeNo:Д-3"),
        QStringLiteral("|0:DeDa:28.02.2024"),
        QStringLiteral("|0:TipDok:Письмо"),
        QStringLiteral("|0:NazDok: Ответ на запрос "),
        QStringLiteral("|0:kPoIn:654321"),
        QStringLiteral("|0:kGorod:Тверь"),
        QStringLiteral("|0:kOblKr:Тверская"),
        QStringLiteral("|0:kRaion:Заволжский"),
        QStringLiteral("|0:kUlDom:пр. Мира, 5"),
        QStringLiteral("|0:Telefon:44-55"),
        QStringLiteral("|0:EMail:s@t.ru"),
        QStringLiteral("|0:MestoNah:Архив"),
        QStringLiteral("|0:Ekzem:1"),
        QStringLiteral("|0:Listov:3"),
        QStringLiteral("|0:Fabula:Сообщаем: ремонт | запланирован"),
        QStringLiteral("|0:Fab1:"),
        QStringLiteral("|0:Fab2:"),
        QStringLiteral("|0:Wagn:Обычно"),
        QStringLiteral("|0:KontrolDate:__.__.____"),
        QStringLiteral("|0:Kontro:"),
        QStringLiteral("|0:KomuPor:Белова"),
        QStringLiteral("|0:tel:11-22"),
        QStringLiteral("|0:KogdaIspolneno:15.03.2024"),
        QStringLiteral("|0:Otdel:Канцелярия"),
        QStringLiteral("|0:NeNashIshNom:77"),
        QStringLiteral("|0:NeNashaIshDaWr:02.03.2024"),
        QStringLiteral("|0:DolgnAvt:Инженер"),
        QStringLiteral("|0:Rezult:Отправлено"),
        QStringLiteral("|0:KemOtpis:Орлов"),
        QStringLiteral("|0:OtpisanoDaWr:__.__.____"),
        QString(),
        QString(),
    };
    EXPECT_EQ(dataFile("IsPol"), fileBytes(expected));
}

TEST_F(CardReportTest, EmptyDatesAndALongOwnerName)
{
    AnketaRec card = blankIncoming();
    // At 300 characters, the owner name is longer than the 250 characters a line may hold,
    // counting its prefix.
    UnitGlo::Wladelec = QString(300, QChar(u'Ж'));
    UnitGlo::PishiPolnKart(QStringLiteral("Poln"), card);
    const QByteArray bytes = dataFile("Poln");
    const QByteArray first = bytes.left(bytes.indexOf("\r\n"));
    // The prefix "|0:wladelec:" is 12 characters, so 250 − 12 = 238 owner characters remain, which
    // is 238 bytes in the file.
    EXPECT_EQ(first, "|0:wladelec:" + QByteArray(238, '\xC6'));  // 250 characters with the prefix
    // On a blank card, the incoming date prints with a two-digit year as "01.01.01", while DeDa
    // prints as the empty pattern.
    EXPECT_TRUE(bytes.contains("\r\n|0:WxDa:01.01.01\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n|0:DeDa:__.__.____\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n|0:FIOAvtor:\r\n|0:DeNo:"));  // no "io:" line for an empty name
}

TEST_F(CardReportTest, DamagedDatesPrintAsEmptyOnes)
{
    AnketaRec incoming = incomingCard();
    IshodRec outgoing = outgoingCard();
    // The output with every date set to NulDate is the reference that each damaged value must
    // reproduce.
    setDates(incoming, NulDate);
    setDates(outgoing, NulDate);
    UnitGlo::PishiPolnKart(QStringLiteral("Kontr"), incoming);
    UnitGlo::PishiIsPolKart(outgoing);
    const QByteArray empty = dataFile("Kontr");
    const QByteArray emptyOutgoing = dataFile("IsPol");
    // Both files are rewritten on every pass. Comparing them with the saved bytes relies on each
    // write replacing the whole old file.
    for (const double x : damagedDates()) {
        setDates(incoming, x);
        setDates(outgoing, x);
        UnitGlo::PishiPolnKart(QStringLiteral("Kontr"), incoming);
        UnitGlo::PishiIsPolKart(outgoing);
        EXPECT_EQ(dataFile("Kontr"), empty) << x;
        EXPECT_EQ(dataFile("IsPol"), emptyOutgoing) << x;
    }
}

TEST_F(CardReportTest, MissingReportFolderIsAnIoError)
{
    // The writer does not recreate the REPORT folder, so the print ends with IoError.
    QDir(folder.path(QStringLiteral("REPORT"))).removeRecursively();
    EXPECT_THROW(UnitGlo::PishiPolnKart(QStringLiteral("Poln"), incomingCard()), IoError);
}

}  // namespace
