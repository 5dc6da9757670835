#include "core/maintenance/card_removal.h"

#include "core/maintenance/restore.h"
#include "core/maintenance/start_recovery.h"
#include "core/printsel/selection_filter.h"
#include "../disk_calls.h"

#include "core/records/ishod_rec.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_keys.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"
#include "core/incoming/incoming_list.h"

#include "../copy_in_parts.h"
#include "../crash_run.h"
#include "../bytes_read.h"
#include "../reads_stop.h"
#include "../temp_program_folder.h"
#include "register_cards.h"
#include "zip_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>


namespace {

const char* const kFiles[] = {"Baza/Anketi.dat", "Baza/ArhAnket.dat", "Temp/RabAnket.dat",
                              "Baza/KartIsh.dat", "Baza/ArhIsh.dat",  "Temp/RabIsh.dat"};

// The moves to the archive, and what the next start says of one it finds unfinished.
struct Move {
    const char* name;
    std::function<void()> command;
    const char* said;
};
std::vector<Move> moves()
{
    using Disposal = maintenance::Disposal;
    return {
        {"remove", [] { maintenance::removeCard(0, incoming(1).Klu4, Disposal::ToArchive); },
         "Перенос карточек в архив был прерван"},
        {"compress", [] { maintenance::compress(Disposal::ToArchive); }, "Перенос карточек в архив был прерван"},
        {"cut-off", [] { maintenance::cutOff(kCut, Disposal::ToArchive); },
         "Удаление старых карточек по 05.03.2023 было прервано: входящая и исходящая картотеки и их архивы "
         "оставлены такими, какими были до него."},
    };
}

// The calls whose failure ends a move once the archive holds its cards, before the card file is
// replaced: the rename of the card file, or the sealing of the record.
struct FailureBeforeTheReplacement {
    const char* what;
    std::function<bool(const DiskCalls::Call&, bool archiveSynced)> failing;

    // The calls failing over one move, each told whether the archive was synced before it.
    std::function<bool(const DiskCalls::Call&)> overOneMove() const
    {
        return [failing = failing, archiveSynced = false](const DiskCalls::Call& call) mutable {
            archiveSynced = archiveSynced || (call.what == DiskCalls::What::Sync && call.file == QLatin1String("ArhAnket.dat"));
            return failing(call, archiveSynced);
        };
    }
};
std::vector<FailureBeforeTheReplacement> failuresBeforeTheReplacement()
{
    using What = DiskCalls::What;
    return {
        {"the rename", [](const DiskCalls::Call& call, bool) { return call.what == What::Rename && call.file == QLatin1String("Anketi.dat"); }},
        {"the seal",
         [](const DiskCalls::Call& call, bool archiveSynced) {
             return archiveSynced && call.what == What::Write && call.file.startsWith(QLatin1String("Tamrex.jrn"));
         }},
    };
}

class CardRemovalTest : public ::testing::Test {
protected:
    CardRemovalTest()
    {
        folder.write("Baza/ArhAnket.dat", recordbytes::of(incoming(90)));
        folder.write("Temp/RabAnket.dat", recordbytes::of(incoming(77)));
        folder.write("Temp/RabIsh.dat", recordbytes::of(outgoing(77, 0)));
    }
    ~CardRemovalTest() override
    {
        atomicfile::setFaultHook({});
        fileio::setReadFaultHook({});
        closeFiles();
    }
    // The files of both registers closed, as at the end of a run.
    static void closeFiles()
    {
        for (RecordFile* f : {static_cast<RecordFile*>(&UnitGlo::FAnketi), static_cast<RecordFile*>(&UnitGlo::FArhAnket),
                              static_cast<RecordFile*>(&UnitGlo::FRabAnket), static_cast<RecordFile*>(&UnitGlo::FKartIsh),
                              static_cast<RecordFile*>(&UnitGlo::FArhIsh), static_cast<RecordFile*>(&UnitGlo::FRabIsh)})
            f->close();
    }
    // The next start finishes the cut-off its record stands for: both registers cut by kCut, their
    // old cards in the archives, the record gone.
    void expectTheNextStartToFinishTheCutOff()
    {
        closeFiles();
        const QStringList said = startrecovery::settle();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QStringLiteral("обе картотеки обрезаны по 05.03.2023"))) << said[0].toStdString();
        EXPECT_EQ(bytes("Baza/Anketi.dat"), recordbytes::of(incoming(2, kCut + 5)));
        EXPECT_EQ(bytes("Baza/KartIsh.dat"), recordbytes::of(outgoing(2, kCut + 5)));
        EXPECT_EQ(bytes("Baza/ArhAnket.dat"), recordbytes::of(incoming(1, kCut)));
        EXPECT_EQ(bytes("Baza/ArhIsh.dat"), recordbytes::of(outgoing(1, kCut)));
        EXPECT_FALSE(QFileInfo::exists(intent::path()));
    }
    // The files of the incoming register open, as the main window holds them.
    void openIncoming(const std::vector<AnketaRec>& cards)
    {
        folder.write("Baza/Anketi.dat", bytesOf(cards));
        UnitGlo::FAnketi.openOrCreate();
        UnitGlo::FArhAnket.openOrCreate();
        UnitGlo::FRabAnket.openOrCreate();
    }
    // What a move takes: two incoming cards, the first old and marked for removal, and an old
    // outgoing card. The files as they were before it.
    std::map<QString, QByteArray> openCardsToMove()
    {
        openIncoming({incoming(1, kCut, "уд"), incoming(2, kCut + 5)});
        folder.write("Baza/KartIsh.dat", recordbytes::of(outgoing(1, kCut)));
        return snapshot();
    }
    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> files;
        for (const char* f : kFiles)
            files[QString::fromLatin1(f)] = folder.bytes(QString::fromLatin1(f));
        return files;
    }
    QByteArray bytes(const char* file) const { return folder.bytes(QString::fromLatin1(file)); }

    TempProgramFolder folder;
};

TEST_F(CardRemovalTest, OnlyTheFirstTwoAnswersAct)
{
    EXPECT_EQ(maintenance::disposalOf(1), maintenance::Disposal::Drop);
    EXPECT_EQ(maintenance::disposalOf(2), maintenance::Disposal::ToArchive);
    EXPECT_FALSE(maintenance::disposalOf(0));
    EXPECT_FALSE(maintenance::disposalOf(3));
}

TEST_F(CardRemovalTest, RemovingACardDropsItOrAppendsItToTheArchiveByteForByte)
{
    const std::vector<AnketaRec> cards{incoming(1), incoming(2), incoming(3)};
    openIncoming(cards);
    // A card that is no longer at its place is not removed.
    EXPECT_THROW(maintenance::removeCard(1, cards[0].Klu4, maintenance::Disposal::Drop), AppError);
    EXPECT_THROW(maintenance::removeCard(3, cards[0].Klu4, maintenance::Disposal::Drop), AppError);
    EXPECT_EQ(bytes("Baza/Anketi.dat"), bytesOf(cards));

    maintenance::removeCard(1, cards[1].Klu4, maintenance::Disposal::Drop);
    EXPECT_EQ(bytes("Baza/Anketi.dat"), bytesOf<AnketaRec>({cards[0], cards[2]}));
    EXPECT_EQ(bytes("Baza/ArhAnket.dat"), recordbytes::of(incoming(90)));
    EXPECT_TRUE(bytes("Temp/RabAnket.dat").isEmpty());

    maintenance::removeCard(0, cards[0].Klu4, maintenance::Disposal::ToArchive);
    EXPECT_EQ(bytes("Baza/Anketi.dat"), recordbytes::of(cards[2]));
    EXPECT_EQ(bytes("Baza/ArhAnket.dat"), bytesOf<AnketaRec>({incoming(90), cards[0]}));

    maintenance::removeCard(0, cards[2].Klu4, maintenance::Disposal::ToArchive);
    EXPECT_TRUE(bytes("Baza/Anketi.dat").isEmpty());
    EXPECT_EQ(UnitGlo::FAnketi.count(), 0);
}

TEST_F(CardRemovalTest, AListRowLeadsToItsCardOnlyWhileItStillShowsIt)
{
    const QByteArray cards = bytesOf<AnketaRec>({incoming(1), incoming(2)});
    const QStringList second = incominglist::spisokRow(incoming(2), 2);
    const auto listed = maintenance::cardOfListRow(cards, second);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->index, 1);
    EXPECT_EQ(listed->card.GurN, 2);

    QStringList stale = second;
    stale[2] = QStringLiteral("1");  // the row of another card under this number
    EXPECT_FALSE(maintenance::cardOfListRow(cards, stale));
    EXPECT_FALSE(maintenance::cardOfListRow(cards, incominglist::spisokRow(incoming(3), 3)));  // past the file
    QStringList noNumber = second;
    noNumber[1] = QStringLiteral("x");
    EXPECT_THROW(maintenance::cardOfListRow(cards, noNumber), ConvertError);
}

TEST_F(CardRemovalTest, CompressRemovesExactlyTheLowerCaseMark)
{
    const std::vector<AnketaRec> cards{incoming(1, kCut, "уд"), incoming(2, kCut, "УД"), incoming(3, kCut, "у"),
                                       incoming(4, kCut, "Уд"),  incoming(5, kCut, "ду"),  incoming(6, kCut, ""),
                                       incoming(7, kCut, "уд")};
    openIncoming(cards);
    UnitGlo::FArhAnket.close();
    QFile::remove(folder.path("Baza/ArhAnket.dat"));  // a missing archive is created

    EXPECT_EQ(maintenance::compress(maintenance::Disposal::ToArchive), 2);
    EXPECT_EQ(bytes("Baza/Anketi.dat"), bytesOf<AnketaRec>({cards[1], cards[2], cards[3], cards[4], cards[5]}));
    EXPECT_EQ(bytes("Baza/ArhAnket.dat"), bytesOf<AnketaRec>({cards[0], cards[6]}));
    EXPECT_TRUE(bytes("Temp/RabAnket.dat").isEmpty());
}

// Registers larger than the block a rewrite reads at a time (a few thousand cards): the cards
// around each block edge and at the end of the file are removed one by one, compressed and cut
// off, and main file and archive are compared byte for byte with the cards each should hold. The
// file system copies in parts of an odd size, so every copy of a run is taken up where it stopped.
class CardRemovalAcrossBlocks : public CardRemovalTest {
protected:
    ~CardRemovalAcrossBlocks() override { EXPECT_GT(copiedInParts.calls(), 0); }
    CopyInParts copiedInParts{(1 << 20) + 7};

    template <class R>
    static int perBlock() { return int(rebuild::kBlockBytes / qint64(sizeof(R))); }
    // Two whole blocks and half a third.
    template <class R>
    static int cardCount() { return 2 * perBlock<R>() + perBlock<R>() / 2; }
    // The cards at `taken` leave `cards` for `archive`, in their order.
    template <class R>
    static void take(std::vector<R>& cards, std::vector<R>& archive, const std::set<int>& taken)
    {
        std::vector<R> kept;
        for (int i = 0; i < int(cards.size()); ++i)
            (taken.count(i) ? archive : kept).push_back(cards[std::size_t(i)]);
        cards = std::move(kept);
    }
    // Compared in full, not printed: the files are megabytes long.
    void expectFiles(const char* main, const QByteArray& expectedMain, const char* archive,
                     const QByteArray& expectedArchive)
    {
        const QByteArray m = bytes(main);
        const QByteArray a = bytes(archive);
        EXPECT_EQ(m.size(), expectedMain.size()) << main;
        EXPECT_TRUE(m == expectedMain) << main << " differs";
        EXPECT_EQ(a.size(), expectedArchive.size()) << archive;
        EXPECT_TRUE(a == expectedArchive) << archive << " differs";
    }
};

TEST_F(CardRemovalAcrossBlocks, RemovingOneCardAtABlockEdgeOrAtTheEndTakesExactlyThatCard)
{
    std::vector<AnketaRec> cards;
    for (int i = 0; i < cardCount<AnketaRec>(); ++i)
        cards.push_back(incoming(i));
    openIncoming(cards);
    std::vector<AnketaRec> archive{incoming(90)};
    const int b = perBlock<AnketaRec>();
    // Each index is taken in the file as it stands after the removals before it; -1: the last card.
    for (int index : {b - 1, b, 2 * b - 1, -1}) {
        if (index < 0)
            index = int(cards.size()) - 1;
        SCOPED_TRACE(index);
        const std::int32_t key = cards[std::size_t(index)].Klu4;
        maintenance::removeCard(index, key, maintenance::Disposal::ToArchive);
        take(cards, archive, {index});
        expectFiles("Baza/Anketi.dat", bytesOf(cards), "Baza/ArhAnket.dat", bytesOf(archive));
        ASSERT_EQ(UnitGlo::FAnketi.count(), int(cards.size()));
    }
}

// Each command takes the last card of one block and keeps that of another, takes the first card
// of a block, and the last card of the file.
TEST_F(CardRemovalAcrossBlocks, CompressAndCutOffTakeTheCardsAtBlockEdgesAndAtTheEnd)
{
    const int b = perBlock<AnketaRec>();
    std::vector<AnketaRec> in;
    const std::set<int> marked{b - 1, 2 * b, cardCount<AnketaRec>() - 1};
    for (int i = 0; i < cardCount<AnketaRec>(); ++i)
        in.push_back(incoming(i, kCut + 10, marked.count(i) ? "уд" : ""));
    openIncoming(in);
    std::vector<AnketaRec> inArchive{incoming(90)};
    EXPECT_EQ(maintenance::compress(maintenance::Disposal::ToArchive), int(marked.size()));
    take(in, inArchive, marked);
    expectFiles("Baza/Anketi.dat", bytesOf(in), "Baza/ArhAnket.dat", bytesOf(inArchive));

    // The cut-off, in the file as the compression left it.
    const std::set<int> oldIn{b, 2 * b - 1, int(in.size()) - 1};
    for (const int i : oldIn)
        in[std::size_t(i)].NashaWxodDat = kCut - 1;
    const int ob = perBlock<IshodRec>();
    const std::set<int> oldOut{ob - 1, ob, cardCount<IshodRec>() - 1};
    std::vector<IshodRec> out;
    for (int i = 0; i < cardCount<IshodRec>(); ++i)
        out.push_back(outgoing(i, oldOut.count(i) ? kCut : kCut + 1));
    UnitGlo::FAnketi.close();
    openIncoming(in);
    folder.write("Baza/KartIsh.dat", bytesOf(out));

    const auto result = maintenance::cutOff(kCut, maintenance::Disposal::ToArchive);
    EXPECT_EQ(result.incomingRemoved, int(oldIn.size()));
    EXPECT_EQ(result.outgoingRemoved, int(oldOut.size()));
    take(in, inArchive, oldIn);
    std::vector<IshodRec> outArchive;
    take(out, outArchive, oldOut);
    expectFiles("Baza/Anketi.dat", bytesOf(in), "Baza/ArhAnket.dat", bytesOf(inArchive));
    expectFiles("Baza/KartIsh.dat", bytesOf(out), "Baza/ArhIsh.dat", bytesOf(outArchive));
}

// A read of the rewritten file that stops four cards before its end, at a bad sector or where the
// file was shortened underneath, in a file of one read block (read where it is asked for) and of
// several (read by the reader's thread): every rewrite fails with the read error and leaves every
// file as it was (the shortened one as the shortening left it), no temporary file and no record.
TEST_F(CardRemovalAcrossBlocks, ARewriteWhoseReadStopsShortFailsAndLeavesEveryFile)
{
    using Disposal = maintenance::Disposal;
    const struct {
        const char* what;
        const char* file;  // the file rewritten
        std::function<void()> rewrite;
    } rewrites[] = {
        {"delete", "Baza/Anketi.dat", [] { maintenance::removeCard(1, incoming(1).Klu4, Disposal::Drop); }},
        {"move", "Baza/Anketi.dat", [] { maintenance::removeCard(1, incoming(1).Klu4, Disposal::ToArchive); }},
        {"compression", "Baza/Anketi.dat", [] { maintenance::compress(Disposal::ToArchive); }},
        {"cut-off", "Baza/Anketi.dat", [] { maintenance::cutOff(kCut, Disposal::ToArchive); }},
        {"removal from the working file", "Temp/RabAnket.dat",
         [] { rebuild::rewrite(UnitGlo::FRabAnket, [](int i, const char*) { return i != 1; }); }},
        {"marks", "Baza/Anketi.dat", [] { selectionfilter::markForRemoval(UnitGlo::FAnketi, {2}, UnitGlo::FRabAnket); }},
    };
    constexpr qint64 kSize = sizeof(AnketaRec);
    for (const int n : {40, cardCount<AnketaRec>()}) {
        std::vector<AnketaRec> cards;
        for (int i = 0; i < n; ++i)
            cards.push_back(i == 1 ? incoming(i, kCut - 1, "уд") : incoming(i));
        const qint64 stop = (n - 4) * kSize;
        for (const auto& r : rewrites)
            for (const bool badSector : {true, false}) {
                SCOPED_TRACE(testing::Message() << r.what << ", " << n << " cards, "
                                                << (badSector ? "bad sector" : "shortened underneath"));
                folder.write("Temp/RabAnket.dat", bytesOf(cards));
                folder.write("Baza/KartIsh.dat", recordbytes::of(outgoing(1, kCut)));
                openIncoming(cards);
                auto expected = snapshot();
                if (!badSector)
                    expected[QString::fromLatin1(r.file)].truncate(stop);
                const QString path = QFileInfo(folder.path(QString::fromLatin1(r.file))).canonicalFilePath();
                stopReadsAt(path, stop, badSector);
                try {
                    r.rewrite();
                    ADD_FAILURE() << "no error";
                } catch (const IoError& e) {
                    EXPECT_EQ(QFileInfo(e.file()).canonicalFilePath(), path);
                    EXPECT_TRUE(e.message().contains(fileio::reason(badSector ? EIO : ENODATA))) << e.message().toStdString();
                }
                fileio::setReadFaultHook({});
                closeFiles();
                EXPECT_TRUE(snapshot() == expected);
                EXPECT_EQ(leftovers(folder), QStringList());
            }
    }
}

// A rewrite reads the card file once in blocks and once more by the system's copy of the kept
// runs, and shows every record it writes to the card key set of the window, so that the key set
// asked next takes its keys from the rewrite instead of reading the new file a third time.
TEST_F(CardRemovalAcrossBlocks, ARewriteReadsTheCardFileTwiceAndTheKeySetNotAgain)
{
    if (bytesRead() < 0)
        GTEST_SKIP() << "the system does not count this process's reads";
    using Disposal = maintenance::Disposal;
    const int n = cardCount<AnketaRec>();
    const AnketaRec inserted = incoming(n + 5);
    const struct {
        const char* what;
        std::function<void()> rewrite;
        std::int32_t gone;  // a key the card file no longer holds afterwards (0: none)
    } rewrites[] = {
        {"delete", [] { maintenance::removeCard(1, incoming(1).Klu4, Disposal::Drop); }, incoming(1).Klu4},
        {"move", [] { maintenance::removeCard(1, incoming(1).Klu4, Disposal::ToArchive); }, incoming(1).Klu4},
        {"compression", [] { maintenance::compress(Disposal::ToArchive); }, incoming(1).Klu4},
        {"cut-off", [] { maintenance::cutOff(kCut, Disposal::ToArchive); }, incoming(1).Klu4},
        {"marks", [n] { selectionfilter::markForRemoval(UnitGlo::FAnketi, {2, n / 2}, UnitGlo::FRabAnket); }, 0},
        {"insertion", [&] { (void)rebuild::insert(UnitGlo::FAnketi, n / 2, &inserted, UnitGlo::FRabAnket); }, 0},
    };
    std::vector<AnketaRec> cards;
    for (int i = 0; i < n; ++i)
        cards.push_back(i == 1 ? incoming(i, kCut - 1, "уд") : incoming(i));
    const double size = double(bytesOf(cards).size());
    for (const auto& r : rewrites) {
        SCOPED_TRACE(r.what);
        openIncoming(cards);
        RecordKeys keys(UnitGlo::FAnketi, int(offsetof(AnketaRec, Klu4)));
        keys.prepare();
        const double before = bytesRead();
        r.rewrite();
        EXPECT_TRUE(keys.contains(incoming(n - 1).Klu4));
        const double read = bytesRead() - before;
        EXPECT_LT(read, 2.2 * size) << read / size << " times the card file";
        if (r.gone) {
            EXPECT_FALSE(keys.contains(r.gone));
        }
        closeFiles();
    }
}

TEST_F(CardRemovalTest, CutOffTakesTheCutOffDayAndEmptyDatesFromBothRegisters)
{
    const std::vector<AnketaRec> in{incoming(1, kCut + 1), incoming(2, kCut + 0.99), incoming(3, NulDate),
                                    incoming(4, kCut + 365), incoming(5, kCut - 1)};
    openIncoming(in);
    const std::vector<IshodRec> out{outgoing(1, kCut), outgoing(2, kCut + 1.5), outgoing(3, NulDate)};
    folder.write("Baza/KartIsh.dat", bytesOf(out));

    const auto result = maintenance::cutOff(kCut + 0.75, maintenance::Disposal::ToArchive);
    EXPECT_EQ(result.incomingRemoved, 3);
    EXPECT_EQ(result.outgoingRemoved, 2);
    EXPECT_EQ(bytes("Baza/Anketi.dat"), bytesOf<AnketaRec>({in[0], in[3]}));
    EXPECT_EQ(bytes("Baza/ArhAnket.dat"), bytesOf<AnketaRec>({incoming(90), in[1], in[2], in[4]}));
    EXPECT_EQ(bytes("Baza/KartIsh.dat"), recordbytes::of(out[1]));
    EXPECT_EQ(bytes("Baza/ArhIsh.dat"), bytesOf<IshodRec>({out[0], out[2]}));  // created
    EXPECT_TRUE(bytes("Temp/RabAnket.dat").isEmpty());
    EXPECT_TRUE(bytes("Temp/RabIsh.dat").isEmpty());
    // The outgoing files it opened itself are closed again.
    EXPECT_FALSE(UnitGlo::FKartIsh.isOpen());
}

TEST_F(CardRemovalTest, CutOffWithoutAnOutgoingFileLeavesTheOutgoingRegisterAlone)
{
    openIncoming({incoming(1, kCut)});
    maintenance::cutOff(kCut, maintenance::Disposal::Drop);
    EXPECT_TRUE(bytes("Baza/Anketi.dat").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/KartIsh.dat")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/ArhIsh.dat")));
}

// A failure at either step of the atomic replacement leaves every file as it was: the archive
// gets back the cards appended just before the failed commit.
TEST_F(CardRemovalTest, AFailedRebuildLeavesEveryFileByteIdentical)
{
    using Step = atomicfile::Step;
    using Disposal = maintenance::Disposal;
    const std::vector<std::pair<const char*, std::function<void()>>> commands{
        {"remove", [] { maintenance::removeCard(0, incoming(1).Klu4, Disposal::ToArchive); }},
        {"compress", [] { maintenance::compress(Disposal::ToArchive); }},
        {"cut-off", [] { maintenance::cutOff(kCut, Disposal::ToArchive); }},
        {"empty", [] { maintenance::emptyFile(UnitGlo::FAnketi); }},
    };
    for (const auto& [name, command] : commands)
        for (const Step failing : {Step::Write, Step::Commit}) {
            const auto before = openCardsToMove();
            atomicfile::setFaultHook([failing](Step step, const QString&) { return step == failing; });
            EXPECT_THROW(command(), IoError) << name;
            atomicfile::setFaultHook({});
            EXPECT_EQ(snapshot(), before) << name << (failing == Step::Write ? " write" : " commit");
        }
}

// A move that fails before the card file is replaced (its rename, or the sealing of its record),
// and then cannot cut the archive back: the cards are in both files, so the record stays with what
// stops it, the error says so, and the next start takes them out of the archive.
TEST_F(CardRemovalTest, AMoveWhoseArchiveCannotBeCutBackKeepsItsRecordForTheNextStart)
{
    using What = DiskCalls::What;
    for (const auto& c : moves())
        for (const auto& first : failuresBeforeTheReplacement()) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << first.what);
            const auto before = openCardsToMove();
            {
                const DiskCalls calls([failing = first.overOneMove()](const DiskCalls::Call& call) {
                    return failing(call) || (call.what == What::Resize && call.file == QLatin1String("ArhAnket.dat"));
                });
                try {
                    c.command();
                    ADD_FAILURE() << "no error";
                } catch (const AppError& error) {
                    EXPECT_TRUE(error.message().contains(QStringLiteral("до следующего запуска программы они лежат и в "
                                                                        "картотеке, и в архиве")))
                        << error.message().toStdString();
                }
            }
            EXPECT_EQ(bytes("Baza/Anketi.dat"), before.at(QStringLiteral("Baza/Anketi.dat")));
            EXPECT_EQ(bytes("Baza/ArhAnket.dat"), before.at(QStringLiteral("Baza/ArhAnket.dat")) + recordbytes::of(incoming(1, kCut, "уд")));
            ASSERT_TRUE(QFileInfo::exists(intent::path()));
            const auto refusal = intent::unfinished();
            ASSERT_TRUE(refusal.has_value());
            EXPECT_TRUE(refusal->contains(QStringLiteral("Ей мешает: карточки не удалось убрать из архива")))
                << refusal->toStdString();

            closeFiles();
            const QStringList said = startrecovery::settle();
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(said[0].contains(QString::fromUtf8(c.said))) << said[0].toStdString();
            EXPECT_EQ(snapshot(), before);
            EXPECT_FALSE(QFileInfo::exists(intent::path()));
        }
}

// The same failures, and the archive cut back: the cut is synced before the record goes, or a
// power cut would bring the moved cards back into the archive with no record to take them out.
TEST_F(CardRemovalTest, AMoveThatCutsItsArchiveBackSyncsTheCutBeforeItsRecordGoes)
{
    using What = DiskCalls::What;
    for (const auto& c : moves())
        for (const auto& first : failuresBeforeTheReplacement()) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << first.what);
            const auto before = openCardsToMove();
            std::vector<DiskCalls::Call> seen;
            {
                const DiskCalls calls(first.overOneMove());
                EXPECT_THROW(c.command(), AppError);
                seen = calls.all();
            }
            EXPECT_EQ(snapshot(), before);
            EXPECT_FALSE(QFileInfo::exists(intent::path()));
            // The first such call from `from` on; seen.size() when none.
            const auto at = [&](What what, const char* file, std::size_t from) {
                for (std::size_t i = from; i < seen.size(); ++i)
                    if (seen[i].what == what && seen[i].file == QLatin1String(file))
                        return i;
                return seen.size();
            };
            const std::size_t cut = at(What::Resize, "ArhAnket.dat", 0);
            const std::size_t synced = at(What::Sync, "ArhAnket.dat", cut);
            const std::size_t removed = at(What::Remove, "Tamrex.jrn", 0);
            ASSERT_LT(cut, seen.size()) << "no cut-back";
            EXPECT_LT(synced, seen.size()) << "the cut-back is not synced";
            EXPECT_LT(removed, seen.size()) << "the record is not removed";
            EXPECT_GT(removed, synced) << "the record goes before the cut-back is synced";
        }
}

// The incoming pass fails at the rename of the card file: nothing is cut, the error says no more
// than that, and the record goes. The same when no incoming card is old enough, so that the new
// content is the old one byte for byte.
TEST_F(CardRemovalTest, ACutOffWhoseIncomingRenameFailsCutsNothingAndLeavesNoRecord)
{
    for (const bool oldCards : {true, false}) {
        SCOPED_TRACE(oldCards ? "an old card" : "no old card");
        openIncoming({incoming(1, oldCards ? kCut : kCut + 1), incoming(2, kCut + 5)});
        folder.write("Baza/KartIsh.dat", bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)}));
        const auto before = snapshot();
        atomicfile::setFaultHook([](atomicfile::Step step, const QString& path) {
            return step == atomicfile::Step::Commit && path.endsWith(QStringLiteral("Anketi.dat"));
        });
        try {
            maintenance::cutOff(kCut, maintenance::Disposal::ToArchive);
            ADD_FAILURE() << "no error";
        } catch (const maintenance::CutOffIncomplete& error) {
            ADD_FAILURE() << error.message().toStdString();
        } catch (const IoError& error) {
            EXPECT_FALSE(error.message().contains(QStringLiteral("уже убраны"))) << error.message().toStdString();
        }
        atomicfile::setFaultHook({});
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(QFileInfo::exists(intent::path()));
        EXPECT_FALSE(intent::unfinished().has_value());
        closeFiles();
    }
}

TEST_F(CardRemovalTest, ACutOffThatFailsOnTheOutgoingRegisterSaysTheIncomingOneIsCut)
{
    openIncoming({incoming(1, kCut), incoming(2, kCut + 5)});
    const QByteArray out = bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)});
    folder.write("Baza/KartIsh.dat", out);
    atomicfile::setFaultHook([](atomicfile::Step step, const QString& path) {
        return step == atomicfile::Step::Commit && path.endsWith(QStringLiteral("KartIsh.dat"));
    });
    try {
        maintenance::cutOff(kCut, maintenance::Disposal::ToArchive);
        ADD_FAILURE() << "no error";
    } catch (const maintenance::CutOffIncomplete& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Входящие"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("05.03.2023")));
    }
    EXPECT_EQ(bytes("Baza/Anketi.dat"), recordbytes::of(incoming(2, kCut + 5)));
    EXPECT_EQ(bytes("Baza/KartIsh.dat"), out);
    EXPECT_TRUE(bytes("Baza/ArhIsh.dat").isEmpty());

    // The program ends; its next start cuts the outgoing register too.
    atomicfile::setFaultHook({});
    UnitGlo::FKartIsh.close();
    UnitGlo::FArhIsh.close();
    UnitGlo::FRabIsh.close();
    EXPECT_EQ(startrecovery::settle().size(), 1);
    EXPECT_EQ(bytes("Baza/KartIsh.dat"), recordbytes::of(outgoing(2, kCut + 5)));
    EXPECT_EQ(bytes("Baza/ArhIsh.dat"), recordbytes::of(outgoing(1, kCut)));
}

// A cut-off killed at any moment, whichever answer was chosen: the next start leaves both registers
// as they were, or both cut, and says which.
TEST_F(CardRemovalTest, ACutOffKilledAnywhereLeavesBothRegistersCutOrBothAsBefore)
{
    using Disposal = maintenance::Disposal;
    const QByteArray in = bytesOf<AnketaRec>({incoming(1, kCut), incoming(2, kCut + 5)});
    const QByteArray out = bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)});
    const QByteArray inArchive = recordbytes::of(incoming(90));
    const QByteArray outArchive = recordbytes::of(outgoing(90, 0));
    const QString cut = QStringLiteral("Удаление старых карточек по 05.03.2023 было прервано");
    const QString asBefore = cut + QStringLiteral(": входящая и исходящая картотеки и их архивы оставлены такими, какими "
                                                  "были до него.");
    const QString finished = cut + QStringLiteral(" после входящей картотеки: исходящие карточки убраны при этом "
                                                  "запуске, и теперь обе картотеки обрезаны по 05.03.2023.");
    const QString complete = cut + QStringLiteral(", когда обе картотеки уже были записаны: удаление завершено, обе "
                                                  "картотеки обрезаны по 05.03.2023.");
    const struct {
        const char* moment;
        int time;  // 1: the incoming pass, 2: the outgoing one
        const QString& said;
    } cases[] = {
        {rebuild::MovedToArchive, 1, asBefore},
        {rebuild::Replaced, 1, finished},
        {maintenance::IncomingCut, 1, finished},
        {rebuild::MovedToArchive, 2, finished},
        {rebuild::Replaced, 2, complete},
    };
    for (const Disposal disposal : {Disposal::Drop, Disposal::ToArchive})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.moment << " #" << c.time << (disposal == Disposal::Drop ? " drop" : " archive"));
            folder.write("Baza/Anketi.dat", in);
            folder.write("Baza/ArhAnket.dat", inArchive);
            folder.write("Baza/KartIsh.dat", out);
            folder.write("Baza/ArhIsh.dat", outArchive);
            ASSERT_TRUE(stoppedAt(c.moment, [disposal] { maintenance::cutOff(kCut, disposal); }, c.time));

            const QStringList said = startrecovery::settle();
            const bool archived = disposal == Disposal::ToArchive && &c.said != &asBefore;
            EXPECT_EQ(said, QStringList{c.said + (archived ? QStringLiteral(" Убранные карточки лежат в архивах.") : QString())});
            const bool both = &c.said != &asBefore;
            EXPECT_EQ(bytes("Baza/Anketi.dat"), both ? recordbytes::of(incoming(2, kCut + 5)) : in);
            EXPECT_EQ(bytes("Baza/KartIsh.dat"), both ? recordbytes::of(outgoing(2, kCut + 5)) : out);
            EXPECT_EQ(bytes("Baza/ArhAnket.dat"), inArchive + (archived ? recordbytes::of(incoming(1, kCut)) : QByteArray()));
            EXPECT_EQ(bytes("Baza/ArhIsh.dat"), outArchive + (archived ? recordbytes::of(outgoing(1, kCut)) : QByteArray()));
            EXPECT_FALSE(QFileInfo::exists(intent::path()));
            startrecovery::sweep(startrecovery::ownFolders());
            EXPECT_EQ(leftovers(folder), QStringList());
        }
}

// A start that cannot cut the outgoing register keeps the record it promises to finish from:
// commands that would write a record are refused meanwhile, naming what stops it, and the next
// start, the cause removed, finishes the cut-off.
TEST_F(CardRemovalTest, ACutOffTheStartCannotFinishIsFinishedByALaterStart)
{
    const QByteArray in = bytesOf<AnketaRec>({incoming(1, kCut), incoming(2, kCut + 5)});
    const QByteArray out = bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)});
    folder.write("Baza/Anketi.dat", in);
    folder.write("Baza/KartIsh.dat", out);
    ASSERT_TRUE(stoppedAt(maintenance::IncomingCut, [] { maintenance::cutOff(kCut, maintenance::Disposal::ToArchive); }));
    QFile::remove(folder.path("Temp/RabIsh.dat"));
    ASSERT_TRUE(QDir(folder.path("Temp")).mkdir(QStringLiteral("RabIsh.dat")));

    for (int start = 0; start < 2; ++start) {
        const QStringList said = startrecovery::settle();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QStringLiteral("входящие карточки по 05.03.2023 уже убраны, а исходящие убрать не удалось")))
            << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QStringLiteral("попробует снова при следующем запуске")));
        EXPECT_TRUE(QFileInfo::exists(intent::path()));
        EXPECT_EQ(bytes("Baza/KartIsh.dat"), out);
    }
    const QByteArray record = bytes("Tamrex.jrn");
    const auto refusal = intent::unfinished();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->startsWith(QStringLiteral("Не завершена команда \"Удаление старых карточек\". Ей мешает: ")))
        << refusal->toStdString();
    EXPECT_TRUE(refusal->contains(QStringLiteral("RabIsh.dat")));
    // A move to the archive in the same run leaves the record and every file as they are.
    UnitGlo::FAnketi.openOrCreate();
    UnitGlo::FArhAnket.openOrCreate();
    UnitGlo::FRabAnket.openOrCreate();
    const auto before = snapshot();
    try {
        maintenance::removeCard(0, incoming(2).Klu4, maintenance::Disposal::ToArchive);
        ADD_FAILURE() << "moved";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), *refusal);
    }
    EXPECT_THROW(maintenance::cutOff(kCut, maintenance::Disposal::Drop), AppError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(bytes("Tamrex.jrn"), record);
    UnitGlo::FAnketi.close();
    UnitGlo::FArhAnket.close();
    UnitGlo::FRabAnket.close();

    QDir(folder.path("Temp")).rmdir(QStringLiteral("RabIsh.dat"));
    EXPECT_EQ(startrecovery::settle(),
              QStringList{QStringLiteral("Удаление старых карточек по 05.03.2023 было прервано после входящей картотеки: "
                                         "исходящие карточки убраны при этом запуске, и теперь обе картотеки обрезаны "
                                         "по 05.03.2023. Убранные карточки лежат в архивах.")});
    EXPECT_EQ(bytes("Baza/KartIsh.dat"), recordbytes::of(outgoing(2, kCut + 5)));
    EXPECT_EQ(bytes("Baza/ArhIsh.dat"), recordbytes::of(outgoing(1, kCut)));
    EXPECT_FALSE(QFileInfo::exists(intent::path()));
    EXPECT_FALSE(intent::unfinished().has_value());
}

// A bad block under the outgoing card file fails the outgoing pass at every start: the restore
// from a backup is the way out. Refused unless asked for, it sets the record aside first, so the
// start neither obeys it nor loses what the cut-off left, and then puts the archive's files in place.
TEST_F(CardRemovalTest, ARestoreIsTheWayOutOfACutOffNoStartCanFinish)
{
    folder.write("Baza/Anketi.dat", bytesOf<AnketaRec>({incoming(1, kCut), incoming(2, kCut + 5)}));
    folder.write("Baza/KartIsh.dat", bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)}));
    ASSERT_TRUE(stoppedAt(maintenance::IncomingCut, [] { maintenance::cutOff(kCut, maintenance::Disposal::ToArchive); }));
    // What a command cut off may leave in the data folder; no sweep takes it while the record stands.
    const QString left = QStringLiteral("Baza/KartIsh.dat.~tmp-0000000abcde~");
    folder.write(left, "half of a new outgoing card file");
    const QString bad = QFileInfo(folder.path("Baza/KartIsh.dat")).canonicalFilePath();
    fileio::setReadFaultHook([bad](const QString& path, qint64, qint64) -> std::optional<fileio::Fault> {
        if (path == bad)
            return fileio::Fault{0, EIO};
        return std::nullopt;
    });
    for (int start = 0; start < 2; ++start) {
        const QStringList said = startrecovery::settle();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QStringLiteral("попробует снова при следующем запуске"))) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(intent::wayOut()));
        EXPECT_FALSE(said[0].contains(QStringLiteral("восстановление из архива не выполня")));
        ASSERT_TRUE(QFileInfo::exists(intent::path()));
    }
    const auto refusal = intent::unfinished();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(refusal->contains(intent::wayOut())) << refusal->toStdString();
    EXPECT_FALSE(refusal->contains(QStringLiteral("восстановление из архива не выполня")));

    const QByteArray archivedIn(1176 * 3, '\0');
    const QByteArray archivedOut(1136 * 2, '\0');
    writeZip(folder.path("b0000001.zip"), {{"Anketi.dat", archivedIn}, {"KartIsh.dat", archivedOut}});
    const QByteArray record = bytes("Tamrex.jrn");
    fileio::setReadFaultHook({});  // the restore writes the file anew, over the bad sectors
    EXPECT_THROW(backup::restore(folder.path("b0000001.zip"), folder.path("Baza")), AppError);
    EXPECT_EQ(bytes("Tamrex.jrn"), record);

    backup::restore(folder.path("b0000001.zip"), folder.path("Baza"), {}, backup::Unfinished::SetAside);
    EXPECT_EQ(bytes("Baza/Anketi.dat"), archivedIn);
    EXPECT_EQ(bytes("Baza/KartIsh.dat"), archivedOut);
    EXPECT_FALSE(QFileInfo::exists(intent::path()));
    ASSERT_EQ(intent::setAsideRecords().size(), 1);
    QFile asideFile(intent::setAsideRecords()[0]);
    ASSERT_TRUE(asideFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(asideFile.readAll(), record);
    EXPECT_FALSE(intent::unfinished().has_value());

    // Every start keeps and names what the cut-off left, until the person removes the record set aside.
    for (int start = 0; start < 2; ++start) {
        startrecovery::sweep(startrecovery::ownFolders());
        const QStringList said = startrecovery::settle();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QStringLiteral("KartIsh.dat.~tmp-0000000abcde~"))) << said[0].toStdString();
        EXPECT_EQ(folder.bytes(left), "half of a new outgoing card file");
    }
}

// Whatever fails once the incoming register is cut (the record's advance between the passes, a
// full disk in the outgoing pass that takes the record's writes with it), the record on disk is
// one the next start finishes.
TEST_F(CardRemovalTest, AFailureAfterTheIncomingPassLeavesARecordTheNextStartFinishes)
{
    using What = DiskCalls::What;
    const QByteArray in = bytesOf<AnketaRec>({incoming(1, kCut), incoming(2, kCut + 5)});
    const QByteArray out = bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)});
    const struct {
        const char* what;
        std::function<bool(const DiskCalls::Call&, bool incomingCut, bool full)> failing;
        const char* fullFrom;  // the write that fills the disk (nullptr: none)
    } cases[] = {
        {"every write of the record after the incoming rename",
         [](const DiskCalls::Call& call, bool incomingCut, bool) {
             return incomingCut && call.what == What::Write && call.file.startsWith(QLatin1String("Tamrex.jrn"));
         },
         nullptr},
        {"a full disk from the outgoing register's new content on",
         [](const DiskCalls::Call& call, bool, bool full) { return full && call.what == What::Write; }, "KartIsh.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("Baza/Anketi.dat", in);
        folder.write("Baza/ArhAnket.dat", {});
        folder.write("Baza/KartIsh.dat", out);
        folder.write("Baza/ArhIsh.dat", {});
        openIncoming({incoming(1, kCut), incoming(2, kCut + 5)});
        bool incomingCut = false;
        bool full = false;
        {
            const DiskCalls calls([&](const DiskCalls::Call& call) {
                incomingCut = incomingCut || (call.what == What::Rename && call.file == QLatin1String("Anketi.dat"));
                full = full || (c.fullFrom && call.what == What::Write && call.file == QLatin1String(c.fullFrom));
                return c.failing(call, incomingCut, full);
            });
            EXPECT_THROW(maintenance::cutOff(kCut, maintenance::Disposal::ToArchive), maintenance::CutOffIncomplete);
        }
        EXPECT_EQ(bytes("Baza/KartIsh.dat"), out);
        ASSERT_TRUE(QFileInfo::exists(intent::path()));
        expectTheNextStartToFinishTheCutOff();
    }
}

// A failure after a register's rename (what follows the file, reading it anew, fails) leaves that
// register cut: the record stays with the reason, the message says which registers are cut, and the
// next start finishes the cut-off.
TEST_F(CardRemovalTest, AFailureAfterARegistersRenameKeepsTheRecordAndSaysWhatIsCut)
{
    // With `unread`, the register renamed cannot be read afterwards either, so whether it was cut
    // is not known: the message says so instead of guessing.
    const struct {
        RecordFile* failing;
        bool unread;
        const char* said;
    } cases[] = {
        {&UnitGlo::FAnketi, false, "Входящие карточки по 05.03.2023 уже убраны, исходящие остались как были"},
        {&UnitGlo::FKartIsh, false, "Карточки по 05.03.2023 убраны из обеих картотек"},
        {&UnitGlo::FAnketi, true, "Убраны ли входящие карточки по 05.03.2023, узнать не удалось"},
        {&UnitGlo::FKartIsh, true, "Входящие карточки по 05.03.2023 уже убраны; убраны ли исходящие, узнать не удалось"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        openIncoming({incoming(1, kCut), incoming(2, kCut + 5)});
        folder.write("Baza/ArhAnket.dat", {});
        folder.write("Baza/KartIsh.dat", bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)}));
        folder.write("Baza/ArhIsh.dat", {});
        const QString failingPath = QFileInfo(c.failing->path()).canonicalFilePath();
        const int listener = c.failing->listen([&](const RecordFile::Change& change) {
            if (!change.rewritten)
                return;
            if (c.unread)
                fileio::setReadFaultHook([failingPath](const QString& read, qint64, qint64) {
                    return read == failingPath ? std::optional(fileio::Fault{0, EIO}) : std::nullopt;
                });
            throw IoError(QStringLiteral("Anketi.dat"), QStringLiteral("чтение"), QStringLiteral("ошибка устройства"));
        });
        try {
            maintenance::cutOff(kCut, maintenance::Disposal::ToArchive);
            ADD_FAILURE() << "no error";
        } catch (const maintenance::CutOffIncomplete& error) {
            EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(c.said))) << error.message().toStdString();
        } catch (const AppError& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
        c.failing->unlisten(listener);
        fileio::setReadFaultHook({});
        const auto refusal = intent::unfinished();
        ASSERT_TRUE(refusal.has_value());
        EXPECT_TRUE(refusal->contains(QStringLiteral("Ей мешает: ")) && refusal->contains(QStringLiteral("ошибка устройства")))
            << refusal->toStdString();
        expectTheNextStartToFinishTheCutOff();
    }

    // The start that finishes the outgoing pass meets the same after its rename: it says both
    // registers are cut, and keeps the record for the next start to remove.
    folder.write("Baza/Anketi.dat", bytesOf<AnketaRec>({incoming(1, kCut), incoming(2, kCut + 5)}));
    folder.write("Baza/ArhAnket.dat", {});
    folder.write("Baza/KartIsh.dat", bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)}));
    folder.write("Baza/ArhIsh.dat", {});
    ASSERT_TRUE(stoppedAt(maintenance::IncomingCut, [] { maintenance::cutOff(kCut, maintenance::Disposal::ToArchive); }));
    const int listener = UnitGlo::FKartIsh.listen([](const RecordFile::Change& change) {
        if (change.rewritten)
            throw IoError(QStringLiteral("KartIsh.dat"), QStringLiteral("чтение"), QStringLiteral("ошибка устройства"));
    });
    QStringList said = startrecovery::settle();
    UnitGlo::FKartIsh.unlisten(listener);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("обе картотеки уже обрезаны по 05.03.2023, но после записи исходящей")))
        << said[0].toStdString();
    EXPECT_EQ(bytes("Baza/KartIsh.dat"), recordbytes::of(outgoing(2, kCut + 5)));
    EXPECT_TRUE(QFileInfo::exists(intent::path()));
    said = startrecovery::settle();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains(QStringLiteral("удаление завершено, обе картотеки обрезаны по 05.03.2023")))
        << said[0].toStdString();
    EXPECT_EQ(bytes("Baza/ArhIsh.dat"), recordbytes::of(outgoing(1, kCut)));
    EXPECT_FALSE(QFileInfo::exists(intent::path()));
}

// A genuine record of a cut-off stopped between its passes, found beside files that are not the
// ones it was written for (copied into another folder, say): it names the outgoing card file and
// archive as it found them, or their absence, so the start sets it aside and deletes nothing.
TEST_F(CardRemovalTest, ARecordBetweenTheCutOffsPassesActsOnlyOnTheOutgoingFilesItFound)
{
    const QByteArray in = bytesOf<AnketaRec>({incoming(1, kCut), incoming(2, kCut + 5)});
    const QByteArray out = bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)});
    const QByteArray otherOut = bytesOf<IshodRec>({outgoing(5, kCut), outgoing(6, kCut - 3), outgoing(7, kCut + 9)});
    const struct {
        const char* what;
        bool outgoingInTheRun;
        QByteArray outgoing, outArchive;  // where the record is found
    } cases[] = {
        {"another outgoing card file", true, otherOut, {}},
        {"another outgoing archive", true, out, recordbytes::of(outgoing(90, kCut))},
        {"an outgoing card file where the cut-off found none", false, otherOut, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : {"Baza/KartIsh.dat", "Baza/ArhIsh.dat"})
            QFile::remove(folder.path(QString::fromLatin1(file)));
        folder.write("Baza/Anketi.dat", in);
        folder.write("Baza/ArhAnket.dat", {});
        if (c.outgoingInTheRun)
            folder.write("Baza/KartIsh.dat", out);
        ASSERT_TRUE(stoppedAt(maintenance::IncomingCut, [] { maintenance::cutOff(kCut, maintenance::Disposal::ToArchive); }));
        const QByteArray record = bytes("Tamrex.jrn");

        // The folder it is found in: the incoming register whole, the outgoing one another.
        folder.write("Baza/Anketi.dat", in);
        folder.write("Baza/ArhAnket.dat", {});
        folder.write("Baza/KartIsh.dat", c.outgoing);
        folder.write("Baza/ArhIsh.dat", c.outArchive);
        const auto before = snapshot();
        const QStringList said = startrecovery::settle();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains(QStringLiteral("не подтверждена"))) << said[0].toStdString();
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(QFileInfo::exists(intent::path()));
        const QStringList aside = intent::setAsideRecords();
        ASSERT_EQ(aside.size(), 1);
        QFile setAside(aside[0]);
        ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
        EXPECT_EQ(setAside.readAll(), record);
        setAside.remove();
    }
}

// Without an outgoing card file there is nothing to cut after the incoming register, and the start
// does not say it cut any.
TEST_F(CardRemovalTest, ACutOffWithoutAnOutgoingFileKilledBetweenItsPassesIsSaidAsItIs)
{
    folder.write("Baza/Anketi.dat", bytesOf<AnketaRec>({incoming(1, kCut), incoming(2, kCut + 5)}));
    ASSERT_TRUE(stoppedAt(maintenance::IncomingCut, [] { maintenance::cutOff(kCut, maintenance::Disposal::Drop); }));
    EXPECT_EQ(startrecovery::settle(),
              QStringList{QStringLiteral("Удаление старых карточек по 05.03.2023 было прервано: входящие карточки по "
                                         "05.03.2023 уже убраны; исходящей картотеки нет, так что удаление завершено.")});
    EXPECT_EQ(bytes("Baza/Anketi.dat"), recordbytes::of(incoming(2, kCut + 5)));
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/KartIsh.dat")));
    EXPECT_FALSE(QFileInfo::exists(intent::path()));
}

TEST_F(CardRemovalTest, EmptyingAFileNeverCreatesOne)
{
    openIncoming({incoming(1), incoming(2)});
    maintenance::emptyFile(UnitGlo::FAnketi);
    EXPECT_TRUE(bytes("Baza/Anketi.dat").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder.path("Baza/Anketi.dat")));
    maintenance::emptyFile(UnitGlo::FKartIsh);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Baza/KartIsh.dat")));
}

}  // namespace
