// A command cut off whose record the start could not settle owns the files its record names: a
// save into one of them is refused, so that the next start, settling the record, finds the files
// as the record describes them and no card is lost or doubled.
#include "core/maintenance/card_import.h"
#include "core/maintenance/card_removal.h"
#include "core/maintenance/start_recovery.h"
#include "core/records/ishod_rec.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "core/storage/temp_names.h"
#include "core/text/date_value.h"

#include "../crash_run.h"
#include "../disk_calls.h"
#include "../temp_program_folder.h"
#include "register_cards.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <set>

namespace {

// The keys of a card file, each as often as it is there.
template <class R>
std::multiset<std::int32_t> keysOf(const QByteArray& bytes)
{
    std::multiset<std::int32_t> keys;
    for (int i = 0; i < recordbytes::count<R>(bytes); ++i)
        keys.insert(recordbytes::at<R>(bytes, i).Klu4);
    return keys;
}

class OwnedFilesTest : public ::testing::Test {
protected:
    OwnedFilesTest()
    {
        folder.write("Baza/Anketi.dat", bytesOf({incoming(1, kCut), incoming(2), incoming(3)}));
        folder.write("Baza/ArhAnket.dat", bytesOf({incoming(90)}));
        folder.write("Baza/KartIsh.dat", bytesOf({outgoing(1, kCut), outgoing(2)}));
        folder.write("Baza/ArhIsh.dat", {});
        folder.write("Temp/RabAnket.dat", {});
        folder.write("Temp/RabIsh.dat", {});
    }
    ~OwnedFilesTest() override
    {
        fileio::setFaultHook({});
        closeFiles();
    }
    static void closeFiles()
    {
        for (RecordFile* f : files())
            f->close();
    }
    // The files as the windows hold them after the start.
    static void openFiles()
    {
        for (RecordFile* f : files())
            f->openOrCreate();
    }
    static std::vector<RecordFile*> files()
    {
        return {&UnitGlo::FAnketi, &UnitGlo::FArhAnket, &UnitGlo::FRabAnket,
                &UnitGlo::FKartIsh, &UnitGlo::FArhIsh,  &UnitGlo::FRabIsh};
    }
    // The start with the cut-back of every file refused by the device: the record stays.
    QStringList startWithAFailingCutBack()
    {
        fileio::setFaultHook([](fileio::Op op, const QString&) {
            return op == fileio::Op::Resize ? std::optional<fileio::Fault>(fileio::Fault{0, EIO}) : std::nullopt;
        });
        const QStringList said = startrecovery::settle();
        fileio::setFaultHook({});
        return said;
    }
    // A save of a new card as a card window makes it, in the same run: refused, naming the
    // unfinished command, and nothing written.
    template <class R>
    void expectASaveRefused(TypedFile<R>& file, const R& card, const QString& command)
    {
        openFiles();
        const QByteArray before = folder.bytes(QDir(folder.path(".")).relativeFilePath(file.path()));
        const QByteArray record = folder.bytes("Tamrex.jrn");
        try {
            file.save(file.count(), card);
            ADD_FAILURE() << "saved";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Не завершена команда \"%1\". Ей мешает: ").arg(command)))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(file.path()))) << error.message().toStdString();
        }
        EXPECT_EQ(folder.bytes(QDir(folder.path(".")).relativeFilePath(file.path())), before);
        EXPECT_EQ(folder.bytes("Tamrex.jrn"), record);
        closeFiles();
    }
    // The start that keeps a record says, before anyone types a card, which files it keeps from
    // every save (in the record's order) until it is settled.
    void expectSaidToWait(const QString& said, const std::vector<const char*>& files) const
    {
        QStringList names;
        for (const char* file : files)
            names << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(folder.path(QString::fromLatin1(file))));
        const bool one = names.size() == 1;
        EXPECT_TRUE(said.contains(QStringLiteral("Пока эта команда не завершена, в %1 %2 ничего не записывается: "
                                                 "карточки в %3 не сохраняются, не вставляются, не удаляются и не "
                                                 "помечаются.")
                                      .arg(one ? "файл" : "файлы", names.join(QStringLiteral(", ")), one ? "нём" : "них")))
            << said.toStdString();
    }
    // After the start that settles the record, the save goes through: the card is there once.
    template <class R>
    void expectTheSaveAfterTheStart(TypedFile<R>& file, const R& card, const char* name)
    {
        EXPECT_FALSE(QFileInfo::exists(intent::path()));
        openFiles();
        file.save(file.count(), card);
        closeFiles();
        EXPECT_EQ(keysOf<R>(folder.bytes(name)).count(card.Klu4), 1u);
    }

    // A card file of the older versions holding one card, to be poured in.
    QString oldFile() const
    {
        AnketaStarRec old{};
        old.GurN = 1;
        old.Klu4 = 4001;
        for (double* date : {&old.DaWrSozd, &old.DWKorr, &old.NeNashaIshDat, &old.NashaWxodDat, &old.KontrolDate,
                             &old.KogdaIspolneno, &old.DataOtpisano, &old.NasheIshData, &old.DeloDat})
            *date = NulDate;
        folder.write("Temp/old.dat", recordbytes::of(old));
        return folder.path("Temp/old.dat");
    }

    TempProgramFolder folder;
};

TEST_F(OwnedFilesTest, AnImportTheStartCouldNotCutBackRefusesASaveUntilTheNextStartCutsItBack)
{
    const QByteArray cards = folder.bytes("Baza/Anketi.dat");
    ASSERT_TRUE(stoppedAt(cardimport::Appended, [&] {
        UnitGlo::FAnketi.openOrCreate();
        cardimport::pour(UnitGlo::FAnketi, cardimport::prepare(oldFile(), UnitGlo::FAnketi));
    }));
    ASSERT_EQ(recordbytes::count<AnketaRec>(folder.bytes("Baza/Anketi.dat")), 4);

    const QStringList said = startWithAFailingCutBack();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("попробует снова при следующем запуске"))) << said[0].toStdString();
    expectSaidToWait(said[0], {"Baza/Anketi.dat"});
    expectASaveRefused(UnitGlo::FAnketi, incoming(4), QStringLiteral("Долив карточек из старой картотеки"));

    EXPECT_EQ(startrecovery::settle(), QStringList{QStringLiteral("Долив карточек из старой картотеки был прерван: "
                                                                  "картотека оставлена такой, какой была до долива. "
                                                                  "Повторите долив.")});
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), cards);
    expectTheSaveAfterTheStart(UnitGlo::FAnketi, incoming(4), "Baza/Anketi.dat");
}

// The same when the import's own record cannot be removed at its end: the import fails and takes its
// cards back, the program goes on, and the record stays for the next start.
TEST_F(OwnedFilesTest, AnImportWhoseRecordStaysRefusesASaveUntilTheNextStart)
{
    const QByteArray cards = folder.bytes("Baza/Anketi.dat");
    openFiles();
    const auto plan = cardimport::prepare(oldFile(), UnitGlo::FAnketi);
    {
        const DiskCalls calls([](const DiskCalls::Call& call) {
            return call.what == DiskCalls::What::Remove && call.file == QLatin1String("Tamrex.jrn");
        });
        EXPECT_THROW(cardimport::pour(UnitGlo::FAnketi, plan), AppError);
    }
    closeFiles();
    ASSERT_TRUE(QFileInfo::exists(intent::path()));
    expectASaveRefused(UnitGlo::FAnketi, incoming(4), QStringLiteral("Долив карточек из старой картотеки"));

    startrecovery::settle();
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), cards);
    expectTheSaveAfterTheStart(UnitGlo::FAnketi, incoming(4), "Baza/Anketi.dat");
}

TEST_F(OwnedFilesTest, AMoveTheStartCouldNotUndoRefusesASaveUntilTheNextStartUndoesIt)
{
    const QByteArray cards = folder.bytes("Baza/Anketi.dat");
    const QByteArray archive = folder.bytes("Baza/ArhAnket.dat");
    ASSERT_TRUE(stoppedAt(rebuild::MovedToArchive, [] {
        openFiles();
        maintenance::removeCard(1, incoming(2).Klu4, maintenance::Disposal::ToArchive);
    }));
    ASSERT_EQ(recordbytes::count<AnketaRec>(folder.bytes("Baza/ArhAnket.dat")), 2);

    const QStringList said = startWithAFailingCutBack();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("попробует снова при следующем запуске"))) << said[0].toStdString();
    expectSaidToWait(said[0], {"Baza/ArhAnket.dat", "Baza/Anketi.dat"});
    expectASaveRefused(UnitGlo::FAnketi, incoming(4), QStringLiteral("Перенос карточек в архив"));

    EXPECT_EQ(startrecovery::settle(), QStringList{QStringLiteral("Перенос карточек в архив был прерван: картотека и "
                                                                  "архив оставлены такими, какими были до него.")});
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), cards);
    EXPECT_EQ(folder.bytes("Baza/ArhAnket.dat"), archive);
    expectTheSaveAfterTheStart(UnitGlo::FAnketi, incoming(4), "Baza/Anketi.dat");
}

TEST_F(OwnedFilesTest, ACutOffTheStartCouldNotFinishRefusesAnOutgoingLetterUntilTheNextStartFinishesIt)
{
    ASSERT_TRUE(stoppedAt(maintenance::IncomingCut, [] { maintenance::cutOff(kCut, maintenance::Disposal::ToArchive); }));
    ASSERT_EQ(folder.bytes("Baza/Anketi.dat"), bytesOf({incoming(2), incoming(3)}));

    // The disk is full for the outgoing register's new content.
    fileio::setFaultHook([](fileio::Op op, const QString& path) {
        return op == fileio::Op::Write && path.contains(QLatin1String("KartIsh"))
                   ? std::optional<fileio::Fault>(fileio::Fault{0, ENOSPC})
                   : std::nullopt;
    });
    const QStringList said = startrecovery::settle();
    fileio::setFaultHook({});
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("исходящие убрать не удалось"))) << said[0].toStdString();
    expectSaidToWait(said[0], {"Baza/ArhIsh.dat", "Baza/KartIsh.dat", "Baza/Anketi.dat", "Baza/ArhAnket.dat"});
    expectASaveRefused(UnitGlo::FKartIsh, outgoing(3), QStringLiteral("Удаление старых карточек"));

    const QStringList finished = startrecovery::settle();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished[0].contains(QStringLiteral("обе картотеки обрезаны по 05.03.2023"))) << finished[0].toStdString();
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), bytesOf({incoming(2), incoming(3)}));
    EXPECT_EQ(folder.bytes("Baza/ArhAnket.dat"), bytesOf({incoming(90), incoming(1, kCut)}));
    EXPECT_EQ(folder.bytes("Baza/KartIsh.dat"), bytesOf({outgoing(2)}));
    EXPECT_EQ(folder.bytes("Baza/ArhIsh.dat"), bytesOf({outgoing(1, kCut)}));
    expectTheSaveAfterTheStart(UnitGlo::FKartIsh, outgoing(3), "Baza/KartIsh.dat");
}

// Which files a record that stands owns: those its command acts on, and only while neither the
// start settling it nor the command itself is writing.
TEST_F(OwnedFilesTest, ARecordOwnsTheFilesItsCommandActsOn)
{
    folder.write("Baza/SpSoisp.dat", {});
    folder.write("Baza/WidDoc.txt", {});
    const QString files[] = {folder.path("Baza/Anketi.dat"), folder.path("Baza/ArhAnket.dat"),
                             folder.path("Baza/KartIsh.dat"), folder.path("Baza/ArhIsh.dat"),
                             folder.path("Baza/SpSoisp.dat"), folder.path("Temp/RabAnket.dat"),
                             folder.path("Baza/WidDoc.txt")};
    const auto record = [](const char* command, const QString& appended = {}, const QString& replaced = {}) {
        intent::Record r;
        r.command = QString::fromLatin1(command);
        if (!appended.isEmpty())
            r.appends.push_back({appended, QFileInfo(appended).size(), 0});
        if (!replaced.isEmpty())
            r.pending = QFile::decodeName(tempnames::beside(QFile::encodeName(replaced)));
        return r;
    };
    const struct {
        const char* what;
        std::optional<intent::Record> left;  // none: a record that cannot be read, under the name given
        bool owned[std::size(files)];
        const char* name = "Tamrex.jrn";
    } rows[] = {
        {"import into the archive", record("import", files[1]), {false, true, false, false, false, false, false}},
        {"incoming move", record("move", files[1], files[0]), {true, true, false, false, false, false, false}},
        {"outgoing move", record("move", files[3], files[2]), {false, false, true, true, false, false, false}},
        {"cut-off", record("cut-off"), {true, true, true, true, false, false, false}},
        {"restore", record("restore"), {true, true, true, true, true, false, false}},
        {"unknown command", record("other"), {true, true, true, true, true, false, false}},
        {"unreadable", std::nullopt, {true, true, true, true, true, false, false}},
        {"unreadable, named in capitals", std::nullopt, {true, true, true, true, true, false, false}, "TAMREX.JRN"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.left) {
            intent::Journal running(*row.left);
            EXPECT_FALSE(intent::owned(files[0]));  // the command's own writes
            running.keep();
        } else {
            folder.write(QString::fromLatin1(row.name), "command=restore\n");
        }
        for (std::size_t i = 0; i < std::size(files); ++i)
            EXPECT_EQ(intent::owned(files[i]), row.owned[i]) << files[i].toStdString();
        {
            const intent::Settling settling;
            EXPECT_FALSE(intent::owned(files[0]));
        }
        EXPECT_TRUE(intent::clear().isEmpty());
        EXPECT_FALSE(intent::owned(files[0]));
    }
}

}  // namespace
