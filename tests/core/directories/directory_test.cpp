/*
 * Tests of the directory operations on temporary employee and correspondent files: overwriting the
 * entry a card is bound to, appending with the next code, deleting through a scratch file with the
 * codes renumbered, sorting, building the name lists, and the links between directories and
 * incoming cards. The Staff fixture gives each test an open employee file and an open scratch file
 * inside a temporary program folder. Its add helper ties each record's stamp and spare byte to the
 * record's code. A test can then check that a rewrite carries those bytes over.
 */
#include "core/directories/directory.h"
#include "core/directories/directory_from_cards.h"
#include "core/directories/directory_links.h"
#include "core/directories/directory_names.h"
#include "core/records/anketa_rec.h"
#include "core/records/directory_recs.h"
#include "core/storage/errors.h"
#include "core/storage/record_bytes.h"
#include "core/storage/record_view.h"
#include "core/text/cp1251.h"

#include "disk_calls.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <tuple>

namespace {

const DirectoryKind& staffKind = directorykinds::employees();
const DirectoryKind& firmKind = directorykinds::correspondents();

// The folder is declared before the two files, so it is constructed before them and destroyed
// after them.
class Staff : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both files are opened before each test, because directory::remove streams through the
        // scratch file.
        file.openOrCreate();
        scratch.openOrCreate();
    }
    // The stamp of 40000 plus the code and the first spare byte set to the code make each record
    // recognisable after it has been moved or rewritten.
    void add(std::int32_t code, const QString& name, const QString& department = {})
    {
        SotrRec r{};
        r.Kod = code;
        r.FIO.set(name);
        r.Podrazd.set(department);
        r.DaWrSozd = 40000 + code;
        r.unused344[0] = char(code);
        file.append(r);
    }
    // Column 0 of a grid row holds the code and column 1 the name, as the checks below read them.
    QStringList column(int col) const
    {
        QStringList out;
        for (const QStringList& row : directory::gridRows(staffKind, file.readAll()))
            out.append(row[col]);
        return out;
    }

    TempProgramFolder folder;
    TypedFile<SotrRec> file{"Baza\\SotrKod.dat"};
    TypedFile<SotrRec> scratch{"Temp\\RabSotr.dat"};
};

}  // namespace

TEST_F(Staff, OverwriteChangesOnlyTheBoundEntryAndKeepsItsStampAndUnusedBytes)
{
    for (int code = 1; code <= 5; ++code)
        add(code, QStringLiteral("Сотрудник %1").arg(code));
    const QByteArray before = file.readAll();
    // Index 2 holds the entry with code 3. The card is read from the bytes as they were before the
    // overwrite.
    DirectoryCard card = directory::cardAt(staffKind, before, 2);
    card[QStringLiteral("FIOSotr")] = QStringLiteral("Петров   ");
    // The card gets 40 characters here, but the saved field keeps 30, so the field is cut to its
    // width.
    card[QStringLiteral("DolgnSotr")] = QString(40, QLatin1Char('x'));

    // Bound to index 1 with code 3: the index is stale, the code finds the entry.
    const auto bound = directory::overwrite(staffKind, file, {1, 3}, card);
    ASSERT_TRUE(bound);
    EXPECT_EQ(*bound, (DirectoryBinding{2, 3}));
    const QByteArray after = file.readAll();
    // Each 416-byte slice is one entry, and every slice but the bound one must come back
    // unchanged.
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(after.mid(i * 416, 416), before.mid(i * 416, 416)) << i;
    const SotrRec saved = file.at(2);
    EXPECT_EQ(saved.FIO.get(), QStringLiteral("Петров   "));
    EXPECT_EQ(saved.Dolgn.get(), QString(30, QLatin1Char('x')));
    EXPECT_EQ(saved.Kod, 3);
    EXPECT_EQ(saved.DaWrSozd, 40003);
    EXPECT_EQ(saved.unused344[0], 3);

    // Code 77 matches no entry, so the overwrite returns nothing and writes nothing.
    EXPECT_FALSE(directory::overwrite(staffKind, file, {2, 77}, card));
    EXPECT_EQ(file.readAll(), after);
}

TEST_F(Staff, NewEntriesTakeTheLargestCodePlusOne)
{
    // An empty file has no largest code, so the first code is 1.
    EXPECT_EQ(directory::nextCode(staffKind, file.readAll()), 1);
    add(5, "A");
    add(9, "B");
    add(2, "C");
    // The codes are 5, 9 and 2, so the largest is 9 and the new entry gets code 10 at index 3.
    const auto bound = directory::append(staffKind, file, {{QStringLiteral("FIOSotr"), QStringLiteral("D")}}, 45000.5,
                                         directory::nextCode(staffKind, file.readAll()));
    EXPECT_EQ(bound, (DirectoryBinding{3, 10}));
    EXPECT_EQ(file.at(3).DaWrSozd, 45000.5);
}

TEST_F(Staff, DeletingTheSecondOfFiveRenumbersOneToFour)
{
    for (int code = 1; code <= 5; ++code)
        add(code, QStringLiteral("N%1").arg(code));
    add(2, "twin of 2");  // a damaged file with a repeated code: only the bound entry goes
    // Binding {1, 2} removes only index 1. The twin with code 2 at index 5 stays and is renumbered
    // 5, because the codes after a deletion are the positions plus one.
    const auto kept = directory::remove(staffKind, file, scratch, {1, 2});
    ASSERT_TRUE(kept);
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(1), (QStringList{"N1", "N3", "N4", "N5", "twin of 2"}));
    // The scratch file is left empty after a successful deletion.
    EXPECT_EQ(scratch.count(), 0);
    // The stamp 40003 shows that N3 moved down into index 1 with its own bytes.
    EXPECT_EQ(file.at(1).DaWrSozd, 40003);

    // Index 0 holds code 1, not 99, so nothing is removed and the count stays at 5.
    EXPECT_FALSE(directory::remove(staffKind, file, scratch, {0, 99}));
    EXPECT_EQ(file.count(), 5);
}

// Codes already right, codes to number anew and the entry that goes, in runs across the blocks
// the file streams in: every other byte of every entry goes over as it was.
TEST_F(Staff, ADeletionAcrossBlocksNumbersTheEntriesAndKeepsEveryOtherByte)
{
    // Three 4 MB blocks of records plus 7 more, so the last block is a partial one.
    const int n = 3 * (4 << 20) / int(sizeof(SotrRec)) + 7;
    // For example, i=4 gets code 5, which is already right at index 4. i=3 gets code 3 and must
    // become 4. i=5 gets 35 and must become 6. Past the deleted entry every index shifts by one,
    // so those codes change as well.
    const auto codeFor = [](int i) { return i % 3 == 0 ? i : i % 5 == 0 ? 7 * i : i + 1; };
    QByteArray all;
    for (int i = 0; i < n; ++i) {
        SotrRec r{};
        r.Kod = codeFor(i);
        r.FIO.set(QStringLiteral("Сотрудник %1").arg(i));
        r.DaWrSozd = 40000 + i;
        r.unused344[0] = char(i);
        all += recordbytes::of(r);
    }
    file.appendAll(all);
    const int gone = n / 2;
    ASSERT_EQ(directory::remove(staffKind, file, scratch, {gone, codeFor(gone)}), gone);
    QByteArray expected = all;
    // The expectation is built by cutting out the gone record and then writing the position plus
    // one over the first four bytes of each record, where Kod lies.
    expected.remove(qsizetype(gone) * qsizetype(sizeof(SotrRec)), sizeof(SotrRec));
    for (int i = 0; i < n - 1; ++i) {
        const std::int32_t code = i + 1;
        std::memcpy(expected.data() + qsizetype(i) * qsizetype(sizeof(SotrRec)), &code, sizeof code);
    }
    // Comparing with == keeps a failure from printing both multi-megabyte arrays.
    EXPECT_TRUE(file.readAll() == expected);
}

// A deletion whose write, sync or rename fails leaves the file as it was, byte for byte, and the
// names as they were; it says so.
TEST_F(Staff, ADeletionThatFailsLeavesTheFileAndTheNamesAsTheyWere)
{
    // The codes are 2, 4, 6, 8 and 10, so binding {1, 4} names the second entry by a code that
    // differs from its position.
    for (int code = 1; code <= 5; ++code)
        add(code * 2, QStringLiteral("N%1").arg(code));
    // The names are built before the failing attempts. They must still show all five names
    // afterwards, so a failure must not leave them changed.
    DirectoryNames names(file, staffKind);
    ASSERT_EQ(names.count(), 5);
    const QByteArray before = file.readAll();
    for (const DiskCalls::What failing : {DiskCalls::What::Write, DiskCalls::What::Sync, DiskCalls::What::Rename}) {
        {
            // The DiskCalls object lives only in this inner block, so the failure hook is gone
            // before the file and the names are checked.
            DiskCalls calls([failing](const DiskCalls::Call& c) { return c.what == failing; });
            EXPECT_THROW(directory::remove(staffKind, file, scratch, {1, 4}), IoError) << int(failing);
        }
        EXPECT_TRUE(file.readAll() == before) << int(failing);
        EXPECT_EQ(names.names(), (QStringList{"N1", "N2", "N3", "N4", "N5"})) << int(failing);
        EXPECT_EQ(names.locate(1, 4), 1) << int(failing);
    }
    // With no hook the same deletion succeeds. The names follow it, and the remaining codes become
    // 1 to 4.
    ASSERT_EQ(directory::remove(staffKind, file, scratch, {1, 4}), 1);
    EXPECT_EQ(names.names(), (QStringList{"N1", "N3", "N4", "N5"}));
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(Staff, SortOrderOfKeys)
{
    // Byte order of Windows-1251: blanks and digits, Latin capitals, Latin small, Ё (168), ё (184),
    // Cyrillic capitals (192..), Cyrillic small (224..); a key that begins a longer one first.
    const QStringList names = {"яблоков", "Яковлев", "ёлкин", "Ёлкин", "Абрамов", "abel", "Zorro", "007", "Иван",
                               "Иванов", "  Иван  "};
    // Only the eleventh name, "  Иван  ", gets department Б. It then differs from "Иван" in the
    // department as well as in the blanks.
    for (int i = 0; i < names.size(); ++i)
        add(i + 1, names[i], i == 10 ? QStringLiteral("Б") : QStringLiteral("А"));
    directory::sort(staffKind, file);
    EXPECT_EQ(column(1), (QStringList{"007", "Zorro", "abel", "Ёлкин", "ёлкин", "Абрамов", "Иван", "  Иван  ", "Иванов",
                                      "Яковлев", "яблоков"}));
    // The sort also renumbers the codes by the new position.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
}

TEST(DirectorySort, TiesFallAsTheSelectionSortInTheFileLeftThem)
{
    // The sort the directory always ran in its file, on the keys alone.
    const auto inFile = [](std::vector<std::pair<QByteArray, int>> v) {
        // The selection sort runs from the last slot down. For each slot j it finds the first
        // strictly greatest key in 0..j and swaps only when that key is greater than the key at j.
        // For example, keys B, A, B: at j=2 nothing is greater, so no swap; at j=1 the B at index
        // 0 is greater, so it is swapped in. The order becomes 1, 0, 2, with the two B entries
        // keeping their order.
        for (int j = int(v.size()) - 1; j >= 0; --j) {
            int m = j;
            QByteArray max = v[std::size_t(j)].first;
            bool greater = false;
            for (int i = 0; i <= j; ++i)
                if (v[std::size_t(i)].first > max) {
                    max = v[std::size_t(i)].first;
                    m = i;
                    greater = true;
                }
            if (greater)
                std::swap(v[std::size_t(j)], v[std::size_t(m)]);
        }
        std::vector<int> order;
        for (const auto& e : v)
            order.push_back(e.second);
        return order;
    };
    std::mt19937 random(12);
    for (int round = 0; round < 30; ++round) {
        const int n = 1 + int(random() % 40);
        QByteArray all;
        std::vector<std::pair<QByteArray, int>> keys;
        for (int i = 0; i < n; ++i) {
            FirmRec r{};
            r.Kod = i + 1;
            // Three possible name letters and two possible city letters make many equal keys, so
            // the order of ties is what gets tested.
            r.FIO.set(QString(QChar(u'А' + int(random() % 3))));
            r.Gorod.set(QString(QChar(u'a' + int(random() % 2))));
            all += recordbytes::of(r);
            // The key is the name, a blank and the city, encoded in Windows-1251 so that it
            // compares by byte as in the file.
            keys.emplace_back(cp1251::encode(r.FIO.get() + ' ' + r.Gorod.get()), i);
        }
        EXPECT_EQ(directory::sortOrder(firmKind, all), inFile(keys)) << round;
    }
}

TEST(DirectoryNames, EveryDistinctNameOnceWithoutEmptyOnes)
{
    const QStringList names = {"Иванов И.И.", "Иванов", "  ", "Иванов ", "Петров", ""};
    // "Иванов " equals "Иванов" once trimmed and is dropped, the first spelling is kept, and blank
    // or empty names are dropped.
    EXPECT_EQ(directory::pushedNames(names), (QStringList{"Иванов И.И.", "Иванов", "Петров"}));
}

TEST_F(Staff, OpenerCardMatchesTheLastEntryWithNameAndDepartment)
{
    add(1, "Иванов", "ОК");
    add(2, " Иванов ", " ОК");
    add(3, "Иванов", "Бухгалтерия");
    const QByteArray all = file.readAll();
    // Entries 0 and 1 both match once name and department are trimmed, and the later one, 1, is
    // returned. Letter case still counts.
    EXPECT_EQ(directory::matchOpener(staffKind, all, "Иванов  ", "ОК"), 1);
    EXPECT_EQ(directory::matchOpener(staffKind, all, "иванов", "ОК"), -1);
    EXPECT_EQ(directory::matchOpener(staffKind, all, "Иванов", "Склад"), -1);
}

TEST(DirectoryLinks, TheDirectorysOwnSearchIgnoresLetterCase)
{
    const QStringList names = {" Сидоров", "Петров", "Сидорова"};
    // This search trims the text and ignores letter case, so " сИДОРОВА" finds "Сидорова" at 2 and
    // "си" finds " Сидоров" at 0.
    EXPECT_EQ(directorylinks::search(names, 3, QStringLiteral(" сИДОРОВА")), 2);
    EXPECT_EQ(directorylinks::search(names, 3, QStringLiteral("си")), 0);
    EXPECT_EQ(directorylinks::search(names, 3, QStringLiteral(" ")), -1);
    // Only the rows of the grid: entries added since it was filled are not searched.
    EXPECT_EQ(directorylinks::search(names, 2, QStringLiteral("сидорова")), -1);
}

TEST(DirectoryLinks, TelephoneIntoTenDigits)
{
    const struct {
        const char* text;
        const char* digits;
    } cases[] = {
        {"8 (495) 123-45-67", "4951234567"}, {"+7 495 123 45 67", "4951234567"}, {"74951234567", "4951234567"},
        {"94951234567", "9495123456"},       {"12-34", "1234"},                    {"доб. 12", "12"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(directorylinks::phoneDigits(QString::fromUtf8(c.text)), QString::fromUtf8(c.digits)) << c.text;
}

TEST(DirectoryLinks, WriteBackOfTheIncomingCardContexts)
{
    using K = directorylinks::Assignment::Kind;
    // Each assignment is written as target<-source, with # added for a phone and + followed by the
    // second source for a co-executor row.
    const auto targets = [](const char* context, bool employees) {
        QStringList out;
        const auto* w = directorylinks::writeBackFor(QString::fromUtf8(context), employees);
        if (w)
            for (const auto& a : w->assignments)
                out.append(a.target + "<-" + a.source + (a.kind == K::Phone ? "#" : a.kind == K::CoExecutorRow ? "+" + a.second : ""));
        return out;
    };
    EXPECT_EQ(targets("Из Входящих", false),
              (QStringList{"Otpravitel<-NazPredp", "FIOAvtor<-FIORuk", "DolgnAvt<-DolgnRuk", "zIndex<-IndexRuk",
                           "zGorod<-GorodRuk", "zKrai<-KraiRuk", "zRaion<-RaionRuk", "zUlDomKv<-UlDomKvRuk",
                           "Telefon<-TelefonRuk#", "EMail<-EMailRuk", "ZvanAft<-ZvanRuk", "nKod<-KodF"}));
    EXPECT_EQ(targets("ВходКому", true), (QStringList{"KomuPor<-FIOSotr", "Otdel<-NazPodraz", "TelIspoln<-TelefonSotr#"}));
    EXPECT_EQ(targets("ВходОтпис", true), (QStringList{"KemOtpis<-FIOSotr"}));
    EXPECT_EQ(targets("ВходСоисп", true), (QStringList{"SoIspTab<-FIOSotr+NazPodraz"}));
    // An unknown context, or a known context asked of the wrong directory, gives no write-back at
    // all.
    EXPECT_TRUE(targets("Из Настройка", true).isEmpty());
    EXPECT_TRUE(targets("ВходКому", false).isEmpty());
}

TEST_F(Staff, AddingFromCardsOncePerNameAndDepartment)
{
    add(7, "Орлов", "ОК");
    add(3, "Зуев", "");
    add(5, "Константинопольский Андрей", "Производственный отдел");
    QByteArray cards;
    const auto card = [&](const QString& name, const QString& department) {
        AnketaRec a{};
        a.KomuPor.set(name);
        a.Otdel.set(department);
        a.TelIspoln.set("4951112233");
        cards += recordbytes::of(a);
    };
    card(" Орлов", "ОК ");       // already there
    card("Орлов", "Склад");      // another department: a new entry
    card("   ", "ОК");           // no name
    card("Кузин", "");
    card("Кузин ", " ");         // the same person again
    // Already there: the card's 20 characters hold the cut name and department.
    card("Константинопольский Андрей", "Производственный отдел");
    // The cards are read in blocks of 4 MB: past the first, a person met before and a new one.
    while (cards.size() < (4 << 20))
        card("", "");
    card("Кузин", "");
    card("Зайцев", "ОК");
    TypedFile<AnketaRec> cardFile("Baza\\Anketi.dat");
    cardFile.openOrCreate();
    cardFile.appendAll(cards);
    RecordView view(cardFile);
    int lastProgress = 0;
    // Three entries are added: Орлов of Склад, Кузин and Зайцев. Each new entry is stamped 46000,
    // and the last progress report equals the number of cards read.
    EXPECT_EQ(directoryfromcards::addEmployees(file, view, 46000, [&](int n) { lastProgress = n; }), 3);
    EXPECT_EQ(lastProgress, recordbytes::count<AnketaRec>(cards));
    // The new codes continue from the largest existing code, 7, as 8, 9 and 10.
    EXPECT_EQ(column(0), (QStringList{"7", "3", "5", "8", "9", "10"}));
    EXPECT_EQ(column(1), (QStringList{"Орлов", "Зуев", "Константинопольский Андрей", "Орлов", "Кузин", "Зайцев"}));
    // The card's executor telephone becomes the new entry's Telefon.
    EXPECT_EQ(file.at(3).Telefon.get(), "4951112233");
    EXPECT_EQ(file.at(4).DaWrSozd, 46000);
}

TEST(DirectoryLinks, ACardsCodeLeadsToItsEntryOrIsFoundAgainByNameAndOrganisation)
{
    QByteArray firms;
    for (const auto& [code, name, organisation] :
         std::vector<std::tuple<int, QString, QString>>{{3, "Орлов", "Порт"}, {7, "Зуев", "Лес"}, {7, "Кузин", "Сад"},
                                                        {8, "Петренко", "Завод"}, {9, "Петров", "Завод"}}) {
        FirmRec f{};
        f.Kod = code;
        f.FIO.set(name);
        f.Predpr.set(organisation);
        firms += recordbytes::of(f);
    }
    const struct {
        int code;
        directory::FoundEntry found;
        int entry;
    } cases[] = {
        {7, {" Зуев ", "Лес "}, 1},
        {7, {"Кузин", "Сад"}, 2},      // renumbered: found by name and organisation
        {8, {"Петров", "Завод"}, 4},   // the entry now under the code only begins like the name
        {9, {"Петр", "Завод"}, -1},    // never by a beginning
        {3, {"Орлов", "Лес"}, -1},     // the organisation changed
        {3, {"Петров", "Порт"}, -1},
        {5, {"", ""}, -1},
    };
    // A code is first checked against its entry's trimmed name and organisation, whole and exact.
    // When they don't match, the entry is looked up by both; a beginning or a changed organisation
    // is never a match.
    for (const auto& c : cases)
        EXPECT_EQ(directory::entryForCard(firmKind, firms, c.code, c.found), c.entry)
            << c.code << " " << c.found.name.toStdString();
}

TEST(DirectoryExport, LinesOfTheCorrespondents)
{
    FirmRec r{};
    r.Kod = 1234;
    r.FIO.set(QStringLiteral("Сидоров ").leftJustified(40, QLatin1Char('f')));
    r.Predpr.set(QString(50, QLatin1Char('o')));
    r.Dolgn.set(QString(30, QLatin1Char('d')));
    r.Zvan.set(QString(20, QLatin1Char('z')));
    // The telephone holds a semicolon, which the export line keeps as it is.
    r.Telefon.set(QStringLiteral("12;34").leftJustified(20, QLatin1Char('t')));
    r.EMail.set(QString(20, QLatin1Char('e')));
    r.Gorod.set(QString(20, QLatin1Char('g')));
    r.UlDomKv.set(QString(40, QLatin1Char('u')));
    const QStringList lines = directory::exportLines(firmKind, recordbytes::of(r));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("№ пп;ФИО;Организация;Должность;Звание;Телефон;Е-майл;Город;Ул.-дом-корп.;"));
    // Nine fields at their full length make 253 characters; the line keeps 250.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1234;Сидоров fff")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(";12;34ttt")));
    EXPECT_EQ(lines[1].size(), 250);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("uuu")));
}
