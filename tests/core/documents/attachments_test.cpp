/*
 * Tests the attachments functions over a file of link slots, each tying a card key to a document
 * path, and the stored-path checks. The fixture creates the file in a temporary program folder.
 * put appends a slot with a title, a path and a marked unused byte. A slot with key 0 is free.
 * Tests read the slots back by position, so both slot order and count are checked.
 */
#include "core/documents/attachments.h"
#include "core/documents/stored_path.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"

#include "temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

class Attachments : public ::testing::Test {
protected:
    void SetUp() override { file.openOrCreate(); }
    void put(std::int32_t key, const QString& path)
    {
        SpisFilRec r{};
        r.Klu4 = key;
        r.ImaDok.set("T" + path);
        r.PutFil.set(path);
        // Marks an unused byte, so a test sees whether a rewrite keeps a slot's bytes or writes a
        // fresh record.
        r.unused390[0] = 7;
        file.append(r);
    }
    std::vector<std::pair<std::int32_t, QString>> contents() const
    {
        std::vector<std::pair<std::int32_t, QString>> all;
        for (int i = 0; i < file.count(); ++i)
            all.emplace_back(file.at(i).Klu4, file.at(i).PutFil.get());
        return all;
    }

    TempProgramFolder folder;
    TypedFile<SpisFilRec> file{"Baza\\SpisFil.dat"};
    // Members are built in declaration order: the folder, then the file, then the index over that
    // file.
    KeyIndex<SpisFilRec> links{file};
};

using Contents = std::vector<std::pair<std::int32_t, QString>>;

}  // namespace

TEST_F(Attachments, NewLinkTakesTheLastFreeSlotElseIsAppended)
{
    // Slots 3 and 7 get key 0, so they are free; the rest belong to card 5.
    for (int i = 0; i < 8; ++i)
        put(i == 3 || i == 7 ? 0 : 5, QString("/f%1").arg(i));
    EXPECT_EQ(attachments::add(links, 9, {"a", "/new1", "d"}), 7);
    EXPECT_EQ(attachments::add(links, 9, {"a", "/new2", "d"}), 3);
    // With no free slot left, the link is appended at slot 8, so the file grows to nine slots.
    EXPECT_EQ(attachments::add(links, 9, {"a", "/new3", "d"}), 8);
    EXPECT_EQ(file.count(), 9);
    const SpisFilRec r = file.at(7);
    EXPECT_EQ(r.Klu4, 9);
    EXPECT_EQ(r.ImaDok.get(), "a");
    EXPECT_EQ(r.SodFil.get(), "d");
    // The reused slot had its unused byte set to 7, so 0 here shows the new link was written as a
    // fresh record.
    EXPECT_EQ(r.unused390[0], 0);
}

TEST_F(Attachments, RemovalFreesExactlyTheCardsLinksWithThatPath)
{
    put(5, "/a/doc");
    put(6, "/a/doc");
    put(5, "/a/doc.bak");
    put(5, "/a/doc");
    // The path is trimmed and matched whole. Slots 0 and 3 go, while card 6's identical path and
    // the .bak path stay.
    EXPECT_EQ(attachments::remove(links, 5, " /a/doc "), 2);
    EXPECT_EQ(contents(), (Contents{{0, ""}, {6, "/a/doc"}, {5, "/a/doc.bak"}, {0, ""}}));
    EXPECT_EQ(file.at(0).ImaDok.get(), "");
    EXPECT_EQ(file.at(0).unused390[0], 7);  // the slot keeps its size and unused bytes
    EXPECT_EQ(file.count(), 4);
    EXPECT_EQ(attachments::remove(links, 5, ""), 0);
}

TEST_F(Attachments, FailedRemovalLeavesEveryLinkAsItWas)
{
    put(5, "/a/doc");
    put(6, "/a/doc");
    put(5, "/a/doc");
    const QByteArray before = file.readAll();
    // The second link's write fails: the first, already freed, is given back.
    int writes = 0;
    // Counts writes across the whole remove and fails the second one.
    fileio::setFaultHook([&writes](fileio::Op op, const QString&) -> std::optional<fileio::Fault> {
        if (op == fileio::Op::Write && ++writes == 2)
            return fileio::Fault{};
        return std::nullopt;
    });
    EXPECT_THROW(attachments::remove(links, 5, "/a/doc"), IoError);
    fileio::setFaultHook({});
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(Attachments, RepointChangesOnlyTheFirstMatchingLinkOfTheCard)
{
    put(6, "/a/doc");
    put(5, "/a/doc.bak");
    put(5, "/a/doc");
    const QByteArray before = file.readAll();
    EXPECT_FALSE(attachments::repoint(links, 5, "/a/do", "/b/x"));  // part of a path is no match
    EXPECT_EQ(file.readAll(), before);
    // Only slot 2 changes: card 6 has the same path under another key, and the .bak path is no
    // whole match.
    EXPECT_TRUE(attachments::repoint(links, 5, "/a/doc", "/b/x"));
    EXPECT_EQ(contents(), (Contents{{6, "/a/doc"}, {5, "/a/doc.bak"}, {5, "/b/x"}}));
}

TEST_F(Attachments, CardsLinksAndWholePathDuplicates)
{
    put(5, "/a/doc.bak");
    put(6, "/a/doc");
    const auto found = attachments::ofCard(links, 5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].title, "T/a/doc.bak");
    // listed trims the asked path and compares it whole with each found link's path.
    EXPECT_TRUE(attachments::listed(found, " /a/doc.bak"));
    EXPECT_FALSE(attachments::listed(found, "/a/doc"));
}

TEST(StoredPath, RefusesWhatWouldNotComeBackWhole)
{
    const struct {
        QString path;
        bool stored;
    } cases[] = {
        {"/" + QString(127, 'a'), true},
        {"/" + QString(128, 'a'), false},       // 129 characters
        {"/" + QString(127, QChar(0x44F)), true},  // Cyrillic: one byte each
        {"/home/u/日本.txt", false},
        {"/home/u/«naive»€.txt", true},
        {"/home/u/what?.txt", true},
    };
    // An empty refusal means the path is stored. 128 characters pass and 129 do not; Japanese
    // characters are refused, while guillemets, the euro sign and a question mark pass.
    for (const auto& c : cases)
        EXPECT_EQ(storedpath::refusal(c.path).isEmpty(), c.stored) << c.path.toStdString();
}
