/*
 * Checks a three-way merge of pick lists. The base is the list as loaded, mine is this window's
 * edit, and theirs is what the file holds now. My additions, changes and removals are kept, along
 * with entries others added. writeMerged reads the file, merges, writes the result, returns it,
 * and leaves the file as it was if the write fails.
 */
#include "core/settings/pick_list_merge.h"
#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/text_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PickListMerge, KeepsOthersAdditionsAndThisEditsRemovals)
{
    struct Case {
        const char* what;
        QStringList base, mine, theirs, expected;
    };
    // The result follows mine's order and then adds theirs' new entries, each only once. A missing
    // file (theirs empty) counts as every base entry removed elsewhere, so only my own additions
    // remain.
    const Case cases[] = {
        {"nothing changed anywhere", {"a", "b"}, {"a", "b"}, {"a", "b"}, {"a", "b"}},
        {"added here", {"a"}, {"a", "n"}, {"a"}, {"a", "n"}},
        {"added elsewhere", {"a"}, {"a"}, {"a", "x"}, {"a", "x"}},
        {"added on both sides, once", {"a"}, {"a", "n"}, {"a", "n", "x"}, {"a", "n", "x"}},
        {"removed here does not come back", {"a", "b"}, {"a"}, {"a", "b"}, {"a"}},
        {"removed elsewhere stays removed", {"a", "b"}, {"a", "b"}, {"a"}, {"a"}},
        {"changed here", {"a", "Mosk"}, {"a", "Moskva"}, {"a", "Mosk"}, {"a", "Moskva"}},
        {"changed here, added elsewhere", {"a", "Mosk"}, {"a", "Moskva"}, {"a", "Mosk", "x"}, {"a", "Moskva", "x"}},
        {"file missing", {"a"}, {"a", "n"}, {}, {"n"}},
        {"loaded from nothing", {}, {"n"}, {"x"}, {"n", "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picklistmerge::merge(c.base, c.mine, c.theirs), c.expected) << c.what;
}

TEST(PickListMerge, TwoWindowsEditingOneFileKeepEachOthersWork)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Zvania.txt");
    textfile::writeLines(path, {"Major", "Polkovnik"});
    const QStringList loadedByFirst = textfile::readLines(path);
    // Both windows start from the same loaded list.
    const QStringList loadedBySecond = textfile::readLines(path);

    // The first window adds an entry and removes one; the second, still on the old list, adds another.
    const QStringList first = picklistmerge::writeMerged(path, loadedByFirst, {"Polkovnik", "General"});
    EXPECT_EQ(first, (QStringList{"Polkovnik", "General"}));
    // The second window merges against its old base. Major, removed by the first window, stays
    // removed. General from the first window is kept, and Kapitan is added after mine's entries.
    const QStringList second = picklistmerge::writeMerged(path, loadedBySecond, {"Major", "Polkovnik", "Kapitan"});
    EXPECT_EQ(second, (QStringList{"Polkovnik", "Kapitan", "General"}));
    EXPECT_EQ(textfile::readLines(path), second);
}

TEST(PickListMerge, FailedWriteLeavesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Otdel.txt");
    textfile::writeLines(path, {"Kanc"});
    // The hook makes the commit step of the atomic write fail.
    atomicfile::setFaultHook([](atomicfile::Step step, const QString&) { return step == atomicfile::Step::Commit; });
    EXPECT_THROW(picklistmerge::writeMerged(path, {"Kanc"}, {"Kanc", "Buh"}), IoError);
    // The hook is cleared at once, so later tests write normally.
    atomicfile::setFaultHook({});
    EXPECT_EQ(textfile::readLines(path), QStringList{"Kanc"});
}
