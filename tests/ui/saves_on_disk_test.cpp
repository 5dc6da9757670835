// "Записать" returns once what it wrote is on disk: a power cut right after it keeps the card.

#include "directory_fixture.h"
#include "outgoing_window_fixture.h"

#include <QAbstractButton>

#include "../core/disk_calls.h"

namespace {

void expectSynced(const DiskCalls& calls, const std::vector<const char*>& files)
{
    for (const char* file : files)
        EXPECT_TRUE(calls.syncedAfterWriting(QString::fromLatin1(file))) << file;
}

}  // namespace

TEST_F(DirectoryTest, TheSavesOfTheIncomingCardAndOfBothDirectoriesSyncWhatTheyWrote)
{
    writeCards(3);
    writeFirms({{1, "Петров", "Тверь", "ООО Лес"}, {2, "Абрамов", "Омск", "АО Порт"}});
    writeStaff({{1, "Орлов", "ОК", ""}, {2, "Зуев", "ОК", ""}});
    openAll();
    const auto save = [](DirectoryWindow* w) { in<QAbstractButton>(w, "Sohran")->click(); };
    const auto newEntry = [save](DirectoryWindow* w, const char* nameControl) {
        w->show();
        in<QAbstractButton>(w, "Dob")->click();
        w->setCardText(QString::fromLatin1(nameControl), QStringLiteral("Новиков"));
        save(w);
    };
    const auto storedEntry = [save](DirectoryWindow* w) {
        emit in<StringGrid>(w, "FiKo")->mousePressed(1, 1);
        save(w);
    };
    const struct {
        const char* what;
        std::function<void()> save;
        std::vector<const char*> files;
    } cases[] = {
        // The shown card stores the empty row of its co-executor grid too.
        {"stored incoming card", [this] { click("nSave"); }, {"SpSoisp.dat", "Anketi.dat"}},
        {"new incoming card", [this] { click("nNew"); click("nSave"); }, {"Anketi.dat"}},
        {"new correspondent", [&] { newEntry(rekv.get(), "FIORuk"); }, {"FirmKod.dat"}},
        {"stored correspondent", [&] { storedEntry(rekv.get()); }, {"FirmKod.dat"}},
        {"new employee", [&] { newEntry(sotr.get(), "FIOSotr"); }, {"SotrKod.dat"}},
        {"stored employee", [&] { storedEntry(sotr.get()); }, {"SotrKod.dat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DiskCalls calls;
        c.save();
        expectSynced(calls, c.files);
    }
    EXPECT_EQ(storedCount(), 4);
    EXPECT_EQ(folder.bytes("Baza/FirmKod.dat").size(), 3 * 400);
    EXPECT_EQ(folder.bytes("Baza/SotrKod.dat").size(), 3 * 416);
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

// A sync that fails is a save that failed: the window says so with the file, stores nothing and
// stays on the new card, so the next "Записать" stores it.
TEST_F(MainWindowTest, ASaveWhoseSyncFailsIsShownAndStoresNothing)
{
    writeCards(3);
    open();
    const QByteArray before = folder.bytes("Baza/Anketi.dat");
    click("nNew");
    find<QLineEdit>("NashWxodNom")->setText("7-вх");
    {
        const DiskCalls calls([](const DiskCalls::Call& call) {
            return call.what == DiskCalls::What::Sync && call.file == QStringLiteral("Anketi.dat");
        });
        click("nSave");
    }
    ASSERT_EQ(doubles.messages.boxes.size(), 1);
    const QString shown = doubles.messages.boxes[0].text;
    EXPECT_EQ(doubles.messages.boxes[0].icon, MsgIcon::Error);
    EXPECT_TRUE(shown.contains(UnitGlo::FAnketi.path())) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("ошибка устройства"))) << shown.toStdString();
    EXPECT_EQ(folder.bytes("Baza/Anketi.dat"), before);
    EXPECT_EQ(UnitGlo::Regim, "New");

    click("nSave");
    ASSERT_EQ(storedCount(), 4);
    EXPECT_EQ(storedCard(3).NashWxodNom.get(), "7-вх");
}

// The co-executors are written and synced before the card, and only when their rows changed: a
// save of rows as stored costs their file nothing, and the card is synced all the same.
TEST_F(MainWindowTest, ASaveWritesTheCoExecutorsFirstAndOnlyWhenTheirRowsChanged)
{
    writeCards(3);
    open();
    using Calls = std::vector<std::string>;
    const Calls cardOnly{"write Anketi.dat", "sync Anketi.dat"};
    const Calls both{"write SpSoisp.dat", "sync SpSoisp.dat", "write Anketi.dat", "sync Anketi.dat"};
    const struct {
        const char* what;
        QString name;
        const Calls& calls;
    } saves[] = {
        {"the empty row, first stored", "", both},
        {"the empty row as stored", "", cardOnly},
        {"a co-executor named", "Акимов А.А.", both},
        {"the co-executor as stored", "Акимов А.А.", cardOnly},
    };
    auto* grid = find<StringGrid>("SoIspTab");
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        grid->setRowCells(1, {save.name, ""});
        const DiskCalls calls;
        click("nSave");
        Calls seen;
        for (const DiskCalls::Call& call : calls.all())
            seen.push_back((call.what == DiskCalls::What::Write  ? "write "
                            : call.what == DiskCalls::What::Sync ? "sync "
                                                                 : "other ")
                           + call.file.toStdString());
        EXPECT_EQ(seen, save.calls);
    }
    EXPECT_EQ(folder.bytes("Baza/SpSoisp.dat").size(), 88);
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}

TEST_F(OutgoingWindowTest, ASaveSyncsTheCardItWrote)
{
    writeCards(2);
    open();
    // A new card, then the same card stored again.
    for (const bool newCard : {true, false}) {
        SCOPED_TRACE(newCard ? "new card" : "stored card");
        if (newCard)
            click("nNew");
        const DiskCalls calls;
        click("nSave");
        expectSynced(calls, {"KartIsh.dat"});
    }
    EXPECT_EQ(storedCount(), 3);
    EXPECT_TRUE(doubles.messages.boxes.isEmpty());
}
