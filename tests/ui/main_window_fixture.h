/*
 * Binds the card-window fixture to TForm1 and AnketaRec over the cards file and three UnitGlo
 * working files, and adds cards built from a number and written as raw records. Tests write their
 * cards first and then call open(), which builds a fresh window and replaces any earlier one held
 * in window.
 */
#pragma once
// A main incoming window over a program folder of its own, with the desktop services doubled
// and the clock fixed.

#include "incoming/main_window.h"

#include "card_window_fixture.h"

class MainWindowTest : public CardWindowFixture<TForm1, AnketaRec> {
protected:
    // The base receives the cards file path and the addresses of the three working files.
    MainWindowTest()
        : CardWindowFixture("Baza/Anketi.dat", {&UnitGlo::FRabIsh, &UnitGlo::FRabSotr, &UnitGlo::FRabFirm})
    {
    }

    // A card with every field filled, journal number and key from its number.
    static AnketaRec card(int n)
    {
        AnketaRec r{};
        // The journal number is 100+n and the key is 500000+n, so card(2) has key 500002, the
        // value the history tests compare.
        r.GurN = 100 + n;
        r.Klu4 = 500000 + n;
        r.AdminFIO.set("Пользователь 1");
        // The fraction is the time of day: +0.5 is noon and +0.25 is 6:00.
        r.DaWrSozd = day(2024, 2, 1) + 0.5;
        r.DWKorr = day(2024, 2, 2) + 0.25;
        r.NeNashIshNom.set(QStringLiteral("ис-%1").arg(n));
        r.NeNashaIshDat = day(2024, 2, 20);
        r.WidDok.set("Письмо");
        r.DolgnAvt.set("Директор");
        r.FIOAvtor.set("Морозов В.П.");
        r.NazwDok.set(QStringLiteral("Документ %1").arg(n));
        r.Fabula.set("первая строка\r\nвторая\r\n");
        r.NashWxodNom.set(QStringLiteral("%1-вх").arg(n));
        r.NashaWxodDat = day(2024, 2, 21);
        r.Period.set("Ежемесячно");
        r.Uto4n.set("до 5 числа");
        r.Kontrol = 1;
        // 14.5/24 of a day puts the control deadline at 14:30.
        r.KontrolDate = day(2024, 3, 10) + 14.5 / 24;
        r.KemOtpis.set("Иванов И.И.");
        r.Rezolucia.set("Ответить");
        r.KomuPor.set("Сидорова Е.В.");
        r.Otdel.set("Канцелярия");
        r.Rezultat.set("В работе");
        // NulDate leaves the execution date empty for a card still "В работе".
        r.KogdaIspolneno = NulDate;
        r.Nositel.set("Бумага");
        r.DolgnSotrNas.set("Секретарь");
        r.Otpravitel.set("АО \"Речной порт\"");
        r.DataOtpisano = day(2024, 2, 22);
        r.MestoNah.set("Архив");
        r.Listov = 250;
        r.Ekzem = 3;
        r.NashIshNom.set("77-ис");
        r.NasheIshData = day(2024, 2, 28);
        r.Telefon.set("4951234567");
        r.EMail.set("port@example.ru");
        r.DeloNom.set("01-05");
        r.DeloDat = day(2024, 1, 15);
        r.zIndex.set("394018");
        r.zGorod.set("Воронеж");
        r.zKrai.set("Воронежская обл.");
        r.zRaion.set("Центральный");
        r.zUlDomKv.set("ул. Мира, 1");
        r.Marker.set("clRed");
        r.Wagnost.set("Срочно");
        r.TelIspoln.set("4730000013");
        r.ZvanAft.set("к.т.н.");
        return r;
    }
    void writeCards(const std::vector<AnketaRec>& cards, const char* file = "Baza/Anketi.dat")
    {
        // The records are concatenated in the given order and replace the whole file, so an empty
        // vector writes an empty file.
        QByteArray bytes;
        for (const AnketaRec& c : cards)
            bytes += recordbytes::of(c);
        folder.write(file, bytes);
    }
    void writeCards(int n)
    {
        std::vector<AnketaRec> cards;
        // Cards are numbered from 1, so writeCards(3) writes keys 500001 to 500003, and n of zero
        // writes an empty file.
        for (int i = 1; i <= n; ++i)
            cards.push_back(card(i));
        writeCards(cards);
    }
    TForm1& open()
    {
        // Assigning a new window destroys the one from any earlier open().
        window = std::make_unique<TForm1>();
        return *window;
    }
};
