#include "core/storage/record_keys.h"

#include "core/records/soisp_rec.h"
#include "core/storage/record_bytes.h"

#include "temp_program_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

SoispRec withKey(int key)
{
    SoispRec r;
    std::memset(&r, 0, sizeof r);
    r.Klu4 = key;
    return r;
}

QByteArray withKeys(std::initializer_list<int> keys)
{
    QByteArray all;
    for (const int k : keys)
        all += recordbytes::of(withKey(k));
    return all;
}

}  // namespace

TEST(RecordKeys, FollowEveryWriteAndRebuildOfTheFile)
{
    TempProgramFolder folder;
    TypedFile<SoispRec> file(QStringLiteral("Baza\\SpSoisp.dat"));
    file.recreate();
    file.appendAll(withKeys({10, 20, 20, 30}));
    RecordKeys keys(file, int(offsetof(SoispRec, Klu4)));

    EXPECT_TRUE(keys.contains(20));
    EXPECT_FALSE(keys.contains(40));
    file.append(withKey(40));
    EXPECT_TRUE(keys.contains(40));
    file.write(1, withKey(50));      // one of the two 20s overwritten
    EXPECT_TRUE(keys.contains(20));
    EXPECT_TRUE(keys.contains(50));
    file.write(2, withKey(60));
    EXPECT_FALSE(keys.contains(20));
    file.appendAll(withKeys({70, 80}));
    EXPECT_TRUE(keys.contains(80));

    file.replaceAll(withKeys({1, 2}));  // a rebuild
    EXPECT_FALSE(keys.contains(10));
    EXPECT_TRUE(keys.contains(2));
    file.truncate(1);
    EXPECT_FALSE(keys.contains(2));
    EXPECT_TRUE(keys.contains(1));
    file.recreate();
    EXPECT_FALSE(keys.contains(1));
}

TEST(RecordKeys, AreTakenFromTheFileWhenFirstAsked)
{
    TempProgramFolder folder;
    TypedFile<SoispRec> file(QStringLiteral("Baza\\SpSoisp.dat"));
    file.recreate();
    RecordKeys keys(file, int(offsetof(SoispRec, Klu4)));
    // Written before anyone asked, and a damaged tail that holds no whole record.
    file.appendAll(withKeys({5, 6}));
    QFile f(file.path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(recordbytes::of(withKey(7)).left(10));
    f.close();
    EXPECT_TRUE(keys.contains(6));
    EXPECT_FALSE(keys.contains(7));
}
