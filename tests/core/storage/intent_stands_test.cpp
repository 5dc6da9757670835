// Whether a record stands is asked before every write of a record file, and answered from what the
// program folder was last seen to hold: a record made at any moment before the write, under any
// spelling of its name, must still be seen.
#include "core/storage/errors.h"
#include "core/storage/intent.h"

#include "../temp_program_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include <unistd.h>

namespace {

TEST(IntentStands, ARecordMadeJustBeforeAWriteIsSeenUnderAnySpelling)
{
    TempProgramFolder folder;
    const QString anketi = folder.path("Baza/Anketi.dat");
    folder.write("Baza/Anketi.dat", {});
    folder.write("Temp/record", "command=restore\n");
    const struct {
        const char* how;
        std::function<void()> make;
    } rows[] = {
        {"a file created", [&] { folder.write("TAMREX.JRN", "command=restore\n"); }},
        {"a rename onto the name",
         [&] { ASSERT_TRUE(QFile::rename(folder.path("Temp/record"), folder.path("tamrex.jrn"))); }},
        {"a dangling link",
         [&] { ASSERT_EQ(::symlink("nowhere", QFile::encodeName(folder.path("Tamrex.JRN")).constData()), 0); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        // Asked, then the folder changes at once: the earlier answer must not stand in.
        ASSERT_FALSE(intent::stands());
        EXPECT_NO_THROW(intent::refuseWriting({anketi}));
        row.make();
        EXPECT_TRUE(intent::stands());
        EXPECT_THROW(intent::refuseWriting({anketi}), AppError);
        EXPECT_TRUE(intent::unfinished().has_value());
        for (const char* name : {"TAMREX.JRN", "tamrex.jrn", "Tamrex.JRN"})
            ::unlink(QFile::encodeName(folder.path(name)).constData());
        EXPECT_FALSE(intent::stands());
        folder.write("Temp/record", "command=restore\n");
    }
}

}  // namespace
