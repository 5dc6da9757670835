/*
 * Builds the inputs and expected bytes for report data file tests. day() turns a calendar date,
 * plus an optional fraction of a day, into the stored date number. fileBytes() gives the exact
 * bytes a line-based data file should hold. The blank builders start each card from 0x5A filler,
 * then zero every text length, set every date to NulDate and set the numbers. The filled cards are
 * built on those blanks, so any field they do not set stays empty while the filler stays non-zero.
 */
#pragma once
// Cards and helpers for the report data file tests.

#include "core/text/cp1251.h"
#include "core/text/date_value.h"
#include "core/records/anketa_rec.h"
#include "core/records/ishod_rec.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <cstring>

namespace reportfixtures {

// The fraction is added after the whole day, so a timeOfDay of 0.6 gives the day's number plus
// 0.6.
inline double day(int y, int m, int d, double timeOfDay = 0.0)
{
    return datevalue::fromDate(QDate(y, m, d)) + timeOfDay;
}

// The bytes of a data file: every line in Windows-1251 followed by CR LF.
inline QByteArray fileBytes(const QStringList& lines)
{
    QByteArray bytes;
    // CR LF follows every line, including the last; an empty list gives an empty array.
    for (const QString& line : lines)
        bytes += cp1251::encode(line) + "\r\n";
    return bytes;
}

// Every date field of a card set to one value.
inline void setDates(AnketaRec& r, double value)
{
    // These are all nine date members of AnketaRec.
    for (double* date : {&r.DaWrSozd, &r.DWKorr, &r.NeNashaIshDat, &r.NashaWxodDat, &r.KontrolDate,
                         &r.KogdaIspolneno, &r.DataOtpisano, &r.NasheIshData, &r.DeloDat})
        *date = value;
}

inline void setDates(IshodRec& r, double value)
{
    for (double* date : {&r.DaWrSozd, &r.DWKorr, &r.NashaIshDat, &r.DataOtpisano, &r.DeloDat,
                         &r.NashaWxodDat, &r.KogdaIspol, &r.IshDatKor, &r.KontrolDate})
        *date = value;
}

// A card with every text empty, every date empty and no control state; the filler bytes are
// not zero, so a writer that read them would show.
inline AnketaRec blankIncoming()
{
    AnketaRec r;
    // 0x5A goes into every byte, including text characters after the length, so code that reads
    // past a text's length or into filler meets non-zero bytes.
    std::memset(&r, 0x5A, sizeof r);
    for (auto* field : {&r.AdminFIO.length, &r.Otmetka.length, &r.NeNashIshNom.length, &r.WidDok.length,
                        &r.DolgnAvt.length, &r.FIOAvtor.length, &r.SoIsp.length, &r.NazwDok.length,
                        &r.Fabula.length, &r.NashWxodNom.length, &r.Period.length, &r.Uto4n.length,
                        &r.KemOtpis.length, &r.Rezolucia.length, &r.KomuPor.length, &r.Otdel.length,
                        &r.Rezultat.length, &r.Nositel.length, &r.DolgnSotrNas.length, &r.Otpravitel.length,
                        &r.MestoNah.length, &r.NashIshNom.length, &r.Telefon.length, &r.EMail.length,
                        &r.DeloNom.length, &r.zIndex.length, &r.zGorod.length, &r.zKrai.length,
                        &r.zRaion.length, &r.zUlDomKv.length, &r.Marker.length, &r.Wagnost.length,
                        &r.TelIspoln.length, &r.ZvanAft.length})
        *field = 0;
    // NulDate overwrites the 0x5A pattern in every date field listed by setDates.
    setDates(r, NulDate);
    r.GurN = 0;
    // The memset left 0x5A5A5A5A in each number, so every int32 the card uses is set explicitly;
    // Kontrol takes −1.
    r.Kontrol = -1;
    r.Listov = 0;
    r.Ekzem = 0;
    return r;
}

inline IshodRec blankOutgoing()
{
    IshodRec r;
    // The same filler as the incoming blank, for the same reason.
    std::memset(&r, 0x5A, sizeof r);
    for (auto* field : {&r.AdminFIO.length, &r.Otmetka.length, &r.NashIshNom.length, &r.DolgnPodp.length,
                        &r.ZvanPodp.length, &r.KemPodpis.length, &r.NazwIsh.length, &r.FabIsh.length,
                        &r.WidDok.length, &r.NositelIsh.length, &r.MestoNah.length, &r.DeloNom.length,
                        &r.Marker.length, &r.Wagnost.length, &r.NashWxodNom.length, &r.FIOIspoln.length,
                        &r.OtdelIspoln.length, &r.TelIspoln.length, &r.PredprKor.length, &r.IshNomKor.length,
                        &r.NazwDokKor.length, &r.DolgnKor.length, &r.ZvanKor.length, &r.FIOKor.length,
                        &r.zIndex.length, &r.zGorod.length, &r.zKrai.length, &r.zRaion.length,
                        &r.zUlDomKv.length, &r.TelKor.length, &r.EMail.length, &r.Rezult.length})
        *field = 0;
    setDates(r, NulDate);
    r.Klu4 = 0;
    r.GurN = 0;
    // Besides GurN, the outgoing card has Klu4 and NashWxodGN, and all three are cleared.
    r.NashWxodGN = 0;
    r.Kontrol = -1;
    r.Listov = 0;
    r.Ekzem = 0;
    return r;
}

// 189 characters after trimming: three parts of 76, 77 and 34 characters.
inline const QString LongFabula = QStringLiteral(
    "  Жители дома просят провести проверку состояния кровли и устранить протечки в подъезде "
    "номер два, а также заменить входную дверь и отремонтировать почтовые ящики на первом этаже "
    "дома до зимы  ");

// An incoming card with every printed field filled.
inline AnketaRec incomingCard()
{
    // Starting from the blank means any field not set below keeps length zero and NulDate, and the
    // filler stays 0x5A.
    AnketaRec r = blankIncoming();
    r.GurN = 57;
    r.NashWxodNom.set(QStringLiteral("Вх-57"));
    r.NashaWxodDat = day(2024, 3, 5, 0.6);
    // The leading and trailing blanks let a test see whether the output trims them.
    r.FIOAvtor.set(QStringLiteral(" Иванов Иван Иванович "));
    r.DeloNom.set(QStringLiteral("Д-12"));
    r.WidDok.set(QStringLiteral("Заявление"));
    // A colon, a vertical bar and a trailing blank sit in one text, so a test can see how these
    // characters come out.
    r.NazwDok.set(QStringLiteral("О ремонте: крыши | подъезд 2 "));
    r.Otpravitel.set(QStringLiteral("ООО \"Ромашка\""));
    r.KomuPor.set(QStringLiteral("Сидоров"));
    r.TelIspoln.set(QStringLiteral("22-33"));
    r.SoIsp.set(QStringLiteral("Котов, Лисицын"));
    r.Rezolucia.set(QStringLiteral("Рассмотреть"));
    r.NashIshNom.set(QStringLiteral("Исх-9"));
    r.NasheIshData = day(2024, 3, 7);
    r.Period.set(QStringLiteral("ежемесячно"));
    r.Uto4n.set(QStringLiteral("уточнить"));
    r.Otdel.set(QStringLiteral("Общий отдел"));
    r.Rezultat.set(QStringLiteral("Исполнено"));
    r.KemOtpis.set(QStringLiteral("Петров"));
    r.KogdaIspolneno = day(2024, 3, 9, 0.25);
    r.NeNashIshNom.set(QStringLiteral("12/к"));
    r.NeNashaIshDat = day(2024, 3, 1);
    r.DolgnAvt.set(QStringLiteral("Директор"));
    r.DolgnSotrNas.set(QStringLiteral("Начальник"));
    r.MestoNah.set(QStringLiteral("Шкаф 3"));
    r.Ekzem = 2;
    r.Telefon.set(QStringLiteral("(495)123-45-67"));
    r.EMail.set(QStringLiteral("a@b.ru"));
    r.KontrolDate = day(2024, 3, 20, 0.5);
    // A control state of 2 with a control date, against the −1 of the blank card.
    r.Kontrol = 2;
    r.Listov = 15;
    r.zIndex.set(QStringLiteral("123456"));
    r.zGorod.set(QStringLiteral("Москва"));
    r.zKrai.set(QStringLiteral("Московская"));
    r.zRaion.set(QStringLiteral("Центральный"));
    r.zUlDomKv.set(QStringLiteral("ул. Ленина, д. 1, кв. 2"));
    // The 189 trimmed characters fit in Fabula's text[200], so set() stores the text without
    // cutting it.
    r.Fabula.set(LongFabula);
    r.Wagnost.set(QStringLiteral("Важно"));
    return r;
}

// An outgoing card with every printed field filled; the addressee's name has no blank.
inline IshodRec outgoingCard()
{
    IshodRec r = blankOutgoing();
    r.GurN = 31;
    r.NashIshNom.set(QStringLiteral("Исх-31"));
    // The outgoing date carries a time fraction, while the linked incoming date on the next lines
    // has none.
    r.NashaIshDat = day(2024, 3, 6, 0.4);
    r.NashWxodNom.set(QStringLiteral("Вх-57"));
    r.NashaWxodDat = day(2024, 3, 5);
    r.FIOKor.set(QStringLiteral("Смирнов"));
    r.DeloNom.set(QStringLiteral("Д-3"));
    r.DeloDat = day(2024, 2, 28);
    r.WidDok.set(QStringLiteral("Письмо"));
    // The blanks around the title, like those in the incoming author's name, let a test check
    // trimming.
    r.NazwIsh.set(QStringLiteral(" Ответ на запрос "));
    r.zIndex.set(QStringLiteral("654321"));
    r.zGorod.set(QStringLiteral("Тверь"));
    r.zKrai.set(QStringLiteral("Тверская"));
    r.zRaion.set(QStringLiteral("Заволжский"));
    r.zUlDomKv.set(QStringLiteral("пр. Мира, 5"));
    r.TelKor.set(QStringLiteral("44-55"));
    r.EMail.set(QStringLiteral("s@t.ru"));
    r.MestoNah.set(QStringLiteral("Архив"));
    r.Ekzem = 1;
    r.Listov = 3;
    // This holds a vertical bar and a colon, like the incoming NazwDok.
    r.FabIsh.set(QStringLiteral("Сообщаем: ремонт | запланирован"));
    r.Wagnost.set(QStringLiteral("Обычно"));
    r.KemPodpis.set(QStringLiteral("Орлов"));
    r.FIOIspoln.set(QStringLiteral("Белова"));
    r.TelIspoln.set(QStringLiteral("11-22"));
    r.KogdaIspol = day(2024, 3, 15);
    r.OtdelIspoln.set(QStringLiteral("Канцелярия"));
    r.IshNomKor.set(QStringLiteral("77"));
    r.IshDatKor = day(2024, 3, 2);
    r.DolgnKor.set(QStringLiteral("Инженер"));
    r.Rezult.set(QStringLiteral("Отправлено"));
    return r;
}

}  // namespace reportfixtures
