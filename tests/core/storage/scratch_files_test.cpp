#include "core/storage/scratch_files.h"

#include "core/storage/errors.h"
#include "core/storage/record_file.h"
#include "core/storage/record_output.h"

#include "disk_calls.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using What = DiskCalls::What;

bool has(const std::vector<What>& calls, What what)
{
    return std::find(calls.cbegin(), calls.cend(), what) != calls.cend();
}

}  // namespace

// The four working files the start makes anew are replaced whole (a temporary file renamed into
// place) and appended to without a sync of the file or of its folder; a file of the same name
// elsewhere, the card files, archives, directories and the users' file keep every sync.
TEST(ScratchFiles, OnlyTheWorkingFilesMadeAnewAtStartSkipTheirSyncs)
{
    const struct {
        const char* name;
        const char* disk;  // where it lies
        bool synced;
    } cases[] = {
        {"Temp\\RabAnket.dat", "Temp/RabAnket.dat", false},
        {"Temp\\RabIsh.dat", "Temp/RabIsh.dat", false},
        {"TEMP\\rabfirm.DAT", "Temp/RabFirm.dat", false},  // the program's spelling need not be the disk's
        {"Temp\\RabSotr.dat", "Temp/RabSotr.dat", false},
        {"Baza\\Anketi.dat", "Baza/Anketi.dat", true},
        {"Baza\\ArhAnket.dat", "Baza/ArhAnket.dat", true},
        {"Baza\\SotrKod.dat", "Baza/SotrKod.dat", true},
        {"Dostup.dat", "Dostup.dat", true},
        {"Baza\\RabAnket.dat", "Baza/RabAnket.dat", true},  // the name alone does not make a working file
    };
    constexpr int kSize = 48;
    const QByteArray old(3 * kSize, 'o');
    const QByteArray fresh(2 * kSize, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder folder;
        folder.write(QString::fromLatin1(c.disk), old);
        RecordFile file(QString::fromLatin1(c.name), kSize);
        file.openOrCreate();
        ASSERT_EQ(file.path(), folder.path(QString::fromLatin1(c.disk)));
        const QString fileName = QFileInfo(file.path()).fileName();
        const QString folderName = QFileInfo(QFileInfo(file.path()).absolutePath()).fileName();
        EXPECT_EQ(scratchfiles::madeAnewAtStart(file.path()), !c.synced);

        // A rename that fails leaves the old content whole: the new one was never written over it.
        {
            DiskCalls failing([](const DiskCalls::Call& call) { return call.what == What::Rename; });
            RecordOutput out(file, RecordOutput::Mode::Replace);
            out.add(fresh.constData(), 2);
            EXPECT_THROW(out.commit(), IoError);
        }
        EXPECT_EQ(file.readAll(), old);

        DiskCalls calls;
        {
            RecordOutput out(file, RecordOutput::Mode::Replace);
            out.add(fresh.constData(), 2);
            out.commit();
        }
        const std::vector<What> replaced = calls.of(fileName);
        EXPECT_TRUE(has(replaced, What::Write));
        EXPECT_TRUE(has(replaced, What::Rename));
        EXPECT_EQ(has(replaced, What::Sync), c.synced);
        EXPECT_EQ(has(calls.of(folderName), What::SyncFolder), c.synced);
        EXPECT_EQ(file.readAll(), fresh);

        {
            RecordOutput out(file, RecordOutput::Mode::Append);
            out.add(old.constData(), 1);
            out.commit();
        }
        file.save(0, old.constData());
        EXPECT_EQ(calls.syncedAfterWriting(fileName), c.synced);
        EXPECT_EQ(calls.of(fileName).back() == What::Sync, c.synced);
        EXPECT_EQ(file.readAll(), old.left(kSize) + fresh.mid(kSize) + old.left(kSize));
        file.close();
    }
}
