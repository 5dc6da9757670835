#include "core/directories/directory.h"
#include "core/directories/directory_names.h"
#include "core/records/directory_recs.h"
#include "core/storage/errors.h"
#include "core/storage/record_bytes.h"

#include "reads_stop.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

FirmRec firm(const QString& name, std::int32_t code = 0)
{
    FirmRec r{};
    r.Kod = code;
    r.FIO.set(name);
    return r;
}

QByteArray firms(const QStringList& names)
{
    QByteArray all;
    for (const QString& n : names)
        all += recordbytes::of(firm(n));
    return all;
}

// The look-up as it reads: the first entry in file order whose trimmed name begins with the
// trimmed text, letter case counting.
int firstBeginningWith(const QStringList& names, const QString& typed, int entries = -1)
{
    const QString t = typed.trimmed();
    const int n = entries < 0 ? int(names.size()) : std::min(entries, int(names.size()));
    for (int i = 0; i < n && !t.isEmpty(); ++i)
        if (names[i].trimmed().startsWith(t))
            return i;
    return -1;
}

class DirectoryNamesTest : public ::testing::Test {
protected:
    void SetUp() override { file.openOrCreate(); }

    TempProgramFolder folder;
    TypedFile<FirmRec> file{"Baza\\FirmKod.dat"};
    DirectoryNames names{file, directorykinds::correspondents()};
};

}  // namespace

TEST_F(DirectoryNamesTest, LookUpFindsTheFirstEntryInFileOrderWhoseNameBeginsWithTheText)
{
    file.appendAll(firms({"Сидорова", " Сидоров", "Петров", "Сидоров", "", "Пет"}));
    const struct {
        const char* typed;
        int entries;
        int found;
    } cases[] = {
        {"Си", -1, 0},      {"Сидоров", -1, 0}, {"  Сидоров ", -1, 0}, {"Сидоров ", -1, 0}, {"си", -1, -1},
        {"Пет", -1, 2},     {"Петрова", -1, -1}, {"", -1, -1},        {"   ", -1, -1},      {"С", -1, 0},
        {"Сидорова", 1, 0}, {"Пет", 2, -1},      {"Пет", 3, 2},       {"Я", -1, -1},        {"Сидоров", 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.lookUp(QString::fromUtf8(c.typed), c.entries), c.found) << c.typed << " " << c.entries;
    EXPECT_EQ(names.names(), (QStringList{"Сидорова", " Сидоров", "Петров", "Сидоров", "", "Пет"}));
}

TEST_F(DirectoryNamesTest, NamesAndLookUpFollowEveryChangeOfTheFile)
{
    file.appendAll(firms({"Орлов", "Волков", "Орлова"}));
    const auto write = [this](int at, const QString& name) {
        const FirmRec r = firm(name);
        file.write(at, r);
    };
    const struct {
        const char* change;
        std::function<void()> apply;
        QStringList after;
    } steps[] = {
        {"an entry written over", [&] { write(0, QStringLiteral("Зайцев")); }, {"Зайцев", "Волков", "Орлова"}},
        {"an entry appended", [&] { write(3, QStringLiteral("Орлов")); }, {"Зайцев", "Волков", "Орлова", "Орлов"}},
        {"a name written the same", [&] { write(1, QStringLiteral("Волков")); }, {"Зайцев", "Волков", "Орлова", "Орлов"}},
        {"many appended at once",
         [&] { file.appendAll(firms(QStringList(70, QStringLiteral("Аист")) << QStringLiteral(" Волк "))); },
         QStringList{"Зайцев", "Волков", "Орлова", "Орлов"} + QStringList(70, QStringLiteral("Аист")) << " Волк "},
        {"the file replaced", [&] { file.replaceAll(firms({"Волк", "Зайцева"})); }, {"Волк", "Зайцева"}},
        {"the file cut back", [&] { file.truncate(1); }, {"Волк"}},
        {"the file emptied", [&] { file.recreate(); }, {}},
        {"entries after emptying", [&] { file.appendAll(firms({"Орлов", "Ор"})); }, {"Орлов", "Ор"}},
    };
    const QStringList typed = {"Ор", "Орлов", "Орлова", "Зайцев", "Волк", "Волков", "Аист", "Я"};
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(names.names(), step.after) << step.change;
        for (const QString& t : typed)
            EXPECT_EQ(names.lookUp(t), firstBeginningWith(step.after, t)) << step.change << " " << t.toStdString();
    }
}

// The look-up, the list handed to the card windows and the codes agree with the file read anew
// after every save of one entry.
TEST_F(DirectoryNamesTest, LookUpHandedListAndCodesAgreeWithReadingEveryEntryThroughRandomEdits)
{
    std::mt19937 random(7);
    const QStringList parts = {"А", "Б", "АБ", " ", "Ба"};
    const auto someName = [&] {
        QString name;
        for (int k = int(random() % 4); k >= 0; --k)
            name += parts[int(random() % parts.size())];
        return name;
    };
    QStringList kept;
    std::vector<std::int32_t> codes;
    for (int i = 0; i < 40; ++i) {
        kept.append(someName());
        codes.push_back(i + 1);
        file.append(firm(kept.back(), codes.back()));
    }
    for (int round = 0; round < 400; ++round) {
        const int at = int(random() % (kept.size() + 1));
        const QString name = someName();
        // Codes as the window writes them, and now and then a code lowered (the largest too).
        const std::int32_t code = at == kept.size() ? names.nextCode() : round % 9 ? codes[std::size_t(at)] : round % 5;
        file.write(at, firm(name, code));
        if (at == kept.size()) {
            kept.append(name);
            codes.push_back(code);
        } else {
            kept[at] = name;
            codes[std::size_t(at)] = code;
        }
        const QString t = someName();
        const int entries = int(random() % (kept.size() + 2)) - 1;
        ASSERT_EQ(names.lookUp(t, entries), firstBeginningWith(kept, t, entries))
            << round << " '" << t.toStdString() << "' " << entries;
        ASSERT_EQ(names.pushed(), directory::pushedNames(kept)) << round;
        ASSERT_EQ(names.nextCode(), *std::max_element(codes.begin(), codes.end()) + 1) << round;
        const int probe = int(random() % kept.size());
        const int first = int(std::find(codes.begin(), codes.end(), codes[std::size_t(probe)]) - codes.begin());
        ASSERT_EQ(names.locate(probe, codes[std::size_t(probe)]), probe) << round;
        ASSERT_EQ(names.locate(-1, codes[std::size_t(probe)]), first) << round;
    }
    ASSERT_EQ(names.locate(0, 999), std::nullopt);
}

// A deletion (a streamed rewrite that numbers the entries anew) takes its entry's name out of the
// handed list edit by edit, so that the boxes holding it follow without making it anew, and the
// codes as the rewrite wrote them, without a scan of the file.
TEST_F(DirectoryNamesTest, ADeletionIsFollowedEditByEditWithTheCodesItWrote)
{
    QStringList kept = {"Орлов", "Волков", " Орлов ", "Зайцев", "Волков", "Аист"};
    for (int i = 0; i < kept.size(); ++i)
        file.append(firm(kept[i], 10 + 3 * i));  // codes the deletion numbers anew
    TypedFile<FirmRec> scratch{"Temp\\RabFirm.dat"};
    scratch.openOrCreate();
    // The first of a name with a twin after it, a twin, the last entry, the first entry.
    for (const int at : {0, 3, 3, 0}) {
        QStringList held = names.pushed();
        const quint64 version = names.pushedVersion();
        ASSERT_EQ(directory::remove(directorykinds::correspondents(), file, scratch, {at, names.codeAt(at)}), at);
        kept.removeAt(at);
        const auto edits = names.pushedEdits(version);
        ASSERT_TRUE(edits) << at;
        for (const DirectoryNames::PushedEdit& e : *edits) {
            if (e.inserted)
                held.insert(e.at, e.name);
            else
                held.removeAt(e.at);
        }
        EXPECT_EQ(held, directory::pushedNames(kept)) << at;
        EXPECT_EQ(names.pushed(), held) << at;
        EXPECT_EQ(names.names(), kept) << at;
        for (const QString t : {"Ор", "Волков", "Зай", "Аист"})
            EXPECT_EQ(names.lookUp(t), firstBeginningWith(kept, t)) << at << " " << t.toStdString();
        for (int i = 0; i < kept.size(); ++i)
            EXPECT_EQ(names.codeAt(i), i + 1) << at;
        EXPECT_EQ(names.nextCode(), kept.size() + 1) << at;
    }
}

// A bad sector under the directory is an error, never the end of its names: a list cut there
// would hand the card windows a directory without the entries past it. A file shortened
// underneath ends where it now ends.
TEST_F(DirectoryNamesTest, ABadSectorFailsTheNamesAndAShortenedFileEndsThem)
{
    const int n = 3 * (4 << 20) / int(sizeof(FirmRec));  // three blocks of a scan
    QByteArray all;
    for (int i = 0; i < n; ++i)
        all += recordbytes::of(firm(QStringLiteral("Имя %1").arg(i), i + 1));
    file.appendAll(all);
    file.close();
    file.openOrCreate();
    const struct {
        const char* reads;
        bool badSector;
        int stop;  // the record where the reads stop
        int names; // -1: an error
    } cases[] = {
        {"a bad sector in the first block", true, 10, -1},
        {"a bad sector in the last block", true, n - 3, -1},
        {"shortened underneath", false, 40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reads);
        DirectoryNames fresh(file, directorykinds::correspondents());
        stopReadsAt(file.path(), qint64(c.stop) * qint64(sizeof(FirmRec)), c.badSector);
        if (c.names < 0) {
            EXPECT_THROW(fresh.names(), IoError);
            EXPECT_THROW(fresh.pushed(), IoError);
        } else {
            EXPECT_EQ(fresh.names().size(), c.names);
        }
        fileio::setReadFaultHook({});
        // The next attempt reads again.
        if (c.names < 0) {
            EXPECT_EQ(fresh.names().size(), n);
        }
    }
}
