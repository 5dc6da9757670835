#include "core/settings/pick_list_merge.h"

#include "core/settings/pick_lists.h"

#include "../temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(PickListMerge, TheBoxsChangesApplyToTheFileAsItIsNow)
{
    struct Case {
        const char* what;
        QStringList loaded, current, onDisk, merged;
    };
    const std::vector<Case> cases{
        {"nobody else wrote", {"a", "b"}, {"a", "b", "c"}, {"a", "b"}, {"a", "b", "c"}},
        {"another window added", {"a", "b"}, {"a", "b", "c"}, {"a", "b", "x"}, {"a", "b", "x", "c"}},
        {"a removal stays removed", {"a", "b"}, {"b"}, {"a", "b", "x"}, {"b", "x"}},
        {"removed meanwhile, kept in the box", {"a", "b"}, {"a", "b"}, {"b"}, {"b"}},
        {"added on both sides once", {"a"}, {"a", "x"}, {"a", "x"}, {"a", "x"}},
        {"file emptied meanwhile", {"a", "b"}, {"a", "b", "c"}, {}, {"c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picklistmerge::merge(c.loaded, c.current, c.onDisk), c.merged) << c.what;
}

TEST(PickListMerge, OnlyAChangedListIsWritten)
{
    TempProgramFolder folder;
    const QString path = folder.path("Baza/WidDoc.txt");
    picklists::write(path, {"Письмо", "Жалоба", "Запрос"});
    const QByteArray before = folder.bytes("Baza/WidDoc.txt");
    EXPECT_FALSE(picklistmerge::save(path, {"Письмо"}, {"Письмо"}));
    EXPECT_EQ(folder.bytes("Baza/WidDoc.txt"), before);

    EXPECT_TRUE(picklistmerge::save(path, {"Письмо", "Жалоба"}, {"Письмо", "Приказ"}));
    EXPECT_EQ(picklists::read(path), QStringList({"Письмо", "Запрос", "Приказ"}));

    const QString missing = folder.path("Baza/Ulici.txt");
    EXPECT_TRUE(picklistmerge::save(missing, {}, {"ул. Мира"}));
    EXPECT_EQ(picklists::read(missing), QStringList({"ул. Мира"}));
}

}  // namespace
