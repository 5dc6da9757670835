// A command cut off by a kill, then a start whose read of a file the record names fails once: the
// record is neither obeyed nor set aside on it. It stays, owning its files, the start says which
// file could not be read, and the next start settles it as if the failure had never been.
#include "core/maintenance/card_import.h"
#include "core/maintenance/card_removal.h"
#include "core/maintenance/restore.h"
#include "core/maintenance/start_recovery.h"
#include "core/records/anketa_star_rec.h"
#include "core/records/ishod_rec.h"
#include "core/shared/unitglo_state.h"
#include "core/storage/file_io.h"
#include "core/storage/intent.h"
#include "core/storage/rebuild.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include "../crash_run.h"
#include "../temp_program_folder.h"
#include "register_cards.h"
#include "zip_fixtures.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRegularExpression>

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

// Cards blank but for their numbers, as an archive the restore takes holds them.
template <class R>
QByteArray blankCards(std::initializer_list<std::int32_t> numbers)
{
    std::vector<R> cards;
    for (const std::int32_t n : numbers) {
        R r;
        std::memset(&r, 0, sizeof r);
        r.GurN = n;
        cards.push_back(r);
    }
    return bytesOf(cards);
}

// Nine incoming cards (more than two 4 KiB windows), the third marked for removal and the first two
// as old as the cut-off day; two outgoing cards, the first as old.
QByteArray incomingCards()
{
    std::vector<AnketaRec> cards;
    for (int n = 1; n <= 9; ++n)
        cards.push_back(incoming(n, n <= 2 ? kCut : kCut + 10, n == 3 ? "уд" : ""));
    return bytesOf(cards);
}

void openFiles()
{
    for (RecordFile* f : {static_cast<RecordFile*>(&UnitGlo::FAnketi), static_cast<RecordFile*>(&UnitGlo::FArhAnket),
                          static_cast<RecordFile*>(&UnitGlo::FRabAnket), static_cast<RecordFile*>(&UnitGlo::FKartIsh),
                          static_cast<RecordFile*>(&UnitGlo::FArhIsh), static_cast<RecordFile*>(&UnitGlo::FRabIsh)})
        f->openOrCreate();
}

// Every file and folder of the program folder: a folder has no bytes.
using Tree = std::map<QString, std::optional<QByteArray>>;

class UnreadableAtStart : public ::testing::Test {
protected:
    ~UnreadableAtStart() override { fileio::setReadFaultHook({}); }

    void layOut()
    {
        folder.write("Baza/Anketi.dat", incomingCards());
        folder.write("Baza/ArhAnket.dat", recordbytes::of(incoming(90, kCut)));
        folder.write("Baza/KartIsh.dat", bytesOf<IshodRec>({outgoing(1, kCut), outgoing(2, kCut + 5)}));
        folder.write("Baza/ArhIsh.dat", recordbytes::of(outgoing(91, 0)));
        folder.write("Temp/RabAnket.dat", QByteArray());
        folder.write("Temp/RabIsh.dat", QByteArray());
    }

    Tree tree() const
    {
        Tree t;
        const QDir root(folder.path("."));
        QDirIterator it(root.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString name = root.relativeFilePath(file);
            if (QFileInfo(file).isDir())
                t[name] = std::nullopt;
            else
                t[name] = folder.bytes(name);
        }
        return t;
    }

    // The program folder as the kill left it, byte for byte (a record proves files by their bytes).
    void putBack(const Tree& t) const
    {
        QDir root(folder.path("."));
        for (const QString& name : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            QFileInfo(root.filePath(name)).isDir() ? (void)QDir(root.filePath(name)).removeRecursively()
                                                   : (void)QFile::remove(root.filePath(name));
        for (const auto& [name, bytes] : t)
            bytes ? folder.write(name, *bytes) : (void)root.mkpath(name);
    }

    // Each card of the register once, in its card file or its archive.
    void expectEachCardOnce(const Tree& t) const
    {
        const struct {
            const char* main;
            const char* archive;
            qsizetype size;
            qsizetype gurN;
        } registers[] = {{"Baza/Anketi.dat", "Baza/ArhAnket.dat", sizeof(AnketaRec), offsetof(AnketaRec, GurN)},
                         {"Baza/KartIsh.dat", "Baza/ArhIsh.dat", sizeof(IshodRec), offsetof(IshodRec, GurN)}};
        for (const auto& r : registers) {
            std::map<std::int32_t, int> seen;
            for (const char* file : {r.main, r.archive}) {
                const QByteArray bytes = t.at(QString::fromLatin1(file)).value_or(QByteArray());
                EXPECT_EQ(bytes.size() % r.size, 0) << file;
                for (qsizetype at = 0; at + r.size <= bytes.size(); at += r.size) {
                    std::int32_t n = 0;
                    std::memcpy(&n, bytes.constData() + at + r.gurN, sizeof n);
                    ++seen[n];
                }
            }
            for (const auto& [n, times] : seen)
                EXPECT_EQ(times, 1) << r.main << " card " << n;
        }
    }

    TempProgramFolder folder;
};

struct Row {
    const char* name;
    std::function<bool()> killed;  // the command, killed at its moment: whether it stopped there
    // The read that fails: the first one of a file at or past this offset.
    qint64 from = 0;
    const char* only = nullptr;  // just this file (by name); every file the start reads when none
};

TEST_F(UnreadableAtStart, AReadErrorKeepsTheRecordAndTheNextStartSettlesIt)
{
    using maintenance::Disposal;
    const auto cutOff = [](const char* moment, int time) {
        return [=] { return stoppedAt(moment, [] { maintenance::cutOff(kCut, Disposal::ToArchive); }, time); };
    };
    const auto moveOne = [] {
        return stoppedAt(rebuild::MovedToArchive, [] {
            openFiles();
            maintenance::removeCard(4, 7005, Disposal::ToArchive);
        });
    };
    const Row rows[] = {
        {"a move of one card", moveOne},
        {"a compression",
         [] {
             return stoppedAt(rebuild::MovedToArchive, [] {
                 openFiles();
                 maintenance::compress(Disposal::ToArchive);
             });
         }},
        {"a cut-off in its incoming pass", cutOff(rebuild::MovedToArchive, 1)},
        {"a cut-off between its passes", cutOff(maintenance::IncomingCut, 1)},
        {"a cut-off in its outgoing pass", cutOff(rebuild::MovedToArchive, 2)},
        {"an import",
         [this] {
             AnketaStarRec old{};
             old.GurN = 50;
             old.Klu4 = 4050;
             old.NashaWxodDat = kCut;
             old.DaWrSozd = old.DWKorr = kCut;
             old.NeNashaIshDat = old.KontrolDate = old.KogdaIspolneno = old.DataOtpisano = old.NasheIshData = NulDate;
             old.DeloDat = NulDate;
             folder.write("Temp/old.dat", recordbytes::of(old));
             return stoppedAt(cardimport::Appended, [this] {
                 openFiles();
                 cardimport::pour(UnitGlo::FAnketi, cardimport::prepare(folder.path("Temp/old.dat"), UnitGlo::FAnketi));
             });
         }},
        {"a restore",
         [this] {
             writeZip(folder.path("b0000001.zip"), {{"Anketi.dat", blankCards<AnketaRec>({60, 61})},
                                                    {"KartIsh.dat", blankCards<IshodRec>({62})}});
             return stoppedAt(backup::EntryMoved,
                              [this] { backup::restore(folder.path("b0000001.zip"), folder.path("Baza")); });
         }},
        // The last window of a card file longer than two.
        {"a move of one card, its card file's last window", moveOne, 5 * qint64(sizeof(AnketaRec)), "Anketi.dat"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        layOut();
        ASSERT_TRUE(row.killed());
        ASSERT_TRUE(intent::stands());
        const Tree killed = tree();

        // The start as it goes when every read succeeds: what it says and leaves, and which of the
        // files the kill left it reads.
        QStringList left;
        for (const auto& [name, bytes] : killed)
            if (bytes)
                left << QFileInfo(folder.path(name)).canonicalFilePath();
        std::vector<QString> read;
        fileio::setReadFaultHook([&](const QString& path, qint64 offset, qint64) -> std::optional<fileio::Fault> {
            if (offset >= row.from && left.contains(path) && std::find(read.begin(), read.end(), path) == read.end()
                && (!row.only || QFileInfo(path).fileName() == QLatin1String(row.only)))
                read.push_back(path);
            return std::nullopt;
        });
        const QStringList settled = startrecovery::settle();
        fileio::setReadFaultHook({});
        ASSERT_EQ(settled.size(), 1);
        EXPECT_FALSE(settled[0].contains(QStringLiteral("не подтверждена"))) << settled[0].toStdString();
        ASSERT_FALSE(intent::stands());
        const Tree done = tree();
        expectEachCardOnce(done);
        ASSERT_FALSE(read.empty());

        for (const QString& file : read) {
            SCOPED_TRACE(file.toStdString());
            putBack(killed);
            bool failed = false;
            fileio::setReadFaultHook([&](const QString& path, qint64 offset, qint64) -> std::optional<fileio::Fault> {
                if (failed || path != file || offset < row.from)
                    return std::nullopt;
                failed = true;
                return fileio::Fault{0, EIO};
            });
            const QStringList said = startrecovery::settle();
            fileio::setReadFaultHook({});
            ASSERT_TRUE(failed);
            ASSERT_EQ(said.size(), 1);
            const QString& text = said[0];
            EXPECT_TRUE(intent::stands()) << text.toStdString();
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("чтение \"[^\"]*/%1\": ошибка устройства")
                                                             .arg(QRegularExpression::escape(QFileInfo(file).fileName())))))
                << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("не подтверждена"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("попробует снова при следующем запуске"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("не сохраняются"))) << text.toStdString();
            EXPECT_TRUE(intent::owned(folder.path("Baza/Anketi.dat")));
            if (text.contains(QStringLiteral("проверить не удалось"))) {
                EXPECT_EQ(tree(), killed);
            }

            EXPECT_EQ(startrecovery::settle(), settled);
            EXPECT_EQ(tree(), done);
            EXPECT_EQ(startrecovery::settle(), QStringList());
        }
    }
}

}  // namespace

namespace {

// A command whose record cannot read a file it names is refused with that read error, not told the
// file is missing, and leaves no record.
TEST_F(UnreadableAtStart, ARecordThatCannotReadAFileItNamesIsNotWritten)
{
    layOut();
    const QString anketi = folder.path("Baza/Anketi.dat");
    const QString archive = folder.path("Baza/ArhAnket.dat");
    for (const QString& unreadable : {archive, anketi}) {
        SCOPED_TRACE(unreadable.toStdString());
        intent::Record record;
        record.command = QStringLiteral("cut-off");
        record.appends.push_back({archive, QFileInfo(archive).size(), 0});
        record.found = {anketi};
        const QString real = QFileInfo(unreadable).canonicalFilePath();
        fileio::setReadFaultHook([&](const QString& path, qint64, qint64) -> std::optional<fileio::Fault> {
            return path == real ? std::optional<fileio::Fault>(fileio::Fault{0, EIO}) : std::nullopt;
        });
        try {
            intent::Journal journal(record);
            ADD_FAILURE() << "written";
        } catch (const IoError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Ошибка ввода-вывода: чтение \"%1\": ошибка устройства")
                                           .arg(QDir::toNativeSeparators(unreadable)));
        }
        fileio::setReadFaultHook({});
        EXPECT_FALSE(intent::stands());
    }
}

// A file a record would name that is not there as the command found it is said as what it is.
TEST_F(UnreadableAtStart, ARecordThatCannotProveAFileSaysWhatIsWrongWithIt)
{
    const QString archive = folder.path("Baza/ArhAnket.dat");
    const qint64 size = QFileInfo(archive).size();
    const struct {
        const char* name;
        std::function<void()> make;
        qint64 length;
        QString said;
    } rows[] = {
        {"absent", [&] { QFile::remove(archive); }, 0, QStringLiteral("нет файла \"%1\"")},
        {"a folder", [&] { QFile::remove(archive); QDir().mkpath(archive); }, 0, QStringLiteral("\"%1\" - не файл")},
        {"shorter", [] {}, size + 1, QStringLiteral("файл \"%1\" короче, чем его нашла команда")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = folder.bytes("Baza/ArhAnket.dat");
        row.make();
        intent::Record record;
        record.command = QStringLiteral("move");
        record.appends.push_back({archive, row.length, 0});
        try {
            intent::Journal journal(record);
            ADD_FAILURE() << "written";
        } catch (const IoError& error) {
            EXPECT_TRUE(error.message().endsWith(row.said.arg(QDir::toNativeSeparators(archive))))
                << error.message().toStdString();
        }
        EXPECT_FALSE(intent::stands());
        QDir(archive).removeRecursively();
        folder.write("Baza/ArhAnket.dat", bytes);
    }
}

}  // namespace
