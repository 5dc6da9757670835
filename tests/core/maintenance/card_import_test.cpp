#include "core/maintenance/card_import.h"

#include "core/shared/unitglo_state.h"
#include "core/storage/errors.h"
#include "core/storage/record_bytes.h"
#include "core/text/date_value.h"

#include "../temp_program_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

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
    std::memset(&r, 0x33, sizeof r);
    r.GurN = n;
    r.Klu4 = 9000 + n;
    return r;
}

class CardImportTest : public ::testing::Test {
protected:
    ~CardImportTest() override
    {
        UnitGlo::FAnketi.close();
        UnitGlo::FArhAnket.close();
    }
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

TEST_F(CardImportTest, ThreeOldCardsFollowTenCardsUnchangedApartFromTheNewFields)
{
    QByteArray present;
    for (int i = 1; i <= 10; ++i)
        present += recordbytes::of(presentCard(i));
    folder.write("Baza/Anketi.dat", present);
    UnitGlo::FAnketi.openOrCreate();
    const std::vector<AnketaStarRec> old{oldCard(1), oldCard(2), oldCard(3)};
    writeOld(old, QByteArray(100, 'x'));  // a trailing part shorter than a record is not read

    const auto plan = cardimport::prepare(oldPath(), UnitGlo::FAnketi);
    EXPECT_EQ(plan.keysInTarget, 0);
    cardimport::pour(UnitGlo::FAnketi, plan);

    const QByteArray after = folder.bytes("Baza/Anketi.dat");
    ASSERT_EQ(recordbytes::count<AnketaRec>(after), 13);
    EXPECT_EQ(after.left(present.size()), present);
    for (int i = 0; i < 3; ++i) {
        const QByteArray card = after.mid(qsizetype(10 + i) * 1176, 1176);
        EXPECT_EQ(card.left(1087), recordbytes::of(old[std::size_t(i)]).left(1087)) << i;
        const AnketaRec r = recordbytes::at<AnketaRec>(card, 0);
        EXPECT_EQ(r.Marker.get(), "$00FF80FF");
        EXPECT_EQ(r.Wagnost.size(), 0);
        EXPECT_EQ(r.TelIspoln.size(), 0);
        EXPECT_EQ(r.ZvanAft.size(), 0);
        EXPECT_EQ(card.mid(1098), QByteArray(1176 - 1098, '\0')) << "everything after the sticker is empty";
    }
}

TEST_F(CardImportTest, TheSameFilePouredTwiceCountsItsKeysAlreadyThere)
{
    UnitGlo::FArhAnket.openOrCreate();
    writeOld({oldCard(1), oldCard(2)});
    cardimport::pour(UnitGlo::FArhAnket, cardimport::prepare(oldPath(), UnitGlo::FArhAnket));
    writeOld({oldCard(2), oldCard(3)});
    EXPECT_EQ(cardimport::prepare(oldPath(), UnitGlo::FArhAnket).keysInTarget, 1);
}

TEST_F(CardImportTest, TheProgramsOwnRecordFilesAreRefused)
{
    folder.write("Baza/Anketi.dat", QByteArray(1088 * 2, '\0'));
    UnitGlo::FAnketi.openOrCreate();
    UnitGlo::FArhAnket.openOrCreate();
    for (const char* own : {"Baza/Anketi.dat", "Baza/ArhAnket.dat", "Temp/RabAnket.dat", "Dostup.dat"}) {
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

}  // namespace
