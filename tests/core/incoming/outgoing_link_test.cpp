#include "core/incoming/outgoing_link.h"
#include "core/storage/record_bytes.h"

#include <gtest/gtest.h>

TEST(OutgoingLink, ItemsNewestFirstCarryingPositionAndKey)
{
    QByteArray file;
    for (int i = 1; i <= 3; ++i) {
        IshodRec r{};
        r.Klu4 = 100 + i;
        r.NashIshNom.set(QString("N%1").arg(i));
        r.NashaIshDat = 45000 + i;
        r.FIOKor.set("Кор");
        r.FIOIspoln.set("Исп");
        file.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    const auto items = outgoinglink::outgoingItems(file);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "N3 18.03.2023 Кор <- Исп");
    EXPECT_EQ(items[1].index, 1);
    EXPECT_EQ(items[1].key, 102);
    EXPECT_TRUE(outgoinglink::outgoingItems(QByteArray()).empty());
}
