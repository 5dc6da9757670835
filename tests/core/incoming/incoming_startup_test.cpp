/*
 * Tests what the incoming window's start does to the data folder: openDataFiles creates missing
 * record files, lays sample records into the employee, correspondent and card files on a first
 * start, empties the working files in Temp on later starts, and stops at the first file it cannot
 * create. The fixture gives each test its own program folder and installs a fixed application
 * clock. Samples are checked through RecordImage at fixed byte offsets and record sizes. The
 * opened files are the UnitGlo file objects, so TearDown closes them before the next test.
 */
#include "core/text/date_value.h"
#include "core/storage/errors.h"
#include "core/incoming/incoming_startup.h"
#include "core/shared/unitglo_state.h"

#include "installed_clock.h"
#include "record_image.h"
#include "temp_program_folder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace UnitGlo;

class IncomingStartup : public ::testing::Test {
protected:
    // The UnitGlo files outlive the test object, so they are closed here, before the temporary
    // folder goes; the three working files are closed one by one as the second-start test also
    // does after CloseDataFiles.
    void TearDown() override
    {
        CloseDataFiles();
        for (RecordFile* f : std::initializer_list<RecordFile*>{&FRabIsh, &FRabSotr, &FRabFirm})
            f->close();
    }
    // Cuts record number index out of the file's bytes: for index 2 and size 1176 that is bytes
    // 2352 to 3527; a short file gives fewer bytes.
    QByteArray record(const QString& file, int size, int index) const
    {
        return folder.bytes(file).mid(qsizetype(index) * size, size);
    }

    TempProgramFolder folder;
    // Installed before any test body runs so every stamp the start writes comes from this moment;
    // the tests pass the same moment to openDataFiles.
    InstalledClock clock{at("2024-03-05T10:15:30")};
};

// The eleven files the start owns, in the order it opens them as the missing-folder test relies
// on; the Temp ones are the working files a second start empties.
const char* const kOwnFiles[] = {"Baza/SpisFil.dat", "Baza/SpSoisp.dat", "Baza/SotrKod.dat", "Temp/RabSotr.dat",
                                 "Baza/FirmKod.dat", "Temp/RabFirm.dat", "Baza/ArhAnket.dat", "Temp/RabAnket.dat",
                                 "REPORT/Shablon.dat", "Baza/Istor.dat",   "Baza/Anketi.dat"};

}  // namespace

TEST_F(IncomingStartup, FirstStartCreatesEveryFileWithTheSamples)
{
    // The returned value follows the card file: 4 sample cards here and on the second start, 0
    // when Anketi.dat is left empty.
    EXPECT_EQ(incomingstartup::openDataFiles(at("2024-03-05T10:15:30")), 4);
    for (const char* name : kOwnFiles)
        EXPECT_TRUE(QFileInfo::exists(folder.path(name))) << name;
    // Each file's length must be an exact multiple of its record size: six samples of 416 and 400
    // bytes, four cards of 1176, and every other file created empty.
    const struct {
        const char* file;
        int size;
        qsizetype records;
    } sizes[] = {{"Baza/SotrKod.dat", 416, 6}, {"Baza/FirmKod.dat", 400, 6}, {"Baza/Anketi.dat", 1176, 4},
                 {"Baza/SpisFil.dat", 448, 0}, {"Baza/SpSoisp.dat", 88, 0},   {"Baza/Istor.dat", 1176, 0},
                 {"Baza/ArhAnket.dat", 1176, 0}, {"REPORT/Shablon.dat", 448, 0}, {"Temp/RabAnket.dat", 1176, 0}};
    for (const auto& s : sizes)
        EXPECT_EQ(folder.bytes(s.file).size(), s.records * s.size) << s.file;
}

TEST_F(IncomingStartup, SampleEmployeesAndCorrespondentsFollowTheirLayouts)
{
    incomingstartup::openDataFiles(at("2024-03-05T10:15:30"));
    // Employees and correspondents are checked together since both files hold six samples numbered
    // 1 to 6 in their first int32.
    for (int i = 0; i < 6; ++i) {
        RecordImage e(record("Baza/SotrKod.dat", 416, i));
        EXPECT_EQ(e.int32At(0), i + 1);
        EXPECT_FALSE(e.textAt(4, 50).isEmpty());     // department
        EXPECT_FALSE(e.textAt(66, 40).isEmpty());    // name
        EXPECT_FALSE(e.textAt(107, 30).isEmpty());   // position
        // The sample phone is exactly two characters long, both digits.
        const QString phone = e.textAt(270, 20);
        EXPECT_EQ(phone.size(), 2);
        EXPECT_TRUE(phone[0].isDigit() && phone[1].isDigit());
        e.expectRestZero();

        RecordImage f(record("Baza/FirmKod.dat", 400, i));
        EXPECT_EQ(f.int32At(0), i + 1);
        EXPECT_FALSE(f.textAt(4, 50).isEmpty());    // organisation
        EXPECT_FALSE(f.textAt(55, 40).isEmpty());   // person
        EXPECT_FALSE(f.textAt(96, 30).isEmpty());   // position
        f.expectRestZero();
    }
}

TEST_F(IncomingStartup, SampleCardsFollowTheirLayoutWithDeadlinesAroundToday)
{
    incomingstartup::openDataFiles(at("2024-03-05T10:15:30"));
    const double today = datevalue::fromDate(QDate(2024, 3, 5));
    const double now = datevalue::fromDateTime(at("2024-03-05T10:15:30"));
    // Deadlines spread around today: the first is yesterday at 11:30, 11.5/24 of a day, the others
    // today, tomorrow and the day after at 23:55, (23*60+55)/1440 of a day; card i is checked
    // against deadlines[i].
    const double deadlines[] = {today - 1 + 11.5 / 24, today + (23 * 60 + 55) / 1440.0,
                                today + 1 + (23 * 60 + 55) / 1440.0, today + 2 + (23 * 60 + 55) / 1440.0};
    std::int32_t firstKey = 0;
    for (int i = 0; i < 4; ++i) {
        RecordImage c(record("Baza/Anketi.dat", 1176, i));
        EXPECT_EQ(c.int32At(0), i + 1);
        const std::int32_t key = c.int32At(4);
        if (i == 0)
            firstKey = key;
        // Keys run consecutively from whatever the first card got, so the test fixes their order
        // but not the starting key.
        EXPECT_EQ(key, firstKey + i);
        EXPECT_TRUE(c.textAt(8, 20).isEmpty());  // AdminFIO
        // Both stamps equal the installed moment with its 10:15:30 time part, while the plain date
        // fields hold whole days.
        EXPECT_DOUBLE_EQ(c.dateAt(40), now);      // DWKorr
        EXPECT_DOUBLE_EQ(c.dateAt(32), now);      // DaWrSozd
        EXPECT_TRUE(c.textAt(48, 2).isEmpty());  // Otmetka
        EXPECT_EQ(c.dateAt(72), today - 1);       // NeNashaIshDat
        EXPECT_EQ(c.dateAt(504), today - 1);      // NashaWxodDat
        EXPECT_EQ(c.dateAt(832), today - 1);      // DataOtpisano
        EXPECT_EQ(c.dateAt(968), today);          // DeloDat
        EXPECT_EQ(c.dateAt(728), NulDate);        // KogdaIspolneno
        EXPECT_EQ(c.dateAt(896), NulDate);        // NasheIshData
        // EXPECT_NEAR because each deadline is a day plus a fraction summed in double arithmetic.
        EXPECT_NEAR(c.dateAt(560), deadlines[i], 1e-9);
        EXPECT_EQ(c.int32At(556), 1);             // Kontrol
        EXPECT_EQ(c.int32At(864), 1);             // Listov
        EXPECT_EQ(c.int32At(868), 1);             // Ekzem
        EXPECT_EQ(c.textAt(1087, 10), "$00FFDDFF");
        // Pairs are byte offset and field length: first the fields the samples leave blank, then
        // the fields they must fill.
        for (const auto& empty : {std::pair{512, 20}, {533, 20}, {872, 20}, {976, 6}, {983, 20}, {1004, 20},
                                  {1025, 20}, {1046, 40}, {173, 50}})
            EXPECT_TRUE(c.textAt(empty.first, empty.second).isEmpty()) << "offset " << empty.first;
        for (const auto& filled : {std::pair{51, 20}, {80, 20}, {101, 30}, {132, 40}, {224, 50}, {275, 200},
                                   {476, 20}, {568, 30}, {599, 60}, {660, 20}, {681, 20}, {702, 20}, {736, 20},
                                   {757, 20}, {778, 50}, {840, 20}, {904, 20}, {925, 20}, {946, 20}, {1098, 20},
                                   {1136, 10}, {1147, 20}})
            EXPECT_FALSE(c.textAt(filled.first, filled.second).isEmpty()) << "offset " << filled.first;
        c.expectRestZero();
    }
}

TEST_F(IncomingStartup, SecondStartKeepsTheFilesAndEmptiesTheWorkingOnes)
{
    incomingstartup::openDataFiles(at("2024-03-05T10:15:30"));
    // The first start's files are closed as a restart would leave them, so the second
    // openDataFiles opens them afresh.
    CloseDataFiles();
    FRabSotr.close();
    FRabFirm.close();
    const QByteArray card = record("Baza/Anketi.dat", 1176, 0);
    // Stale contents in two working files, a valid card in one and junk bytes in the other; the
    // second start must empty both.
    folder.write("Temp/RabAnket.dat", card);
    folder.write("Temp/RabSotr.dat", QByteArray(416, 'x'));
    QMap<QString, QByteArray> before;
    for (const char* name : kOwnFiles)
        before[name] = folder.bytes(name);

    // The clock moves a day on, so any field the start restamps would show up in the byte
    // comparison below.
    clock.set(at("2024-03-06T09:00:00"));
    // Files outside Temp must come back byte for byte, so a later start neither adds samples nor
    // rewrites cards.
    EXPECT_EQ(incomingstartup::openDataFiles(at("2024-03-06T09:00:00")), 4);
    for (const char* name : kOwnFiles) {
        if (QString(name).startsWith("Temp/"))
            EXPECT_TRUE(folder.bytes(name).isEmpty()) << name;
        else
            EXPECT_EQ(folder.bytes(name), before[name]) << name;
    }
}

TEST_F(IncomingStartup, EmptyDirectoriesGetTheSamplesAgainButAnEmptyCardFileStaysEmpty)
{
    folder.write("Baza/SotrKod.dat", {});
    folder.write("Baza/FirmKod.dat", {});
    folder.write("Baza/Anketi.dat", {});
    // With the card file left empty the start returns 0, while the employee and correspondent
    // files get their six samples back.
    EXPECT_EQ(incomingstartup::openDataFiles(at("2024-03-05T10:15:30")), 0);
    EXPECT_EQ(FSotrKod.count(), 6);
    EXPECT_EQ(FFirmKod.count(), 6);
    EXPECT_TRUE(folder.bytes("Baza/Anketi.dat").isEmpty());
}

// A restore cut off that the start could not finish owns every record file of the data folder:
// the window still opens, and lays no samples into the files it would move in.
TEST_F(IncomingStartup, FilesOfAnUnfinishedRestoreGetNoSamples)
{
    folder.write("Baza/SotrKod.dat", {});
    folder.write("Tamrex.jrn", "command=restore\n");
    // Only the journal file with command=restore differs from the test above, and now even the
    // empty employee file stays at zero records.
    EXPECT_EQ(incomingstartup::openDataFiles(at("2024-03-05T10:15:30")), 0);
    EXPECT_EQ(FSotrKod.count(), 0);
    EXPECT_EQ(FFirmKod.count(), 0);
    EXPECT_TRUE(folder.bytes("Baza/Anketi.dat").isEmpty());
}

TEST_F(IncomingStartup, AMissingFolderStopsAtItsFirstFile)
{
    // Without the REPORT folder, creating Shablon.dat fails with IoError; the files before it in
    // kOwnFiles order stay open and those after it are never created.
    QDir(folder.path("REPORT")).removeRecursively();
    EXPECT_THROW(incomingstartup::openDataFiles(at("2024-03-05T10:15:30")), IoError);
    EXPECT_TRUE(FArhAnket.isOpen());
    EXPECT_TRUE(FRabAnket.isOpen());
    EXPECT_FALSE(FIstor.isOpen());
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/Istor.dat")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/Anketi.dat")));
}

TEST_F(IncomingStartup, ColourFileIsCreatedEmptyWhenMissingAndReadWhenThere)
{
    // A missing CwetFona.ozt gives no list and is created empty.
    EXPECT_FALSE(incomingstartup::cwetFonaAtStart().has_value());
    EXPECT_TRUE(QFileInfo::exists(folder.path("CwetFona.ozt")));
    EXPECT_TRUE(folder.bytes("CwetFona.ozt").isEmpty());
    folder.write("CwetFona.ozt", "Form1 clRed\r\nNashi $00C0FFC0\r\n");
    // Once present, its CRLF-separated lines come back as a list with the line ends stripped.
    EXPECT_EQ(incomingstartup::cwetFonaAtStart(), (QStringList{"Form1 clRed", "Nashi $00C0FFC0"}));
}
