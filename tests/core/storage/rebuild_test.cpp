#include "core/storage/atomic_file.h"
#include "core/storage/rebuild.h"

#include "core/storage/errors.h"
#include "core/records/anketa_rec.h"

#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

AnketaRec card(int gurN)
{
    AnketaRec r;
    std::memset(&r, 0x5A, sizeof r);  // filler and unused bytes must travel with the card
    r.GurN = gurN;
    r.Klu4 = 1000 + gurN;
    r.Otmetka.clear();
    return r;
}

QByteArray cards(std::initializer_list<int> gurNs)
{
    QByteArray b;
    for (int g : gurNs)
        b += recordbytes::of(card(g));
    return b;
}

class RebuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target.openOrCreate();
        scratch.recreate();
        archive.openOrCreate();
        for (int g : {1, 2, 3})
            target.append(card(g));
        archive.append(card(90));
        scratch.append(card(77));  // the working selection before the rebuild
    }
    void TearDown() override { atomicfile::setFaultHook({}); }

    QByteArray targetBytes() const { return folder.bytes(QStringLiteral("Baza/Anketi.dat")); }
    QByteArray scratchBytes() const { return folder.bytes(QStringLiteral("Temp/RabAnket.dat")); }
    QByteArray archiveBytes() const { return folder.bytes(QStringLiteral("Baza/ArhAnket.dat")); }
    QStringList bazaEntries() const { return QDir(folder.path(QStringLiteral("Baza"))).entryList(QDir::Files, QDir::Name); }

    TempProgramFolder folder;
    TypedFile<AnketaRec> target{QStringLiteral("Baza\\Anketi.dat")};
    TypedFile<AnketaRec> scratch{QStringLiteral("Temp\\RabAnket.dat")};
    TypedFile<AnketaRec> archive{QStringLiteral("Baza\\ArhAnket.dat")};
};

TEST_F(RebuildTest, ByRenameDeletesToTheArchiveAndEmptiesTheScratchFile)
{
    const auto parts = rebuild::split(target, [](int i, const AnketaRec&) { return i != 1; });
    EXPECT_EQ(parts.kept, cards({1, 3}));
    EXPECT_EQ(parts.removed, cards({2}));
    rebuild::byRename(target, parts.kept, scratch, &archive, parts.removed);

    EXPECT_EQ(targetBytes(), cards({1, 3}));
    EXPECT_EQ(archiveBytes(), cards({90, 2}));
    EXPECT_TRUE(scratch.isOpen());
    EXPECT_TRUE(scratchBytes().isEmpty());
    EXPECT_EQ(bazaEntries(), (QStringList{QStringLiteral("Anketi.dat"), QStringLiteral("ArhAnket.dat")}));
}

TEST_F(RebuildTest, ByRenameWithoutArchiveDropsTheCard)
{
    const auto parts = rebuild::split(target, [](int, const AnketaRec& r) { return r.GurN != 3; });
    rebuild::byRename(target, parts.kept, scratch);
    EXPECT_EQ(targetBytes(), cards({1, 2}));
    EXPECT_EQ(archiveBytes(), cards({90}));
}

TEST_F(RebuildTest, AfterARebuildTheSameFileIsReadWrittenAndRebuiltAgain)
{
    const QString path = target.path();
    rebuild::byRename(target, rebuild::split(target, [](int i, const AnketaRec&) { return i != 0; }).kept, scratch);
    EXPECT_EQ(target.path(), path);
    EXPECT_EQ(target.count(), 2);
    EXPECT_EQ(target.at(0).GurN, 2);
    target.write(1, card(30));
    EXPECT_EQ(target.append(card(4)), 2);
    scratch.append(card(5));  // the scratch handle is open on the new empty file
    EXPECT_EQ(scratchBytes(), cards({5}));

    rebuild::byRename(target, rebuild::split(target, [](int i, const AnketaRec&) { return i != 1; }).kept, scratch);
    EXPECT_EQ(targetBytes(), cards({2, 4}));
    EXPECT_EQ(target.readAll(), cards({2, 4}));
}

TEST_F(RebuildTest, ByCopyBackInsertsAndLeavesACopyInTheScratchFile)
{
    rebuild::byCopyBack(target, rebuild::inserted(target, 2, card(25)), scratch);
    EXPECT_EQ(targetBytes(), cards({1, 2, 25, 3}));
    EXPECT_EQ(scratchBytes(), targetBytes());
    EXPECT_EQ(target.at(2).GurN, 25);

    rebuild::byCopyBack(target, rebuild::inserted(target, 0, card(0)), scratch);
    EXPECT_EQ(targetBytes(), cards({0, 1, 2, 25, 3}));
}

TEST_F(RebuildTest, ByCopyBackCutOffArchivesTheOldCardsInOrder)
{
    const auto parts = rebuild::split(target, [](int, const AnketaRec& r) { return r.GurN > 2; });
    rebuild::byCopyBack(target, parts.kept, scratch, &archive, parts.removed);
    EXPECT_EQ(targetBytes(), cards({3}));
    EXPECT_EQ(archiveBytes(), cards({90, 1, 2}));
    EXPECT_EQ(scratchBytes(), cards({3}));
}

TEST_F(RebuildTest, PartialTrailingRecordIsDroppedByARebuild)
{
    target.close();
    folder.write(QStringLiteral("Baza/Anketi.dat"), cards({1, 2}) + QByteArray(100, 'x'));
    target.openOrCreate();
    rebuild::byRename(target, rebuild::split(target, [](int, const AnketaRec&) { return true; }).kept, scratch);
    EXPECT_EQ(targetBytes(), cards({1, 2}));
}

TEST_F(RebuildTest, AFailedStepLeavesTheTargetAsItWas)
{
    const QByteArray before = targetBytes();
    const QStringList entriesBefore = bazaEntries();
    const auto parts = rebuild::split(target, [](int i, const AnketaRec&) { return i != 1; });

    const struct {
        atomicfile::Step step;
        bool copyBack;
    } cases[] = {
        {atomicfile::Step::Write, false},
        {atomicfile::Step::Write, true},
        {atomicfile::Step::Commit, false},
        {atomicfile::Step::Commit, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " copy-back " << c.copyBack);
        atomicfile::setFaultHook([&](atomicfile::Step step, const QString& path) {
            return step == c.step && path == target.path();
        });
        const QByteArray archiveBefore = archiveBytes();
        try {
            if (c.copyBack)
                rebuild::byCopyBack(target, parts.kept, scratch, &archive, parts.removed);
            else
                rebuild::byRename(target, parts.kept, scratch, &archive, parts.removed);
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), target.path());
        }
        EXPECT_EQ(targetBytes(), before);
        EXPECT_EQ(bazaEntries(), entriesBefore);  // no temporary file left behind
        EXPECT_EQ(scratchBytes(), cards({77}));    // the working selection is not lost either
        // The removed card is archived only once the new content is safely on disk.
        EXPECT_EQ(archiveBytes(),
                  c.step == atomicfile::Step::Write ? archiveBefore : archiveBefore + cards({2}));
        EXPECT_EQ(target.readAll(), before);  // the handle still works
    }
}

}  // namespace
