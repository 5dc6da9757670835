/*
 * Tests that cardimport::prepare checks an old-format card file and counts its keys already in a
 * target card file, and that cardimport::pour appends the converted cards to that target. Each
 * test builds its files in a temporary program folder and opens the global card files in UnitGlo
 * over them. The plan from prepare is passed to pour. Fault hooks, DiskCalls and crash points make
 * writes, syncs and removals fail or stop midway. startrecovery::settle then plays the next start,
 * which must find the intent record and cut the target back to its length before the import.
 */
#include "core/maintenance/card_import.h"

#include "core/maintenance/start_recovery.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include "../crash_run.h"
#include "../disk_calls.h"
#include "../reads_stop.h"
#include "../temp_program_folder.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>

namespace {

// Builds a valid old card with number n and key 4000 + n. The creation date falls on April n, so n
// must be a day of that month. Kontrol is n % 3, which stays in 0..2; the defect test uses 7 as a
// bad state.
AnketaStarRec oldCard(int n)
{
    AnketaStarRec r{};
    r.GurN = n;
    r.Klu4 = 4000 + n;
    r.AdminFIO.set("Старый админ");
    r.DaWrSozd = datevalue::fromDate(QDate(2009, 4, n)) + 0.25;
    r.DWKorr = r.DaWrSozd + 1.5;
    r.Otmetka.set("уд");
    r.NeNashaIshDat = NulDate;
    r.NashaWxodDat = datevalue::fromDate(QDate(2009, 4, 2));
    r.KontrolDate = r.NashaWxodDat + 10.5;
    r.KogdaIspolneno = NulDate;
    r.DataOtpisano = r.NashaWxodDat;
    r.NasheIshData = NulDate;
    r.DeloDat = NulDate;
    r.Kontrol = n % 3;
    r.Fabula.set(QStringLiteral("Содержание %1").arg(n));
    r.zUlDomKv.set("ул. Старая, 1");
    return r;
}

AnketaRec presentCard(int n)
{
    AnketaRec r;
    // Every byte is filled with 0x33, so the target's leading bytes are a known pattern that an
    // import touching present cards would change; only the number and the key 9000 + n are set.
    std::memset(&r, 0x33, sizeof r);
    r.GurN = n;
    r.Klu4 = 9000 + n;
    return r;
}

class CardImportTest : public ::testing::Test {
protected:
    // The card files are globals that outlive the fixture, so each test closes them before its
    // temporary folder goes.
    ~CardImportTest() override
    {
        UnitGlo::FAnketi.close();
        UnitGlo::FArhAnket.close();
    }
    // Concatenates the cards' record bytes and appends tail unchanged, which lets a test leave a
    // fragment shorter than a record at the end.
    void writeOld(const std::vector<AnketaStarRec>& cards, const QByteArray& tail = {})
    {
        QByteArray b;
        for (const auto& c : cards)
            b += recordbytes::of(c);
        folder.write("Temp/old.dat", b + tail);
    }
    QString oldPath() const { return folder.path("Temp/old.dat"); }

    TempProgramFolder folder;
};

// An old file large enough to be poured in several blocks, beside a main file and an archive of
// ten cards each.
class LargeImportTest : public CardImportTest {
protected:
    // At 1176 bytes per converted card, the target must grow by 9000 * 1176 bytes to take them
    // all.
    static constexpr int kOldCards = 9000;

    void SetUp() override
    {
        QByteArray present;
        for (int i = 1; i <= 10; ++i)
            present += recordbytes::of(presentCard(i));
        folder.write("Baza/Anketi.dat", present);
        folder.write("Baza/ArhAnket.dat", present);
        UnitGlo::FAnketi.openOrCreate();
        UnitGlo::FArhAnket.openOrCreate();
        QByteArray old;
        for (int i = 0; i < kOldCards; ++i) {
            // i % 28 + 1 keeps the day of April valid for every card. The number and key are then
            // made unique per card, with keys from 70000 up, so none matches the targets' keys
            // 9001..9010.
            AnketaStarRec card = oldCard(i % 28 + 1);
            card.GurN = i + 1;
            card.Klu4 = 70000 + i;
            old += recordbytes::of(card);
        }
        folder.write("Temp/old.dat", old);
        // The snapshot of every file is taken after both targets and the old file are written, so
        // a test can require the folder to be byte for byte as it was.
        before = files();
    }
    // A write fault hook left set would reach the next test's files, so it is cleared after each
    // test.
    void TearDown() override { fileio::setFaultHook({}); }

    // Every file of the program folder: its length and a digest of its bytes.
    std::map<std::string, std::string> files() const
    {
        std::map<std::string, std::string> all;
        // Walks subfolders too, so an intent record left behind, or any file created or removed
        // anywhere, shows as a difference between two snapshots.
        QDirIterator it(folder.path("."), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            // The key is the path relative to the folder and the value is "length sha1hex", so
            // equal maps mean equal contents.
            all[QDir(folder.path(".")).relativeFilePath(path).toStdString()] =
                QString::number(bytes.size()).toStdString() + ' '
                + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
        }
        return all;
    }

    std::map<std::string, std::string> before;
};

TEST_F(CardImportTest, ThreeOldCardsFollowTenCardsUnchangedApartFromTheNewFields)
{
    QByteArray present;
    for (int i = 1; i <= 10; ++i)
        present += recordbytes::of(presentCard(i));
    folder.write("Baza/Anketi.dat", present);
    UnitGlo::FAnketi.openOrCreate();
    const std::vector<AnketaStarRec> old{oldCard(1), oldCard(2), oldCard(3)};
    // The 100 trailing bytes are ignored: the target ends with 10 + 3 = 13 whole records.
    writeOld(old, QByteArray(100, 'x'));  // a trailing part shorter than a record is not read

    const auto plan = cardimport::prepare(oldPath(), UnitGlo::FAnketi);
    EXPECT_EQ(plan.keysInTarget, 0);
    cardimport::pour(UnitGlo::FAnketi, plan);

    const QByteArray after = folder.bytes("Baza/Anketi.dat");
    ASSERT_EQ(recordbytes::count<AnketaRec>(after), 13);
    EXPECT_EQ(after.left(present.size()), present);
    for (int i = 0; i < 3; ++i) {
        // Converted card i starts after the ten present cards, at offset (10 + i) * 1176.
        const QByteArray card = after.mid(qsizetype(10 + i) * 1176, 1176);
        // The first 1087 bytes of a converted card are the old record's first 1087 bytes
        // unchanged.
        EXPECT_EQ(card.left(1087), recordbytes::of(old[std::size_t(i)]).left(1087)) << i;
        const AnketaRec r = recordbytes::at<AnketaRec>(card, 0);
        EXPECT_EQ(r.Marker.get(), "$00FF80FF");
        EXPECT_EQ(r.Wagnost.size(), 0);
        EXPECT_EQ(r.TelIspoln.size(), 0);
        EXPECT_EQ(r.ZvanAft.size(), 0);
        // Bytes 1098 to 1175, 78 in all, must be zero.
        EXPECT_EQ(card.mid(1098), QByteArray(1176 - 1098, '\0')) << "everything after the sticker is empty";
    }
}

TEST_F(CardImportTest, TheSameFilePouredTwiceCountsItsKeysAlreadyThere)
{
    UnitGlo::FArhAnket.openOrCreate();
    writeOld({oldCard(1), oldCard(2)});
    // The first pour leaves keys 4001 and 4002 in the archive. The second old file holds 4002 and
    // 4003, so one key is counted.
    cardimport::pour(UnitGlo::FArhAnket, cardimport::prepare(oldPath(), UnitGlo::FArhAnket));
    writeOld({oldCard(2), oldCard(3)});
    EXPECT_EQ(cardimport::prepare(oldPath(), UnitGlo::FArhAnket).keysInTarget, 1);
}

// The keys of a card file stand in no order once a card was inserted or cards were poured in: each
// old card whose key the target holds is counted wherever the key stands.
TEST_F(CardImportTest, KeysAlreadyThereAreCountedWhateverTheTargetsOrder)
{
    // Makes a target of present cards whose keys are the given ones, in the given order.
    const auto withKeys = [](std::initializer_list<std::int32_t> keys) {
        QByteArray b;
        for (const std::int32_t key : keys) {
            AnketaRec r = presentCard(1);
            r.Klu4 = key;
            b += recordbytes::of(r);
        }
        return b;
    };
    const struct {
        const char* what;
        QByteArray target;
        int keysInTarget;
    } cases[] = {
        {"after an earlier import", withKeys({9001, 9002, 9003, 9004, 9005, 9010, 4001, 4002, 4003}), 4},
        {"after an insertion", withKeys({9001, 9002, 9999, 9003, 9004, 9005, 9006, 9007, 9008, 9009, 9010}), 3},
        {"descending", withKeys({9999, 9010, 9003, 4003, 4002}), 5},
    };
    // A key the old file holds twice counts twice.
    std::vector<AnketaStarRec> old;
    for (const std::int32_t key : {4002, 9003, 9999, 4004, 9011, 9010, 4002}) {
        old.push_back(oldCard(1));
        old.back().Klu4 = key;
    }
    writeOld(old);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("Baza/Anketi.dat", c.target);
        // The file is rewritten for each case, so it is reopened before prepare reads it.
        UnitGlo::FAnketi.openOrCreate();
        EXPECT_EQ(cardimport::prepare(oldPath(), UnitGlo::FAnketi).keysInTarget, c.keysInTarget);
    }
}

// The keys already there are counted over the whole target: a bad sector midway through it is the
// read error, not the target's end, or the question of repeated keys would understate them and the
// same old file poured twice would double its cards.
TEST_F(CardImportTest, APlanOverATargetWhoseReadFailsMidwayFailsWithTheReadError)
{
    UnitGlo::FAnketi.openOrCreate();
    std::vector<AnketaStarRec> old;
    for (int i = 1; i <= 10; ++i)
        old.push_back(oldCard(i));
    writeOld(old);
    cardimport::pour(UnitGlo::FAnketi, cardimport::prepare(oldPath(), UnitGlo::FAnketi));
    // After the first pour the target holds ten cards. Reads of it fail from the start of the
    // sixth card, halfway through.
    stopReadsAt(UnitGlo::FAnketi.path(), 5 * qint64(sizeof(AnketaRec)), true);
    EXPECT_THROW(cardimport::prepare(oldPath(), UnitGlo::FAnketi), IoError);
    fileio::setReadFaultHook({});
    // With reads restored, all ten old keys are found, which shows the failing prepare left
    // nothing changed.
    EXPECT_EQ(cardimport::prepare(oldPath(), UnitGlo::FAnketi).keysInTarget, 10);
}

TEST_F(CardImportTest, TheProgramsOwnRecordFilesAreRefused)
{
    folder.write("Baza/Anketi.dat", QByteArray(1088 * 2, '\0'));
    UnitGlo::FAnketi.openOrCreate();
    UnitGlo::FArhAnket.openOrCreate();
    for (const char* own : {"Baza/Anketi.dat", "Baza/ArhAnket.dat", "Temp/RabAnket.dat", "Dostup.dat"}) {
        // Each file is rewritten with its own bytes so that the path names an existing file.
        // prepare must refuse it even when the target is a different file.
        folder.write(own, folder.bytes(own));
        EXPECT_THROW(cardimport::prepare(folder.path(QString::fromLatin1(own)), UnitGlo::FArhAnket), AppError) << own;
    }
}

TEST_F(CardImportTest, ADefectiveCardStopsTheImportBeforeAnythingIsWritten)
{
    folder.write("Baza/Anketi.dat", recordbytes::of(presentCard(1)));
    UnitGlo::FAnketi.openOrCreate();
    const std::vector<std::pair<const char*, std::function<void(AnketaStarRec&)>>> defects{
        {"length byte", [](AnketaStarRec& r) { r.Otmetka.length = 3; }},
        {"date", [](AnketaStarRec& r) { r.KontrolDate = std::numeric_limits<double>::quiet_NaN(); }},
        {"date far away", [](AnketaStarRec& r) { r.DeloDat = 1e12; }},
        {"control state", [](AnketaStarRec& r) { r.Kontrol = 7; }},
    };
    // Each defect spoils only the third card of three. The error must name card 3, and the target
    // must be untouched once every defect has been tried.
    for (const auto& [name, spoil] : defects) {
        AnketaStarRec bad = oldCard(3);
        spoil(bad);
        writeOld({oldCard(1), oldCard(2), bad});
        try {
            cardimport::prepare(oldPath(), UnitGlo::FAnketi);
            ADD_FAILURE() << name;
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("Карточка 3"))) << name;
        }
    }
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), recordbytes::of(presentCard(1)));
}

// The disk takes the first bytes of the target's second block, then the power goes before the
// program can take them back: a kill in the middle of a write.
constexpr const char* kPowerCut = "power cut in the middle of a write";
void tearSecondBlock(const QString& target)
{
    // Only the target's operations are affected. Its second write stores 1000 bytes and then fails
    // with EIO. Its next resize, which would cut the file back, reaches the crash point, so the
    // torn bytes stay as a power cut would leave them.
    fileio::setFaultHook([target, writes = 0](fileio::Op op, const QString& path) mutable -> std::optional<fileio::Fault> {
        if (path != target)
            return std::nullopt;
        if (op == fileio::Op::Write && ++writes == 2)
            return fileio::Fault{1000, EIO};
        if (op == fileio::Op::Resize)
            crashpoint::reach(kPowerCut);
        return std::nullopt;
    });
}

TEST_F(LargeImportTest, AnImportKilledAtAnyMomentIsTakenBackByTheNextStart)
{
    const QString interrupted = QStringLiteral("Долив карточек из старой картотеки был прерван: картотека оставлена такой, "
                                               "какой была до долива. Повторите долив.");
    // How far the target has grown when the import stops at each crash point.
    enum Grown { Nothing, Part, TornPart, All };
    const struct {
        const char* moment;
        Grown grown;
    } moments[] = {
        {cardimport::IntentRecorded, Nothing},
        {cardimport::BlockAppended, Part},  // the first block of several
        {kPowerCut, TornPart},
        {cardimport::Appended, All},
    };
    const qint64 all = kOldCards * qint64(sizeof(AnketaRec));
    // Each target is tried in turn. The final pour for the main file changes it, so the snapshot
    // is taken again before the archive's moments.
    for (RecordFile* target : {&UnitGlo::FAnketi, &UnitGlo::FArhAnket}) {
        const QString name = QDir(folder.path(".")).relativeFilePath(target->path());
        const QByteArray present = folder.bytes(name);
        before = files();
        for (const auto& m : moments) {
            SCOPED_TRACE(name.toStdString() + ' ' + m.moment);
            // stoppedAt must report that the run reached the named crash point.
            ASSERT_TRUE(stoppedAt(m.moment, [&] {
                if (m.grown == TornPart)
                    tearSecondBlock(target->path());
                cardimport::pour(*target, cardimport::prepare(oldPath(), *target));
            }));
            const qint64 grown = QFileInfo(target->path()).size() - present.size();
            switch (m.grown) {
            case Nothing: EXPECT_EQ(grown, 0); break;
            // A stop after a block appended leaves only whole 1176-byte cards, and fewer than all
            // of them.
            case Part: EXPECT_TRUE(grown > 0 && grown < all && grown % 1176 == 0) << grown; break;
            // The torn write leaves a length that is not a whole number of cards.
            case TornPart: EXPECT_TRUE(grown > 0 && grown < all && grown % 1176 != 0) << grown; break;
            case All: EXPECT_EQ(grown, all); break;
            }
            // At every moment the intent record is already on disk, so the next start knows what
            // to take back.
            EXPECT_TRUE(QFile::exists(intent::path()));

            EXPECT_EQ(startrecovery::settle(), QStringList{interrupted});
            // settle must restore every file of the folder, not only the target, and remove the
            // intent record.
            EXPECT_EQ(files(), before);
        }
        // Poured again after the start, each old card is there once, after the cards there before.
        cardimport::pour(*target, cardimport::prepare(oldPath(), *target));
        // The earlier interrupted pours left no cards behind, so the count is exactly 10 + 9000.
        EXPECT_EQ(target->count(), 10 + kOldCards);
        EXPECT_EQ(folder.bytes(name).left(present.size()), present);
        EXPECT_FALSE(QFile::exists(intent::path()));
    }
}

TEST_F(LargeImportTest, AFailedWriteOrAnOldFileChangedSinceItsCheckLeavesTheTargetAsItWas)
{
    const QString target = UnitGlo::FAnketi.path();
    // The disk fills up at the given write to the target, which takes a part of it.
    const auto fullAtWrite = [&target](int nth) {
        // Returns an action for use after the check: from then on the nth write to the target
        // stores 3000 bytes and fails with ENOSPC, so the failure falls inside a block rather than
        // between blocks.
        return [&target, nth] {
            fileio::setFaultHook([&target, nth, writes = 0](fileio::Op op, const QString& path) mutable {
                return op == fileio::Op::Write && path == target && ++writes == nth
                           ? std::optional(fileio::Fault{3000, ENOSPC})
                           : std::nullopt;
            });
        };
    };
    // Returns an action that writes bytes into the old file at offset at, or at its end when at is
    // negative. This changes the file between prepare and pour.
    const auto changeOld = [this](const QByteArray& bytes, qint64 at) {
        return [this, bytes, at] {
            QFile f(oldPath());
            f.open(QIODevice::ReadWrite);
            f.seek(at < 0 ? f.size() : at);
            f.write(bytes);
        };
    };
    AnketaStarRec spoilt = oldCard(1);
    spoilt.Kontrol = 9;
    const struct {
        const char* name;
        std::function<void()> afterCheck;
        QString message;
    } cases[] = {
        {"disk full at the first block", fullAtWrite(1), QStringLiteral("нет места на диске")},
        {"disk full at a later block", fullAtWrite(2), QStringLiteral("нет места на диске")},
        {"old file grown", changeOld(recordbytes::of(oldCard(2)), -1), QStringLiteral("изменился после проверки")},
        {"last old card spoilt", changeOld(recordbytes::of(spoilt), (kOldCards - 1) * qint64(sizeof spoilt)),
         QStringLiteral("Карточка %1 файла").arg(kOldCards)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the old file or leaves a hook, so the fixture's files are rebuilt and
        // reopened first.
        SetUp();
        const auto plan = cardimport::prepare(oldPath(), UnitGlo::FAnketi);
        c.afterCheck();
        try {
            cardimport::pour(UnitGlo::FAnketi, plan);
            ADD_FAILURE() << "poured";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().contains(c.message)) << error.message().toStdString();
        }
        fileio::setFaultHook({});
        // Only the target is compared, since some cases change the old file on purpose.
        EXPECT_EQ(files()["Baza/Anketi.dat"], before["Baza/Anketi.dat"]);
        EXPECT_FALSE(QFile::exists(intent::path()));
    }

    // Should even the cut-back fail, the message says what the file now holds.
    SetUp();
    // The first write to the target goes through. Later writes to it, and every other operation on
    // it that the hook sees, including the resize that would cut it back, fail with EIO and write
    // nothing.
    fileio::setFaultHook([&target, writes = 0](fileio::Op op, const QString& path) mutable -> std::optional<fileio::Fault> {
        if (path != target || (op == fileio::Op::Write && ++writes < 2))
            return std::nullopt;
        return fileio::Fault{0, EIO};
    });
    try {
        cardimport::pour(UnitGlo::FAnketi, cardimport::prepare(oldPath(), UnitGlo::FAnketi));
        ADD_FAILURE() << "poured";
    } catch (const AppError& error) {
        // The message gives the number of cards the file held before the import, 10, so the user
        // knows which cards are the old ones.
        EXPECT_TRUE(error.message().contains(QStringLiteral("Долитые карточки не удалось убрать из картотеки "
                                                            "(прежних карточек: 10)")))
            << error.message().toStdString();
    }
    // The intent record stays, so that the next start takes the cards back; meanwhile a command
    // that would write a record is refused, saying why.
    fileio::setFaultHook({});
    EXPECT_TRUE(QFile::exists(intent::path()));
    const auto refusal = intent::unfinished();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QStringLiteral("Ей мешает: Долитые карточки не удалось убрать"))) << refusal->toStdString();
    // With the hook gone, the next start takes the poured cards back and reports it once.
    EXPECT_EQ(startrecovery::settle().size(), 1);
    EXPECT_EQ(files()["Baza/Anketi.dat"], before["Baza/Anketi.dat"]);
}

TEST_F(CardImportTest, AStartThatCannotTakeTheCardsBackKeepsTheRecordAndSaysSo)
{
    folder.write("Baza/Anketi.dat", {});
    intent::Record record;
    record.command = QStringLiteral("import");
    // A hand-made import record for one record's length appended to an empty Anketi.dat.
    record.appends.push_back({folder.path("Baza/Anketi.dat"), 0, qint64(sizeof(AnketaRec))});
    // The bytes are appended while the journal stands and the run stops at "recorded", so the
    // record remains on disk as after a crash.
    ASSERT_TRUE(stoppedAt("recorded", [&] {
        const intent::Journal journal(record);
        QFile file(folder.path("Baza/Anketi.dat"));
        file.open(QIODevice::Append);
        file.write(QByteArray(int(sizeof(AnketaRec)), 'x'));
        file.close();
        crashpoint::reach("recorded");
    }));

    // The device refuses the cut-back.
    fileio::setFaultHook([](fileio::Op op, const QString&) {
        // Every resize fails, so the start cannot cut the file back.
        return op == fileio::Op::Resize ? std::optional<fileio::Fault>(fileio::Fault{0, EIO}) : std::nullopt;
    });
    const QStringList messages = startrecovery::settle();
    fileio::setFaultHook({});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Долив карточек из старой картотеки был прерван, и долитую часть "
                                                      "надо убрать из картотеки. Файлы не удалось вернуть к прежней "
                                                      "длине: \"%1\": ")
                                           .arg(folder.path("Baza/Anketi.dat"))))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("попробует снова при следующем запуске")));
    // The message must not claim the file was left as it was before the import.
    EXPECT_FALSE(messages[0].contains(QStringLiteral("какой была до долива")));
    // The record stays: no other command may replace it, and the next start takes the cards back.
    EXPECT_TRUE(QFile::exists(intent::path()));
    const auto refusal = intent::unfinished();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(QStringLiteral("Не завершена команда \"Долив карточек из старой картотеки\"")));
    EXPECT_TRUE(refusal->contains(QStringLiteral("не удалось вернуть к прежней длине"))) << refusal->toStdString();
    // Opening a new journal while this record stands is refused.
    EXPECT_THROW(intent::Journal{record}, AppError);
    EXPECT_EQ(startrecovery::settle(), QStringList{QStringLiteral("Долив карточек из старой картотеки был прерван: "
                                                                  "картотека оставлена такой, какой была до долива. "
                                                                  "Повторите долив.")});
    // The second start, with resizes working, cuts the file back to its empty length and removes
    // the record.
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), QByteArray());
    EXPECT_FALSE(QFile::exists(intent::path()));
    EXPECT_FALSE(intent::unfinished().has_value());
}

}  // namespace

namespace {

// The cards are on disk while the record that would take them back still stands, and the record's
// removal is on disk before the import is done.
TEST_F(CardImportTest, AnImportSyncsTheCardFileAfterItsLastAppendAndBeforeItsRecordGoes)
{
    folder.write("Baza/Anketi.dat", recordbytes::of(presentCard(1)));
    UnitGlo::FAnketi.openOrCreate();
    writeOld({oldCard(1), oldCard(2)});
    const auto plan = cardimport::prepare(oldPath(), UnitGlo::FAnketi);
    const QString root = QFileInfo(QDir(folder.path(".")).absolutePath()).fileName();
    std::vector<DiskCalls::Call> seen;
    bool recordStoodAtTheSync = false;
    {
        // Each disk call is recorded and none is made to fail. At each sync of the card file, it
        // notes whether the intent record still exists.
        const DiskCalls calls([&](const DiskCalls::Call& call) {
            seen.push_back(call);
            if (call.what == DiskCalls::What::Sync && call.file == QLatin1String("Anketi.dat"))
                recordStoodAtTheSync = QFile::exists(intent::path());
            return false;
        });
        cardimport::pour(UnitGlo::FAnketi, plan);
    }
    const auto last = [&](DiskCalls::What what, const QString& file) {
        for (auto i = qsizetype(seen.size()) - 1; i >= 0; --i)
            if (seen[std::size_t(i)].what == what && seen[std::size_t(i)].file == file)
                return i;
        return qsizetype(-1);
    };
    const qsizetype written = last(DiskCalls::What::Write, QStringLiteral("Anketi.dat"));
    const qsizetype synced = last(DiskCalls::What::Sync, QStringLiteral("Anketi.dat"));
    // The last sync of the program folder is the one that makes the record's removal durable.
    const qsizetype removed = last(DiskCalls::What::SyncFolder, root);
    ASSERT_GE(written, 0);
    // The cards must be synced after their last write, and the folder synced after that, so a
    // power cut never leaves a removed record with unsynced cards.
    EXPECT_GT(synced, written);
    EXPECT_GT(removed, synced);
    EXPECT_TRUE(recordStoodAtTheSync);
    EXPECT_FALSE(QFile::exists(intent::path()));
    // One present card and two old ones make 3.
    EXPECT_EQ(recordbytes::count<AnketaRec>(folder.bytes("Baza/Anketi.dat")), 3);
}

// An import whose record cannot be removed for good (its removal fails, or the program folder's
// sync after it) is not done: a record a power cut brings back would take the cards back at the
// next start. It fails, saying so, and the card file is cut back to its cards before; a record
// that stays is settled by the next start with nothing to take back.
TEST_F(CardImportTest, AnImportWhoseRecordCannotBeRemovedFailsAndTakesItsCardsBack)
{
    using What = DiskCalls::What;
    const QString root = QFileInfo(QDir(folder.path(".")).absolutePath()).fileName();
    const QString recordName = QFileInfo(intent::path()).fileName();
    for (const What failing : {What::Remove, What::SyncFolder}) {
        SCOPED_TRACE(failing == What::Remove ? "the removal fails" : "the folder's sync fails");
        // The card file is rewritten in each round, so it is closed first and reopened after.
        UnitGlo::FAnketi.close();
        folder.write("Baza/Anketi.dat", recordbytes::of(presentCard(1)));
        UnitGlo::FAnketi.openOrCreate();
        writeOld({oldCard(1), oldCard(2)});
        const auto plan = cardimport::prepare(oldPath(), UnitGlo::FAnketi);
        {
            const DiskCalls calls([&](const DiskCalls::Call& call) {
                // Returning true fails the matching call: either the record's removal or the
                // program folder's sync.
                return call.what == failing && call.file == (failing == What::Remove ? recordName : root);
            });
            try {
                cardimport::pour(UnitGlo::FAnketi, plan);
                ADD_FAILURE() << "poured";
            } catch (const AppError& error) {
                EXPECT_TRUE(error.message().startsWith(QStringLiteral("Долив не завершён"))) << error.message().toStdString();
            }
        }
        EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), recordbytes::of(presentCard(1)));
        EXPECT_EQ(UnitGlo::FAnketi.count(), 1);
        // A failed removal leaves the record on disk. A failed folder sync happens after the file
        // is gone, so no record remains.
        EXPECT_EQ(QFile::exists(intent::path()), failing == What::Remove);
        UnitGlo::FAnketi.close();
        // With the cards already cut back, settle has nothing to take back and must leave the card
        // file unchanged.
        startrecovery::settle();
        EXPECT_FALSE(QFile::exists(intent::path()));
        EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), recordbytes::of(presentCard(1)));
    }
}

}  // namespace
