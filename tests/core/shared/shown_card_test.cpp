#include "core/shared/shown_card.h"

#include "../temp_program_folder.h"
#include "core/records/ishod_rec.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// The file holds one card for each key, in that order.
void writeKeys(TypedFile<IshodRec>& file, std::initializer_list<std::int32_t> keys)
{
    file.openOrCreate();
    for (const std::int32_t key : keys) {
        IshodRec r{};
        r.Klu4 = key;
        file.append(r);
    }
}

}  // namespace

TEST(ShownCard, LocateChecksTheKeyAndFollowsTheCardWhenTheFileChanged)
{
    TempProgramFolder folder;
    TypedFile<IshodRec> file(QStringLiteral("Baza\\KartIsh.dat"));
    writeKeys(file, {11, 22, 33});
    ShownCard<IshodRec, int> shown;
    EXPECT_FALSE(shown.locate(file));  // nothing stored shown yet

    shown.showStored(1, file.at(1));
    EXPECT_EQ(shown.locate(file), 1);

    // Another window removed the first card: the card shown is now at 0.
    file.replaceAll(recordbytes::of(file.at(1)) + recordbytes::of(file.at(2)));
    EXPECT_EQ(shown.locate(file), 0);
    EXPECT_EQ(shown.index(), 0);

    // And then removed it too.
    file.replaceAll(recordbytes::of(file.at(1)));
    EXPECT_FALSE(shown.locate(file));

    shown.showUnstored(1);
    EXPECT_EQ(shown.fields(), nullptr);
    EXPECT_EQ(shown.index(), 1);
}

TEST(ShownCard, BytesShownOverTheStoredCardLeaveTheCardTheCommandsTake)
{
    TempProgramFolder folder;
    TypedFile<IshodRec> file(QStringLiteral("Baza\\KartIsh.dat"));
    writeKeys(file, {11, 22, 33});
    ShownCard<IshodRec, int> shown;
    shown.showStored(1, file.at(1));
    // A paste of the card with key 33: the save builds on its bytes, the commands take card 22.
    shown.showRecord(file.at(2));
    EXPECT_EQ(shown.record().Klu4, 33);
    EXPECT_EQ(shown.key(), 22);
    EXPECT_EQ(shown.locate(file), 1);
    EXPECT_TRUE(shown.standsOn(file, 1));
    EXPECT_FALSE(shown.standsOn(file, 2));
}

TEST(ShownCard, TheCardToGoBackToIsTheLastStoredCardShown)
{
    TempProgramFolder folder;
    TypedFile<IshodRec> file(QStringLiteral("Baza\\KartIsh.dat"));
    writeKeys(file, {11, 22, 33});
    ShownCard<IshodRec, int> shown;
    EXPECT_FALSE(shown.locateReturn(file));  // nothing stored shown yet

    // A new card, other bytes and a blank card do not change it.
    shown.showStored(1, file.at(1));
    shown.showUnstored(3);
    EXPECT_EQ(shown.locateReturn(file), 1);
    shown.showRecord(file.at(2));
    shown.blank();
    EXPECT_EQ(shown.locateReturn(file), 1);

    // Followed by its key when the file changed, gone when the card is.
    file.replaceAll(recordbytes::of(file.at(1)) + recordbytes::of(file.at(2)));
    EXPECT_EQ(shown.locateReturn(file), 0);
    file.replaceAll(recordbytes::of(file.at(1)));
    EXPECT_FALSE(shown.locateReturn(file));

    // A save makes the card saved the one to go back to.
    IshodRec saved{};
    saved.Klu4 = 44;
    file.append(saved);
    shown.saved(1, saved, 0);
    EXPECT_EQ(shown.locateReturn(file), 1);
}

TEST(ShownCard, TheTabsAreReadAtASaveOnlyWhenTheyDoNotShowTheSavedCardYet)
{
    TempProgramFolder folder;
    TypedFile<IshodRec> file(QStringLiteral("Baza\\KartIsh.dat"));
    writeKeys(file, {11, 22});
    ShownCard<IshodRec, int> shown;
    std::vector<std::optional<std::int32_t>> reads;
    bool unreadable = false;
    shown.onChange([&](std::optional<std::int32_t> key) -> std::function<void()> {
        if (unreadable)
            throw std::runtime_error("unreadable");
        reads.push_back(key);
        return [] {};
    });
    IshodRec card = file.at(1);
    shown.showStored(1, card);
    card.GurN = 7;
    shown.saved(1, card, 1);
    EXPECT_EQ(reads, (std::vector<std::optional<std::int32_t>>{22}));
    EXPECT_EQ(shown.record().GurN, 7);
    ASSERT_NE(shown.fields(), nullptr);
    EXPECT_EQ(*shown.fields(), 1);

    // A new card saved: the tabs follow it once. When they cannot read, they still show the new
    // card's nothing, and the next save reads them again.
    IshodRec fresh{};
    fresh.Klu4 = 33;
    shown.showUnstored(2);
    unreadable = true;
    EXPECT_THROW(shown.saved(2, fresh, 2), std::runtime_error);
    EXPECT_EQ(shown.key(), 33);
    unreadable = false;
    shown.saved(2, fresh, 3);
    shown.saved(2, fresh, 4);
    EXPECT_EQ(reads, (std::vector<std::optional<std::int32_t>>{22, std::nullopt, 33}));
}
