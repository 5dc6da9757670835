/*
 * Checks that every OutgoingSearch condition must hold. Three IshodRec cards are written into one
 * byte array, and recordsearch's indices, forward and backward are run over it as the fabula,
 * correspondent, date and ordinal conditions change.
 */
#include "core/search/outgoing_search.h"

#include "core/search/record_search.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include <gtest/gtest.h>

namespace {

IshodRec card(double ishDat, const char* fab)
{
    // Value-initialized, so each field not set here is zero. Every card has NulDate for the
    // incoming date and "Сидоров" as correspondent.
    IshodRec r{};
    r.NashaIshDat = ishDat;
    r.NashaWxodDat = NulDate;
    r.FabIsh.set(QString::fromUtf8(fab));
    r.FIOKor.set("Сидоров");
    return r;
}

OutgoingSearch wide()
{
    OutgoingSearch s;
    s.naSE = 1;
    s.koSE = 100;
    s.naDat = s.swhodData = NulDate;
    // Both date ranges end at 50000.99999, above each card's date here.
    s.koDat = s.poWhodData = 50000.99999;
    return s;
}

}  // namespace

TEST(OutgoingSearch, EveryConditionMustHold)
{
    const QByteArray cards = recordbytes::of(card(45000.5, "Ответ на ЗАПРОС")) + recordbytes::of(card(45001, "иное")) +
                             recordbytes::of(card(300, "запрос"));
    OutgoingSearch s = wide();
    EXPECT_EQ(recordsearch::indices(cards, s.conditions()).size(), 2u);  // 300 is before NulDate

    s.fabula = " Запрос ";
    EXPECT_EQ(recordsearch::forward(cards, 0, s.conditions()), 0);
    // Card 1 holds other text, and card 2 has the word but a date of 300, before NulDate, so
    // forward from 1 finds nothing.
    EXPECT_EQ(recordsearch::forward(cards, 1, s.conditions()), -1);

    s.fabula.clear();
    s.fioKor = "СИДОР";
    // Every card has "Сидоров", so the correspondent passes all of them. The start date 45001 then
    // drops card 0, whose date is 45000.5.
    s.naDat = 45001;
    // Card 2 fails on its date, so backward from 2 stops at card 1.
    EXPECT_EQ(recordsearch::backward(cards, 2, s.conditions()), 1);
    s.koSE = 1;
    // Ordinals up to 1 leave only card 0, which fails the date, so nothing is found.
    EXPECT_EQ(recordsearch::forward(cards, 0, s.conditions()), -1);
}
