// The outgoing window's commands that hand the card or the working selection on: the refusal of a
// second card under a key already in the file, the working table to a workbook and to the book
// report, the full card of the card shown and the envelope of its addressee.
#include "outgoing_window_fixture.h"

#include "core/text/cp1251.h"
#include "platform/service_doubles.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QLineEdit>

#include "window_controls.h"

namespace {

TEST_F(OutgoingWindowTest, ANewCardWithAKeyAlreadyInTheFileIsNotAppended)
{
    writeCards(2);
    open();
    const QByteArray before = folder.bytes("Baza/KartIsh.dat");
    click("nNew");
    find<QLineEdit>("Klu4Ishod")->setText(QString::number(card(1).Klu4));
    click("nSave");
    EXPECT_EQ(takeBoxes(doubles.messages),
              QStringList{QStringLiteral("Карточка не записана: Карточка с уникальным номером %1 уже есть в картотеке; "
                                         "вторую с тем же номером не запишу. Откройте новый бланк или скопируйте "
                                         "карточку.")
                              .arg(card(1).Klu4)});
    EXPECT_EQ(folder.bytes("Baza/KartIsh.dat"), before);
}

TEST_F(OutgoingWindowTest, TheWorkingTableGoesToAWorkbookAndToTheBookAsShown)
{
    writeCards(3);
    open();
    find<QLineEdit>("NashIshNom")->setText("-ис");
    click("BitBtn3");  // every card into the working file
    ASSERT_EQ(UnitGlo::FRabIsh.count(), 3);

    click("RabExc");
    ASSERT_EQ(doubles.spreadsheet.workbooks.size(), 1);
    const auto& book = doubles.spreadsheet.workbooks.last();
    const StringGrid* grid = find<StringGrid>("RabTab");
    ASSERT_EQ(grid->rowCount(), 4);  // the heading and the three cards
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->colCount(); ++c)
            EXPECT_EQ(book.text(r + 1, c + 1), grid->cells(c, r)) << r << "," << c;
    EXPECT_TRUE(book.cells.values().contains(QStringLiteral("2-ис")));

    UnitGlo::RegimPechati = QStringLiteral("Molcha");  // the book goes to the printer at once
    doubles.messages.answers = {MsgAnswer::No};
    click("KnigaIshRab");
    EXPECT_EQ(takeBoxes(doubles.messages), QStringList{QStringLiteral("Подробности при печати: Фабулу допечатать ?")});
    const QString data = cp1251::decode(folder.bytes("REPORT/KniIsDat.txt"));
    for (int n : {1, 2, 3})
        EXPECT_TRUE(data.contains(QStringLiteral("NazwDok:Ответ %1").arg(n))) << n;
    ASSERT_FALSE(doubles.launcher.starts.isEmpty());
    EXPECT_EQ(doubles.launcher.starts.last().arguments.join(QLatin1Char(' ')).toStdString(),
              "KniIsDat.txt KniIsPic.rtf KniIsRep.rtf - /p");
    UnitGlo::RegimPechati.clear();
}

TEST_F(OutgoingWindowTest, TheFullCardAndTheEnvelopeAreOfTheCardShown)
{
    writeCards(3);
    TIshod& ishod = open();
    click("SpeedButBeg");
    click("SpeedButNext");  // card 2
    find<QAction>("N6")->trigger();
    const QString full = cp1251::decode(folder.bytes("REPORT/IsPolDat.txt"));
    EXPECT_TRUE(full.contains(QStringLiteral("GuN:%1").arg(card(2).GurN))) << full.toStdString();
    EXPECT_TRUE(full.contains(QStringLiteral("NIN:2-ис")));

    int opened = 0;
    TKonverti::Adresat addressee;
    ishod.setOpener(QStringLiteral("TKonverti"), [&] {
        ++opened;
        addressee = ishod.envelopeAddressee();
    });
    find<QAction>("N12")->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(addressee.FIOKomu, QStringLiteral("Сидоров С.С."));
    EXPECT_EQ(addressee.NazvOrgan, QStringLiteral("Завод"));

    // A new card is not stored yet: it has no full card to print.
    click("nNew");
    find<QAction>("N6")->trigger();
    EXPECT_EQ(takeBoxes(doubles.messages), QStringList{QStringLiteral("Карточка не записана: Новая карточка ещё не записана.")});
}

}  // namespace
