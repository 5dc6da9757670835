#pragma once
// An outgoing card window over a program folder of its own, with the desktop services doubled
// and the clock fixed. The files the main window opens at start (incoming cards, directories,
// attachments) are opened here as it would.

#include "core/records/anketa_rec.h"
#include "core/records/directory_recs.h"
#include "outgoing/outgoing_window.h"

#include "card_window_fixture.h"

class OutgoingWindowTest : public CardWindowFixture<TIshod, IshodRec> {
protected:
    OutgoingWindowTest()
        : CardWindowFixture("Baza/KartIsh.dat", {&UnitGlo::FRabIsh, &UnitGlo::FArhIsh, &UnitGlo::FKartIsh})
    {
        UnitGlo::RegimIsh.clear();
    }

    // An outgoing card with its fields filled, journal number and key from its number.
    static IshodRec card(int n)
    {
        IshodRec r{};
        r.Klu4 = 700000 + n;
        r.GurN = 40 + n;
        r.AdminFIO.set("Пользователь 1");
        r.DaWrSozd = day(2024, 2, 1) + 0.5;
        r.DWKorr = day(2024, 2, 2) + 0.25;
        r.NashIshNom.set(QStringLiteral("%1-ис").arg(n));
        r.NashaIshDat = day(2024, 2, 20) + 0.4;
        r.NazwIsh.set(QStringLiteral("Ответ %1").arg(n));
        r.FabIsh.set("строка 1\r\nстрока 2");
        r.KemPodpis.set("Иванов И.И.");
        r.FIOIspoln.set("Петров П.П.");
        r.KogdaIspol = day(2024, 2, 25);
        r.NositelIsh.set("Бумага");
        r.IshNomKor.set("их-7");
        r.IshDatKor = day(2024, 2, 10);
        r.FIOKor.set("Сидоров С.С.");
        r.PredprKor.set("Завод");
        r.DeloDat = NulDate;
        r.NashaWxodDat = NulDate;
        r.Kontrol = 1;
        r.KontrolDate = day(2024, 3, 10);
        r.Rezult.set("Ждемс");
        r.WidDok.set("Письмо");  // a field the window does not show
        r.Listov = 4;
        return r;
    }
    void writeCards(int n)
    {
        QByteArray bytes;
        for (int i = 1; i <= n; ++i)
            bytes += recordbytes::of(card(i));
        folder.write("Baza/KartIsh.dat", bytes);
    }

    // The window created and shown, as the program shows it (its activation runs).
    TIshod& open()
    {
        for (RecordFile* f : {static_cast<RecordFile*>(&UnitGlo::FAnketi), static_cast<RecordFile*>(&UnitGlo::FSotrKod),
                              static_cast<RecordFile*>(&UnitGlo::FFirmKod), static_cast<RecordFile*>(&UnitGlo::FSpisFil)})
            f->openOrCreate();
        window = std::make_unique<TIshod>();
        window->show();
        return *window;
    }
    void closeCase()
    {
        CardWindowFixture::closeCase();
        UnitGlo::RegimIsh.clear();
    }
};
