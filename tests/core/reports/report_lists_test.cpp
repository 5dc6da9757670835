/*
 * Tests the list reports that read every card from the working files FRabAnket and FRabIsh: the
 * KartS tickets, the Kniga and KniIs registers, and the full-card lists PakKK, SidSk and Albom.
 * The fixture recreates both working files, fills them with three incoming and three outgoing
 * cards, and fixes the clock. That fixed time sets the NaDat header and the deadline notes. The
 * expected full-card lines are built once per card; SidSk and Albom then rename and extend them.
 * Further tests cover empty working files, damaged dates and the global card buffers TekAnketa and
 * TekIshod.
 */
#include "core/reports/report_lists.h"

#include "core/settings/settings_nokor.h"
#include "core/shared/unitglo_state.h"

#include "damaged_dates.h"
#include "installed_clock.h"
#include "report_fixtures.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using namespace reportfixtures;
using UnitGlo::FRabAnket;
using UnitGlo::FRabIsh;

// The header line of KartS, Kniga and KniIs. SidSk and Albom start with NaDat and Poyas instead,
// and PakKK has no header at all.
const QString Owner = QStringLiteral("|0:wladelec:Администрация района");
// These contents hold a line break, a colon and a pipe, and every list that prints contents must
// keep them unchanged.
const QString MultiLine = QStringLiteral("Жалоба на шум.\r\nПовторно: см. | вх. 12");

// Has a control state; no incoming number (blanks only).
AnketaRec card1()
{
    AnketaRec r = blankIncoming();
    r.GurN = 1;
    // Every list prints this value as the two blanks, untrimmed.
    r.NashWxodNom.set(QStringLiteral("  "));
    r.FIOAvtor.set(QStringLiteral("Петров П.П."));
    r.Otpravitel.set(QStringLiteral("Школа № 5"));
    r.NazwDok.set(QStringLiteral(" Запрос "));
    r.KomuPor.set(QStringLiteral("Сидоров"));
    r.TelIspoln.set(QStringLiteral("22-33"));
    r.SoIsp.set(QStringLiteral("Котов"));
    r.NashIshNom.set(QStringLiteral("Исх-1"));
    r.NasheIshData = day(2024, 3, 4);
    // The day after the fixed clock day, plus a fraction of a day, which gives the note "Завтра"
    // in the full cards.
    r.KontrolDate = day(2024, 3, 11, 0.4375);
    // State 1 prints as "Поставить" under "Kontro:".
    r.Kontrol = 1;
    r.Fabula.set(QStringLiteral("Просьба о ремонте"));
    r.Wagnost.set(QStringLiteral("Срочно"));
    r.Rezultat.set(QStringLiteral("Исполнено"));
    return r;
}

// No control state and no control date, after a card that has them; contents in three parts.
AnketaRec card2()
{
    AnketaRec r = blankIncoming();
    r.GurN = 2;
    r.NashWxodNom.set(QStringLiteral("15/2"));
    r.NashaWxodDat = day(2024, 3, 6);
    r.FIOAvtor.set(QStringLiteral("Сидорова"));
    // The full cards split this text over Fabula, Fab1 and Fab2, while tickets and registers print
    // it whole.
    r.Fabula.set(LongFabula);
    return r;
}

// Contents of two lines.
AnketaRec card3()
{
    AnketaRec r = blankIncoming();
    r.GurN = 3;
    r.NashWxodNom.set(QStringLiteral("16"));
    r.NashaWxodDat = day(2024, 3, 7);
    r.FIOAvtor.set(QStringLiteral("Кузнецов А."));
    // State 0 with a control date before the clock day gives "Снять" and the note "Прошла".
    r.Kontrol = 0;
    r.KontrolDate = day(2024, 3, 1);
    // The trailing CR LF is trimmed in every list, while the inner one is kept.
    r.Fabula.set(MultiLine + QStringLiteral("\r\n"));
    r.NeNashIshNom.set(QStringLiteral("п/12"));
    r.NeNashaIshDat = day(2024, 3, 2);
    r.Listov = 2;
    r.Ekzem = 1;
    return r;
}

IshodRec outgoing2()
{
    IshodRec r = blankOutgoing();
    r.GurN = 32;
    r.FIOKor.set(QStringLiteral("Ким"));
    r.FabIsh.set(QStringLiteral("Первое.\r\nВторое."));
    return r;
}

IshodRec outgoing3()
{
    IshodRec r = blankOutgoing();
    r.GurN = 33;
    return r;
}

// The full-card segments of PakKK for the three cards, one list per card.
QList<QStringList> fullCards()
{
    const QString trimmedLong = LongFabula.trimmed();
    // Card 2 has neither an "io:" nor a "Prime4:" segment, so it has 42 segments against 44 for
    // cards 1 and 3. Compared with the single-card form, there is no wladelec line or Wagn
    // segment, and Prime4 comes just before KontrolDate.
    return {
        {"|1:GuN:1", "|1:WxN:  ", "|1:WxDa:01.01.01", "|1:FIOAvtor:Петров ", "|1:io: П.П.", "|1:DeNo:",
         "|1:DeDa:__.__.____", "|1:TipDok:", "|1:NazDok: Запрос ", "|1:Otkuda:Школа № 5",
         "|1:KomuPor:Сидоров", "|1:tel:22-33", "|1:SoIsp:Котов", "|1:Rezolucia:", "|1:NIN:Исх-1",
         "|1:NID:04.03.2024", "|1:Period:", "|1:Uto4n:", "|1:Otdel:", "|1:Rezult:Исполнено", "|1:KemOtpis:",
         "|1:KogdaIspolneno:__.__.____", "|1:OtpisanoDaWr:__.__.____", "|1:NeNashIshNom:",
         "|1:NeNashaIshDaWr:__.__.____", "|1:DolgnAvt:", "|1:Polu4atel:", "|1:MestoNah:", "|1:Ekzem:0",
         "|1:Telefon:", "|1:EMail:", "|1:Prime4:Завтра", "|1:KontrolDate:11.03.2024", "|1:Kontro:Поставить",
         "|1:Listov:0", "|1:SoIsp:Котов", "|1:kPoIn:", "|1:kGorod:", "|1:kOblKr:", "|1:kRaion:", "|1:kUlDom:",
         "|1:Fabula:Просьба о ремонте", "|1:Fab1:", "|1:Fab2:"},
        {"|1:GuN:2", "|1:WxN:15/2", "|1:WxDa:06.03.24", "|1:FIOAvtor:Сидорова", "|1:DeNo:",
         "|1:DeDa:__.__.____", "|1:TipDok:", "|1:NazDok:", "|1:Otkuda:", "|1:KomuPor:", "|1:tel:", "|1:SoIsp:",
         "|1:Rezolucia:", "|1:NIN:", "|1:NID:__.__.____", "|1:Period:", "|1:Uto4n:", "|1:Otdel:", "|1:Rezult:",
         "|1:KemOtpis:", "|1:KogdaIspolneno:__.__.____", "|1:OtpisanoDaWr:__.__.____", "|1:NeNashIshNom:",
         "|1:NeNashaIshDaWr:__.__.____", "|1:DolgnAvt:", "|1:Polu4atel:", "|1:MestoNah:", "|1:Ekzem:0",
         "|1:Telefon:", "|1:EMail:", "|1:KontrolDate:__.__.____", "|1:Kontro:", "|1:Listov:0", "|1:SoIsp:",
         "|1:kPoIn:", "|1:kGorod:", "|1:kOblKr:", "|1:kRaion:", "|1:kUlDom:",
         "|1:Fabula:Жители дома просят провести проверку состояния кровли и устранить протечки в",
         "|1:Fab1:подъезде номер два, а также заменить входную дверь и отремонтировать почтовые",
         "|1:Fab2:ящики на первом этаже дома до зимы"},
        {"|1:GuN:3", "|1:WxN:16", "|1:WxDa:07.03.24", "|1:FIOAvtor:Кузнецов ", "|1:io: А.", "|1:DeNo:",
         "|1:DeDa:__.__.____", "|1:TipDok:", "|1:NazDok:", "|1:Otkuda:", "|1:KomuPor:", "|1:tel:", "|1:SoIsp:",
         "|1:Rezolucia:", "|1:NIN:", "|1:NID:__.__.____", "|1:Period:", "|1:Uto4n:", "|1:Otdel:", "|1:Rezult:",
         "|1:KemOtpis:", "|1:KogdaIspolneno:__.__.____", "|1:OtpisanoDaWr:__.__.____", "|1:NeNashIshNom:п/12",
         "|1:NeNashaIshDaWr:02.03.2024", "|1:DolgnAvt:", "|1:Polu4atel:", "|1:MestoNah:", "|1:Ekzem:1",
         "|1:Telefon:", "|1:EMail:", "|1:Prime4:Прошла", "|1:KontrolDate:01.03.2024", "|1:Kontro:Снять",
         "|1:Listov:2", "|1:SoIsp:", "|1:kPoIn:", "|1:kGorod:", "|1:kOblKr:", "|1:kRaion:", "|1:kUlDom:",
         "|1:Fabula:" + MultiLine, "|1:Fab1:", "|1:Fab2:"},
    };
}

// Importance of cards 1 to 3. SidSk and Albom add it to the card segments, but PakKK does not.
const QStringList Wagnost = {QStringLiteral("Срочно"), QString(), QString()};

class ListReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnitGlo::Wladelec = QStringLiteral("Администрация района");
        // Recreated so that each test starts from empty working files.
        FRabAnket.recreate();
        FRabIsh.recreate();
    }
    void TearDown() override
    {
        // Closed in TearDown, which gtest runs before the fixture and its temporary folder are
        // destroyed.
        FRabAnket.close();
        FRabIsh.close();
        UnitGlo::Wladelec.clear();
    }
    void fillWorkingFiles()
    {
        // Appended in order, so every list prints incoming cards 1, 2, 3 and outgoing cards 31,
        // 32, 33 in that order.
        for (const AnketaRec& c : {card1(), card2(), card3()})
            FRabAnket.append(c);
        for (const IshodRec& c : {outgoingCard(), outgoing2(), outgoing3()})
            FRabIsh.append(c);
    }
    QByteArray dataFile(const char* kind) const
    {
        return folder.bytes(QStringLiteral("REPORT/%1Dat.txt").arg(QLatin1String(kind)));
    }

    TempProgramFolder folder;
    // The fixed time gives the NaDat header its value and decides which deadline note each card
    // gets.
    InstalledClock clock{at("2024-03-10T09:00:00")};
};

TEST_F(ListReportTest, Tickets)
{
    fillWorkingFiles();
    UnitGlo::PishiKartS();
    // Tickets use two-digit years and "__.__.__" for unset dates. They keep NazwDok and the
    // blank-only WxN as they are, and print contents trimmed and whole. Card 1 has no WxDa
    // segment, while cards 2 and 3 do.
    const QStringList expected = {
        Owner,
        "|1:GuN:1|1:Rezult:Исполнено|1:KomuPor:Сидоров|1:tel:22-33|1:SoIsp:Котов|1:NazwDok: Запрос "
        "|1:NashIshN:Исх-1|1:NID:04.03.24|1:WxN:  |1:KlD:11.03.24|1:Fabula:Просьба о ремонте|1:Wagn:Срочно",
        "|1:GuN:2|1:Rezult:|1:KomuPor:|1:tel:|1:SoIsp:|1:NazwDok:|1:NashIshN:|1:NID:__.__.__|1:WxN:15/2"
        "|1:WxDa:06.03.24|1:KlD:__.__.__|1:Fabula:" + LongFabula.trimmed() + "|1:Wagn:",
        "|1:GuN:3|1:Rezult:|1:KomuPor:|1:tel:|1:SoIsp:|1:NazwDok:|1:NashIshN:|1:NID:__.__.__|1:WxN:16"
        "|1:WxDa:07.03.24|1:KlD:01.03.24|1:Fabula:" + MultiLine + "|1:Wagn:",
        QString(),
    };
    EXPECT_EQ(dataFile("KartS"), fileBytes(expected));
}

TEST_F(ListReportTest, RegisterBookWithAndWithoutContents)
{
    fillWorkingFiles();
    // The register trims NazwDok, prints the full name unsplit under FIOAvtor and puts the phone
    // under TelI.
    const QStringList withoutContents = {
        Owner,
        "|1:n:1|1:WxN:  |1:WxDa:01.01.01|1:FIOAvtor:Петров П.П.|1:Otpravitel:Школа № 5|1:NazwDok:Запрос"
        "|1:KomuPor:Сидоров|1:TelI:22-33|1:SoIsp:Котов|1:NIN:Исх-1|1:NID:04.03.24|1:NeNIN:|1:NeNID:__.__.__"
        "|1:KlD:11.03.24",
        "|1:n:2|1:WxN:15/2|1:WxDa:06.03.24|1:FIOAvtor:Сидорова|1:Otpravitel:|1:NazwDok:|1:KomuPor:|1:TelI:"
        "|1:SoIsp:|1:NIN:|1:NID:__.__.__|1:NeNIN:|1:NeNID:__.__.__|1:KlD:__.__.__",
        "|1:n:3|1:WxN:16|1:WxDa:07.03.24|1:FIOAvtor:Кузнецов А.|1:Otpravitel:|1:NazwDok:|1:KomuPor:|1:TelI:"
        "|1:SoIsp:|1:NIN:|1:NID:__.__.__|1:NeNIN:п/12|1:NeNID:02.03.24|1:KlD:01.03.24",
        QString(),
    };
    UnitGlo::PishiKniga(false);
    EXPECT_EQ(dataFile("Kniga"), fileBytes(withoutContents));

    QStringList withContents = withoutContents;
    // With contents, each line gains a final Fab segment holding the trimmed text, not split into
    // parts.
    withContents[1] += QStringLiteral("|1:Fab:Просьба о ремонте");
    withContents[2] += QStringLiteral("|1:Fab:") + LongFabula.trimmed();
    withContents[3] += QStringLiteral("|1:Fab:") + MultiLine;
    UnitGlo::PishiKniga(true);
    EXPECT_EQ(dataFile("Kniga"), fileBytes(withContents));
}

TEST_F(ListReportTest, FullCardsInTheirThreeForms)
{
    fillWorkingFiles();
    // All three lists read the same working files, and the caption passed to SidSk and Albom
    // becomes their Poyas header.
    UnitGlo::PishiPakKK();
    UnitGlo::PishiSidSk(QStringLiteral("Просроченные дела"));
    UnitGlo::PishiAlbom(QStringLiteral("Альбом"));

    QStringList pakKK, sidSk = {"|0:NaDat:10.03.2024", "|0:Poyas:Просроченные дела"},
                       albom = {"|0:NaDat:10.03.2024", "|0:Poyas:Альбом"};
    const QList<QStringList> cards = fullCards();
    for (qsizetype i = 0; i < cards.size(); ++i) {
        // PakKK joins each card's segments into one line, unchanged.
        pakKK << cards[i].join(QString());

        // SidSk: "TelI:" for "tel:", the importance before the control date.
        QStringList s = cards[i];
        s.replaceInStrings(QStringLiteral("|1:tel:"), QStringLiteral("|1:TelI:"));
        // The index is looked up per card because card 2 has fewer segments, so its KontrolDate
        // sits earlier than in cards 1 and 3.
        const auto beforeDate = std::find_if(s.begin(), s.end(), [](const QString& segment) {
            return segment.startsWith(QStringLiteral("|1:KontrolDate:"));
        });
        s.insert(beforeDate, QStringLiteral("|1:Wagn:") + Wagnost[i]);
        sidSk << s.join(QString());

        // Albom: short keys of the sender's number and date, the importance at the end.
        QStringList a = cards[i];
        a.replaceInStrings(QStringLiteral("|1:NeNashIshNom:"), QStringLiteral("|1:NeNIshN:"));
        a.replaceInStrings(QStringLiteral("|1:NeNashaIshDaWr:"), QStringLiteral("|1:NeNIshD:"));
        a << QStringLiteral("|1:Wagn:") + Wagnost[i];
        albom << a.join(QString());
    }
    // One empty entry ends each expected file, as in the empty-file test below.
    pakKK << QString();
    sidSk << QString();
    albom << QString();
    EXPECT_EQ(dataFile("PakKK"), fileBytes(pakKK));
    EXPECT_EQ(dataFile("SidSk"), fileBytes(sidSk));
    EXPECT_EQ(dataFile("Albom"), fileBytes(albom));
}

TEST_F(ListReportTest, OutgoingRegister)
{
    fillWorkingFiles();
    // The address joins city and street with one blank, so a card without them still prints
    // "adres: ". The correspondent name goes under komu. The value the outgoing form writes as
    // KemOtpis appears here under FIOAvtor.
    QStringList expected = {
        Owner,
        "|1:n:31|1:NIN:Исх-31|1:NID:06.03.24|1:komu:Смирнов|1:adres:Тверь пр. Мира, 5|1:WN:Вх-57"
        "|1:WDa:05.03.24|1:FIOAvtor:Орлов|1:NazwDok:Ответ на запрос|1:KomuPor:Белова|1:tel:11-22|1:NeNIN:77"
        "|1:NeNID:02.03.24|1:KlD:15.03.24",
        "|1:n:32|1:NIN:|1:NID:__.__.__|1:komu:Ким|1:adres: |1:WN:|1:WDa:__.__.__|1:FIOAvtor:|1:NazwDok:"
        "|1:KomuPor:|1:tel:|1:NeNIN:|1:NeNID:__.__.__|1:KlD:__.__.__",
        "|1:n:33|1:NIN:|1:NID:__.__.__|1:komu:|1:adres: |1:WN:|1:WDa:__.__.__|1:FIOAvtor:|1:NazwDok:"
        "|1:KomuPor:|1:tel:|1:NeNIN:|1:NeNID:__.__.__|1:KlD:__.__.__",
        QString(),
    };
    UnitGlo::PishiKniIs(false);
    EXPECT_EQ(dataFile("KniIs"), fileBytes(expected));

    // The colon and pipe stay unchanged, and a card with no contents still gets an empty Fab
    // segment.
    expected[1] += QStringLiteral("|1:Fab:Сообщаем: ремонт | запланирован");
    expected[2] += QStringLiteral("|1:Fab:Первое.\r\nВторое.");
    expected[3] += QStringLiteral("|1:Fab:");
    UnitGlo::PishiKniIs(true);
    EXPECT_EQ(dataFile("KniIs"), fileBytes(expected));
}

TEST_F(ListReportTest, EmptyWorkingFilesGiveTheHeaderAndOneEmptyLine)
{
    struct Case {
        const char* kind;
        std::function<void()> write;
        QStringList lines;
    };
    const QString dated = QStringLiteral("|0:NaDat:10.03.2024");
    // With no cards, each file keeps only its header and one empty line. PakKK has no header, and
    // an empty caption still writes "Poyas:".
    const Case cases[] = {
        {"KartS", [] { UnitGlo::PishiKartS(); }, {Owner, QString()}},
        {"Kniga", [] { UnitGlo::PishiKniga(true); }, {Owner, QString()}},
        {"PakKK", [] { UnitGlo::PishiPakKK(); }, {QString()}},
        {"SidSk", [] { UnitGlo::PishiSidSk(QStringLiteral("Из рабочей Картотеки")); },
         {dated, QStringLiteral("|0:Poyas:Из рабочей Картотеки"), QString()}},
        {"Albom", [] { UnitGlo::PishiAlbom(QString()); }, {dated, QStringLiteral("|0:Poyas:"), QString()}},
        {"KniIs", [] { UnitGlo::PishiKniIs(false); }, {Owner, QString()}},
    };
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(dataFile(c.kind), fileBytes(c.lines)) << c.kind;
    }
}

TEST_F(ListReportTest, DamagedDatesPrintAsEmptyOnes)
{
    const std::pair<const char*, std::function<void()>> writers[] = {
        {"KartS", [] { UnitGlo::PishiKartS(); }},
        {"Kniga", [] { UnitGlo::PishiKniga(true); }},
        {"PakKK", [] { UnitGlo::PishiPakKK(); }},
        {"SidSk", [] { UnitGlo::PishiSidSk(QString()); }},
        {"Albom", [] { UnitGlo::PishiAlbom(QString()); }},
        {"KniIs", [] { UnitGlo::PishiKniIs(true); }},
    };
    // Recreates both working files on each call, so each pass holds exactly one card of each kind.
    const auto fill = [](double date) {
        AnketaRec incoming = card1();  // watched, so the deadline note is written
        IshodRec outgoing = outgoingCard();
        setDates(incoming, date);
        setDates(outgoing, date);
        FRabAnket.recreate();
        FRabIsh.recreate();
        FRabAnket.append(incoming);
        FRabIsh.append(outgoing);
    };
    for (const auto& [kind, write] : writers) {
        // Each writer gets its own reference from a NulDate fill before the damaged values are
        // tried.
        fill(NulDate);
        write();
        const QByteArray empty = dataFile(kind);
        for (const double x : damagedDates()) {
            fill(x);
            write();
            EXPECT_EQ(dataFile(kind), empty) << kind << " " << x;
        }
    }
}

TEST_F(ListReportTest, TheCardBuffersOfTheWindowsStayAsTheyWere)
{
    fillWorkingFiles();
    // incomingCard is not one of the working-file cards, so any reuse of the buffer while reading
    // the working files would show up as a change.
    const AnketaRec shown = incomingCard();
    const IshodRec shownOutgoing = outgoing3();
    UnitGlo::TekAnketa = shown;
    UnitGlo::TekIshod = shownOutgoing;
    UnitGlo::PishiPakKK();
    UnitGlo::PishiKniIs(true);
    // Compared byte for byte, so a change to any field of either buffer fails the test.
    EXPECT_EQ(std::memcmp(&UnitGlo::TekAnketa, &shown, sizeof shown), 0);
    EXPECT_EQ(std::memcmp(&UnitGlo::TekIshod, &shownOutgoing, sizeof shownOutgoing), 0);
}

}  // namespace
