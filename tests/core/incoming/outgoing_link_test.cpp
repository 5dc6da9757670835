/*
 * Checks the one-line text of an outgoing card: number, date written in full, correspondent and
 * executor joined by an arrow.
 */
#include "core/incoming/outgoing_link.h"

#include <gtest/gtest.h>

TEST(OutgoingLink, ItemOfAnOutgoingCard)
{
    IshodRec r{};
    r.NashIshNom.set("N3");
    r.NashaIshDat = 45003;
    r.FIOKor.set("Кор");
    r.FIOIspoln.set("Исп");
    EXPECT_EQ(outgoinglink::outgoingItem(r), "N3 18.03.2023 Кор <- Исп");
}
