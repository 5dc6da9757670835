#include "core/printsel/selection_filter.h"

#include "core/search/record_search.h"
#include "core/storage/atomic_file.h"
#include "core/storage/errors.h"
#include "core/storage/file_io.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "copy_in_parts.h"
#include "report_fixtures.h"
#include "reads_stop.h"
#include "temp_program_folder.h"

#include <QDir>
#include <QFileInfo>



#include <gtest/gtest.h>

namespace {

using reportfixtures::blankIncoming;
using reportfixtures::day;

const QDate Today(2026, 12, 12);

AnketaRec card(double kontrolDate, double incoming = day(2026, 12, 1))
{
    AnketaRec c = blankIncoming();
    c.KontrolDate = kontrolDate;
    c.NashaWxodDat = incoming;
    c.Kontrol = 1;
    return c;
}

QByteArray bytesOf(const std::vector<AnketaRec>& cards)
{
    QByteArray all;
    for (const AnketaRec& c : cards)
        all += recordbytes::of(c);
    return all;
}

std::vector<int> hits(const SelectionFilter& f, const std::vector<AnketaRec>& cards)
{
    return recordsearch::indices(bytesOf(cards), f.conditions());
}

// A program folder whose card file holds `cards`, opened, with an empty working file: what the
// removal marks work on.
struct MarkingFolder {
    explicit MarkingFolder(const QByteArray& cards)
    {
        folder.write(QStringLiteral("Baza/Anketi.dat"), cards);
        file.openOrCreate();
        working.recreate();
    }

    TempProgramFolder folder;
    TypedFile<AnketaRec> file{QStringLiteral("Baza\\Anketi.dat")};
    TypedFile<AnketaRec> working{QStringLiteral("Temp\\RabAnket.dat")};
};

}  // namespace

TEST(SelectionFilter, DefaultRangesTakeWholeDays)
{
    const SelectionFilter f = SelectionFilter::defaults(Today, 8, 3);
    const std::vector<AnketaRec> cards{
        card(day(2026, 12, 12)),
        card(day(2027, 1, 12, 0.75)),        // today + 31 at 18:00
        card(day(2026, 11, 11)),             // today - 31 at 00:00
        card(day(2026, 11, 10, 0.999)),      // a day earlier
        card(day(2027, 1, 13)),              // today + 32
        card(NulDate),
        card(day(2026, 12, 12), day(2026, 12, 12, 0.99)),  // registered late today
        card(day(2026, 12, 12), day(2026, 12, 13)),        // registered tomorrow
    };
    EXPECT_EQ(hits(f, cards), (std::vector<int>{0, 1, 2, 6}));
    EXPECT_EQ(f.kontrol, SelectionFilter::AnyKontrol);
}

TEST(SelectionFilter, NumberRangeCoversTheLargerFile)
{
    // An archive larger than the main file is looked at whole.
    EXPECT_EQ(SelectionFilter::defaults(Today, 200, 500).koSE, 500);
    EXPECT_EQ(SelectionFilter::defaults(Today, 200, 50).koSE, 200);
    SelectionFilter f = SelectionFilter::defaults(Today, 4, 0);
    f.naSE = 2;
    f.koSE = 3;
    EXPECT_EQ(hits(f, std::vector<AnketaRec>(4, card(day(2026, 12, 12)))), (std::vector<int>{1, 2}));
}

TEST(SelectionFilter, ConditionsAllHold)
{
    std::vector<AnketaRec> cards(4, card(day(2026, 12, 12)));
    cards[0].FIOAvtor.set(QStringLiteral("Петрова Анна"));
    cards[1].FIOAvtor.set(QStringLiteral("петровский"));
    cards[1].Rezultat.set(QStringLiteral("ИСПОЛНЕНО в срок"));
    cards[2].Kontrol = -1;
    cards[3].Kontrol = 0;
    cards[3].Period.set(QStringLiteral("Ежемесячно"));
    cards[3].zGorod.set(QStringLiteral("Тверь"));

    const struct {
        const char* what;
        void (*set)(SelectionFilter&);
        std::vector<int> expected;
    } cases[] = {
        {"nothing", [](SelectionFilter&) {}, {0, 1, 2, 3}},
        {"capitals", [](SelectionFilter& f) { f.zayavitel = QStringLiteral(" ПЕТРОВ "); }, {0, 1}},
        {"blanks only", [](SelectionFilter& f) { f.zayavitel = QStringLiteral("   "); }, {0, 1, 2, 3}},
        {"status any case", [](SelectionFilter& f) { f.rezultat = QStringLiteral("исполнено"); }, {1}},
        {"state", [](SelectionFilter& f) { f.kontrol = 1; }, {0, 1}},
        {"state 0", [](SelectionFilter& f) { f.kontrol = 0; }, {3}},
        {"and", [](SelectionFilter& f) { f.period = QStringLiteral("месяч"); f.gorod = QStringLiteral("тверь"); }, {3}},
        {"and fails", [](SelectionFilter& f) { f.period = QStringLiteral("месяч"); f.kontrol = 1; }, {}},
    };
    for (const auto& c : cases) {
        SelectionFilter f = SelectionFilter::defaults(Today, 4, 0);
        c.set(f);
        EXPECT_EQ(hits(f, cards), c.expected) << c.what;
    }
}

TEST(SelectionFilter, QuickSelectionTakesOpenCardsUnderControl)
{
    std::vector<AnketaRec> cards(5, card(day(2026, 12, 12, 0.5)));
    cards[1].Rezultat.set(QStringLiteral("исполнено"));   // not executed: small letters
    cards[2].Rezultat.set(QStringLiteral("Исполнено"));
    cards[3].Kontrol = 2;
    cards[4].KontrolDate = day(2026, 12, 20);
    const QByteArray all = bytesOf(cards);
    EXPECT_EQ(selectionfilter::quick(all, day(2026, 12, 12), day(2026, 12, 12, 0.99)), (std::vector<int>{0, 1}));
}

TEST(SelectionFilter, RemovalMarksChangeOnlyTheMarkOfTheChosenCardsAndFillTheWorkingFile)
{
    std::vector<AnketaRec> cards(3, card(day(2026, 12, 12)));
    cards[2].Otmetka.set(QStringLiteral("x"));
    const QByteArray all = bytesOf(cards);
    MarkingFolder m(all);
    TempProgramFolder& folder = m.folder;
    TypedFile<AnketaRec>& file = m.file;
    TypedFile<AnketaRec>& working = m.working;
    working.append(cards[1]);
    EXPECT_TRUE(selectionfilter::markForRemoval(file, {0, 2}, working));
    const QByteArray after = folder.bytes(QStringLiteral("Baza/Anketi.dat"));
    ASSERT_EQ(after.size(), all.size());
    const qsizetype mark = qsizetype(offsetof(AnketaRec, Otmetka));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const qsizetype inRecord = i % qsizetype(sizeof(AnketaRec));
        const bool chosen = i / qsizetype(sizeof(AnketaRec)) != 1;
        if (!(chosen && inRecord >= mark && inRecord < mark + 3)) {
            EXPECT_EQ(after[i], all[i]) << "byte " << i;
        }
    }
    for (int i : {0, 2})
        EXPECT_EQ(recordbytes::at<AnketaRec>(after, i).Otmetka.get(), QStringLiteral("уд"));
    // The working file holds the chosen cards as marked, and only them.
    const auto workingHoldsTheMarked = [&] {
        const QByteArray held = folder.bytes(QStringLiteral("Temp/RabAnket.dat"));
        EXPECT_EQ(held, after.left(qsizetype(sizeof(AnketaRec))) + after.mid(2 * qsizetype(sizeof(AnketaRec))));
    };
    workingHoldsTheMarked();
    // Marked already: the card file is not written again, the working file still gets them.
    const auto version = file.version();
    working.recreate();
    EXPECT_FALSE(selectionfilter::markForRemoval(file, {0, 2}, working));
    EXPECT_EQ(file.version(), version);
    workingHoldsTheMarked();
}

// Chosen cards of which one carries the mark already, first or last: the others are marked in the
// card file too, not only in the working file.
TEST(SelectionFilter, AChosenCardMarkedAlreadyDoesNotKeepTheOthersUnmarked)
{
    for (const int markedBefore : {0, 2}) {
        SCOPED_TRACE(markedBefore);
        std::vector<AnketaRec> cards(3, card(day(2026, 12, 12)));
        cards[std::size_t(markedBefore)].Otmetka.set(QStringLiteral("уд"));
        const QByteArray all = bytesOf(cards);
        MarkingFolder m(all);
        TempProgramFolder& folder = m.folder;
        TypedFile<AnketaRec>& file = m.file;
        TypedFile<AnketaRec>& working = m.working;
        EXPECT_TRUE(selectionfilter::markForRemoval(file, {0, 2}, working));
        AnketaRec marked = cards[1];
        marked.Otmetka.set(QStringLiteral("уд"));
        const QByteArray after = folder.bytes(QStringLiteral("Baza/Anketi.dat"));
        EXPECT_TRUE(after == recordbytes::of(marked) + recordbytes::of(cards[1]) + recordbytes::of(marked));
        EXPECT_TRUE(folder.bytes(QStringLiteral("Temp/RabAnket.dat")) == recordbytes::of(marked) + recordbytes::of(marked));
    }
}

// A failed step of either file's replacement: a failure before the card file is replaced (any step
// of its own, a write of the working file during the pass) changes neither file; one after it
// (the working file's rename: a working file is never synced) leaves the marks whole and the
// working file as it was. No temporary file is left in either folder.
TEST(SelectionFilter, AFailedMarkingLeavesEachFileOldOrNew)
{
    const std::vector<AnketaRec> cards(3, card(day(2026, 12, 12)));
    const QByteArray all = bytesOf(cards);
    struct Case {
        atomicfile::Step step;
        bool inTheWorkingFile;
    };
    for (const Case c : {Case{atomicfile::Step::Write, false}, Case{atomicfile::Step::Sync, false},
                         Case{atomicfile::Step::Commit, false}, Case{atomicfile::Step::Write, true},
                         Case{atomicfile::Step::Commit, true}}) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << ", working file " << c.inTheWorkingFile);
        MarkingFolder m(all);
        TempProgramFolder& folder = m.folder;
        TypedFile<AnketaRec>& file = m.file;
        TypedFile<AnketaRec>& working = m.working;
        working.append(cards[1]);
        const QByteArray workingBefore = folder.bytes(QStringLiteral("Temp/RabAnket.dat"));
        const QString failing = c.inTheWorkingFile ? working.path() : file.path();
        atomicfile::setFaultHook([&](atomicfile::Step step, const QString& path) { return step == c.step && path == failing; });
        EXPECT_THROW(selectionfilter::markForRemoval(file, {0, 2}, working), IoError);
        atomicfile::setFaultHook({});
        const QByteArray after = folder.bytes(QStringLiteral("Baza/Anketi.dat"));
        if (c.inTheWorkingFile && c.step != atomicfile::Step::Write) {
            EXPECT_EQ(recordbytes::at<AnketaRec>(after, 0).Otmetka.get(), QStringLiteral("уд"));
            EXPECT_EQ(recordbytes::at<AnketaRec>(after, 2).Otmetka.get(), QStringLiteral("уд"));
        } else {
            EXPECT_EQ(after, all);
        }
        EXPECT_EQ(folder.bytes(QStringLiteral("Temp/RabAnket.dat")), workingBefore);
        for (const char* sub : {"Baza", "Temp"})
            EXPECT_EQ(QDir(folder.path(QString::fromLatin1(sub))).entryList(QDir::Files).size(), 1) << sub;
        file.close();
        working.close();
    }
}

// A card file of several read blocks, marked at the last card of a block, the first of the next
// and the last of the file: those cards and only those change, each once, and the working file
// holds them in order.
TEST(SelectionFilter, MarksAcrossReadBlocksChangeTheChosenCardsOnly)
{
    const int perBlock = int((4 << 20) / qsizetype(sizeof(AnketaRec)));
    const int n = 3 * perBlock + 17;
    QByteArray all;
    for (int i = 0; i < n; ++i) {
        AnketaRec c = card(day(2026, 12, 12));
        c.GurN = i;
        all += recordbytes::of(c);
    }
    MarkingFolder m(all);
    TempProgramFolder& folder = m.folder;
    TypedFile<AnketaRec>& file = m.file;
    TypedFile<AnketaRec>& working = m.working;
    const std::vector<int> chosen{0, perBlock - 1, perBlock, 2 * perBlock - 1, 2 * perBlock, n - 1};
    {
        // On a file system that copies in parts, each copy of a run is taken up where it stopped.
        CopyInParts parts((1 << 20) + 7);
        EXPECT_TRUE(selectionfilter::markForRemoval(file, chosen, working));
        EXPECT_GT(parts.calls(), 3);
    }
    const QByteArray after = folder.bytes(QStringLiteral("Baza/Anketi.dat"));
    ASSERT_EQ(after.size(), all.size());
    QByteArray expected = all;
    QByteArray hits;
    for (const int i : chosen) {
        AnketaRec c = recordbytes::at<AnketaRec>(all, i);
        c.Otmetka.set(QStringLiteral("уд"));
        expected.replace(qsizetype(i) * qsizetype(sizeof(AnketaRec)), qsizetype(sizeof(AnketaRec)), recordbytes::of(c));
        hits += recordbytes::of(c);
    }
    EXPECT_TRUE(after == expected);
    EXPECT_TRUE(folder.bytes(QStringLiteral("Temp/RabAnket.dat")) == hits);
}

// A read of the card file that stops in its fourth read block, at a bad sector or where the file
// was shortened underneath: the marks fail, and neither the card file (as the shortening left it)
// nor the working file is written; no temporary file is left.
TEST(SelectionFilter, MarksWhoseReadStopsShortFailAndLeaveBothFiles)
{
    constexpr qsizetype kSize = sizeof(AnketaRec);
    const int perBlock = int(rebuild::kBlockBytes / kSize);
    const int n = 4 * perBlock + 17;
    const qint64 stop = (3 * perBlock + 9) * kSize;
    QByteArray all;
    for (int i = 0; i < n; ++i) {
        AnketaRec c = card(day(2026, 12, 12));
        c.GurN = i;
        all += recordbytes::of(c);
    }
    const std::vector<int> chosen{0, perBlock, 2 * perBlock + 1, 3 * perBlock + 3, 3 * perBlock + 20, n - 1};
    for (const bool badSector : {true, false}) {
        SCOPED_TRACE(badSector ? "bad sector" : "shortened");
        MarkingFolder m(all);
        TempProgramFolder& folder = m.folder;
        TypedFile<AnketaRec>& file = m.file;
        TypedFile<AnketaRec>& working = m.working;
        working.append(card(day(2026, 12, 1)));
        const QByteArray workingBefore = folder.bytes(QStringLiteral("Temp/RabAnket.dat"));
        stopReadsAt(file.path(), stop, badSector);
        try {
            selectionfilter::markForRemoval(file, chosen, working);
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), file.path());
            EXPECT_TRUE(e.message().contains(fileio::reason(badSector ? EIO : ENODATA))) << e.message().toStdString();
        }
        fileio::setReadFaultHook({});
        EXPECT_TRUE(folder.bytes(QStringLiteral("Baza/Anketi.dat")) == (badSector ? all : all.left(stop)));
        EXPECT_EQ(folder.bytes(QStringLiteral("Temp/RabAnket.dat")), workingBefore);
        for (const char* sub : {"Baza", "Temp"})
            EXPECT_EQ(QDir(folder.path(QString::fromLatin1(sub))).entryList(QDir::Files).size(), 1) << sub;
        file.close();
        working.close();
    }
}
