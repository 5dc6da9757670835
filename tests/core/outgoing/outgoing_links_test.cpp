/*
 * Checks how an incoming card feeds outgoing work. incomingItem turns an AnketaRec into one line
 * of text, and answerTo copies its fields into an outgoing answer. sotrByKod finds an employee by
 * code inside raw record bytes. The last test packs IshodRec cards with recordbytes::of and
 * searches them with workingfinds, by a numeric field or by contained text.
 */
#include "core/outgoing/outgoing_links.h"

#include "core/records/ishod_rec.h"
#include "core/search/working_finds.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <gtest/gtest.h>

TEST(OutgoingLinks, ItemOfAnIncomingCardKeepsAtMostTwentyOneCharactersForTheNumber)
{
    AnketaRec r{};
    r.NashaWxodDat = datevalue::fromDate(QDate(2024, 1, 3));
    r.FIOAvtor.set("Автор");
    r.KomuPor.set("Исп");
    // A twenty-character number is kept whole, and the short "2" below gets no padding. The item
    // is the number, the date as dd.MM.yyyy, the author, "->" and the executor, each joined by one
    // blank.
    r.NashWxodNom.set(QString(20, 'N'));
    EXPECT_EQ(outgoinglinks::incomingItem(r), QString(20, 'N') + " 03.01.2024 Автор -> Исп");
    r.NashWxodNom.set("2");
    EXPECT_EQ(outgoinglinks::incomingItem(r), "2 03.01.2024 Автор -> Исп");
}

TEST(OutgoingLinks, AnswerTakesTheTwentyThreeFields)
{
    AnketaRec r{};
    r.GurN = 55;
    r.NashWxodNom.set("В-9");
    r.NashaWxodDat = 45300;
    r.DeloNom.set("Д");
    r.DeloDat = NulDate;
    r.Telefon.set("123");
    r.NeNashIshNom.set("их-1");
    r.NeNashaIshDat = 45299.5;
    r.NazwDok.set("Запрос");
    r.FIOAvtor.set("Автор");
    r.DolgnAvt.set("Директор");
    r.ZvanAft.set("проф.");
    r.Otpravitel.set("Завод");
    r.zGorod.set("Город");
    r.zIndex.set("123456");
    r.zKrai.set("Край");
    r.zRaion.set("Район");
    r.zUlDomKv.set("ул. 1");
    r.EMail.set("e@m");
    // The stored text has CRLF line ends and a trailing break, but the answer gets LF ends and no
    // trailing break.
    r.Fabula.set("строка 1\r\nстрока 2\r\n");
    r.KomuPor.set("Исполнитель");
    r.Otdel.set("Отдел");
    r.TelIspoln.set("456");
    const auto a = outgoinglinks::answerTo(r);
    // Journal number 55 becomes the text "55". Dates, NulDate and the .5 fraction included, are
    // copied unchanged.
    EXPECT_EQ(a.NashWxodGN, "55");
    EXPECT_EQ(a.NashWxodNom, "В-9");
    EXPECT_EQ(a.NashaWxodDat, 45300);
    EXPECT_EQ(a.DeloNom, "Д");
    EXPECT_EQ(a.DeloDat, NulDate);
    EXPECT_EQ(a.TelKor, "123");
    EXPECT_EQ(a.IshNomKor, "их-1");
    EXPECT_EQ(a.IshDatKor, 45299.5);
    EXPECT_EQ(a.NazwDokKor, "Запрос");
    EXPECT_EQ(a.FIOKor, "Автор");
    EXPECT_EQ(a.DolgnKor, "Директор");
    EXPECT_EQ(a.ZvanKor, "проф.");
    EXPECT_EQ(a.PredprKor, "Завод");
    EXPECT_EQ((QStringList{a.zGorod, a.zIndex, a.zKrai, a.zRaion, a.zUlDomKv, a.EMail}),
              (QStringList{"Город", "123456", "Край", "Район", "ул. 1", "e@m"}));
    EXPECT_EQ(a.FabIsh, "строка 1\nстрока 2");
    EXPECT_EQ(a.FIOIspoln, "Исполнитель");
    EXPECT_EQ(a.OtdelIspoln, "Отдел");
    EXPECT_EQ(a.TelIspoln, "456");
}

TEST(OutgoingLinks, EmployeeByCode)
{
    SotrRec s{};
    s.Kod = 4;
    s.Dolgn.set("Инженер");
    EXPECT_EQ(outgoinglinks::sotrByKod(recordbytes::of(s), 4)->Dolgn.get(), "Инженер");
}

TEST(OutgoingWorking, FindsByJournalAndOutgoingNumberFromTheLastCardBack)
{
    QByteArray cards;
    const char* numbers[] = {"15", "115", "7", "15/2", "16"};
    const std::int32_t gurNs[] = {7, 1, 7, 2, 3};
    for (int i = 0; i < 5; ++i) {
        IshodRec r{};
        r.GurN = gurNs[i];
        r.NashIshNom.set(QString::fromUtf8(numbers[i]));
        cards += recordbytes::of(r);
    }
    // Cards 0 and 2 have journal 7 and come back as {2, 0}, last card first.
    EXPECT_EQ(workingfinds::byNumber(cards, &IshodRec::GurN, 7), (std::vector<int>{2, 0}));
    // The blanks around " 15 " do not stop the match: "15", "115" and "15/2" contain it, "16" does
    // not. An empty text finds nothing.
    EXPECT_EQ(workingfinds::byContained(cards, &IshodRec::NashIshNom, " 15 "), (std::vector<int>{3, 1, 0}));
    EXPECT_TRUE(workingfinds::byContained(cards, &IshodRec::NashIshNom, "").empty());
}
