/*
 * Tests the shared file handles of UnitGlo. It checks each handle's path under the temporary
 * program folder and its record size, which scratch file stands for each rebuilt file, and which
 * handles CloseDataFiles closes. TearDown calls CloseDataFiles and then closes the three scratch
 * files it leaves open.
 */
#include "core/shared/unitglo_state.h"

#include "core/storage/errors.h"

#include "temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace UnitGlo;

class UnitGloFiles : public ::testing::Test {
protected:
    void TearDown() override
    {
        CloseDataFiles();
        for (RecordFile* f : std::initializer_list<RecordFile*>{&FRabIsh, &FRabSotr, &FRabFirm})
            f->close();
    }
    TempProgramFolder folder;
};

TEST_F(UnitGloFiles, EveryHandleHasItsFileAndRecordSize)
{
    const struct {
        RecordFile* file;
        const char* path;
        int size;
    } table[] = {
        {&FAnketi, "Baza/Anketi.dat", 1176},   {&FArhAnket, "Baza/ArhAnket.dat", 1176},
        {&FRabAnket, "Temp/RabAnket.dat", 1176}, {&FIstor, "Baza/Istor.dat", 1176},
        {&FKartIsh, "Baza/KartIsh.dat", 1136}, {&FArhIsh, "Baza/ArhIsh.dat", 1136},
        {&FRabIsh, "Temp/RabIsh.dat", 1136},   {&FSotrKod, "Baza/SotrKod.dat", 416},
        {&FRabSotr, "Temp/RabSotr.dat", 416},  {&FFirmKod, "Baza/FirmKod.dat", 400},
        {&FRabFirm, "Temp/RabFirm.dat", 400},  {&FSpisFil, "Baza/SpisFil.dat", 448},
        {&FSpSoisp, "Baza/SpSoisp.dat", 88},   {&FShablon, "REPORT/Shablon.dat", 448},
        {&FDostup, "Dostup.dat", 48},
    };
    for (const auto& t : table) {
        t.file->openOrCreate();
        EXPECT_EQ(t.file->path(), folder.path(QString::fromUtf8(t.path)));
        EXPECT_EQ(t.file->recordSize(), t.size) << t.path;
    }
    // path() is the full path in the folder with forward slashes, while name() keeps the backslash
    // form stored in ImaAnketi.
    EXPECT_EQ(FAnketi.name(), ImaAnketi);
    EXPECT_EQ(ImaAnketi, QStringLiteral("Baza\\Anketi.dat"));
}

TEST_F(UnitGloFiles, ScratchFileOfEachRebuiltTarget)
{
    EXPECT_EQ(&ScratchFor(FAnketi), &FRabAnket);
    // FAnketi and FIstor share FRabAnket as their scratch file.
    EXPECT_EQ(&ScratchFor(FIstor), &FRabAnket);
    EXPECT_EQ(&ScratchFor(FKartIsh), &FRabIsh);
    EXPECT_EQ(&ScratchFor(FSotrKod), &FRabSotr);
    EXPECT_EQ(&ScratchFor(FFirmKod), &FRabFirm);
    // A file with no scratch file, such as FSpisFil, raises AppError.
    EXPECT_THROW(ScratchFor(FSpisFil), AppError);
}

TEST_F(UnitGloFiles, ClosingTheDataFilesLeavesTheOutgoingAndDirectoryScratchFilesOpen)
{
    RecordFile* const all[] = {&FAnketi, &FArhAnket, &FRabAnket, &FIstor, &FKartIsh, &FArhIsh, &FRabIsh, &FSotrKod,
                               &FRabSotr, &FFirmKod, &FRabFirm, &FSpisFil, &FSpSoisp, &FShablon, &FDostup};
    for (RecordFile* f : all)
        f->openOrCreate();
    CloseDataFiles();
    for (RecordFile* f : all) {
        // Only FRabIsh, FRabSotr and FRabFirm stay open, which is why TearDown closes them by
        // hand.
        const bool staysOpen = f == &FRabIsh || f == &FRabSotr || f == &FRabFirm;
        EXPECT_EQ(f->isOpen(), staysOpen) << f->name().toStdString();
    }
}

}  // namespace
