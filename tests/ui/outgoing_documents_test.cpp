/*
 * Checks what the outgoing card hands to its attachments window and to the letters built from it.
 * The TDokKart opener is replaced by a lambda that only fills the window and sets a flag, so
 * clicking PuskDokKart opens no modal loop. Letters go to the fixture's recording letter maker,
 * whose made list holds the target document and the placeholder values in order.
 */
#include "outgoing_window_fixture.h"

#include "widgets/masked_date_edit.h"
#include "widgets/phone_edit.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

TEST_F(OutgoingWindowTest, AttachmentsAndLettersOfTheOutgoingCard)
{
    writeCards(2);
    TIshod& ishod = open();
    // Index 1 is the second card, whose key 700002 and subject "Ответ 2" the window must show.
    ishod.showCardAt(1);
    TDokKart dokKart;
    bool opened = false;
    ishod.setOpener(QStringLiteral("TDokKart"), [&] {
        dokKart.fill(ishod.attachmentsCard());
        opened = true;
    });
    click("PuskDokKart");
    ASSERT_TRUE(opened);
    EXPECT_EQ(dokKart.findChild<QGroupBox*>("OkKart")->title(), " Исходящего документв Карточка ");
    EXPECT_EQ(dokKart.findChild<QLineEdit*>("Klu4DK")->text(), "700002");
    EXPECT_EQ(dokKart.findChild<QLineEdit*>("NazWhDok")->text(), "Ответ 2");

    // The reply is named by the outgoing card and filled from its correspondent and executor.
    QDir(folder.path({})).mkdir("Otveti");
    dokKart.FormActivate();
    dokKart.findChild<QPushButton*>("Otvet")->click();
    ASSERT_EQ(doubles.letterMaker.made.size(), 1);
    const auto& letter = doubles.letterMaker.made[0];
    EXPECT_EQ(letter.document, folder.path("Otveti/700002.doc"));
    QStringList values;
    for (const auto& p : letter.placeholders)
        values << p.value;
    // The values are compared as one ordered list, so a placeholder moved, added or dropped fails
    // here as well as a wrong value.
    EXPECT_EQ(values, (QStringList{"", "Завод", "Сидоров С.С.", ", , , ", "Сидоров С.С.", "их-7", "10.02.2024", "",
                                   "строка 1\nстрока 2", "Петров П.П.", ""}));
}

TEST_F(OutgoingWindowTest, LettersTakeTheirDateFromTheMaskedEditAndTheTelephoneAsDigits)
{
    writeCards(2);
    TIshod& ishod = open();
    ishod.showCardAt(1);
    auto* date = find<MaskedDateEdit>("IshDatKorN");
    const struct {
        std::function<void()> change;  // what the person did to the date
        QString ihdat;
    } cases[] = {
        {[] {}, "10.02.2024"},
        {[&] { date->setValue(day(2024, 1, 15)); }, "15.01.2024"},  // as "Вставить" from the incoming list
        {[&] { date->setText("03.03.2024"); }, "03.03.2024"},        // typed
        {[&] { date->setValue(NulDate); }, "01.01.1901"},            // the empty date
    };
    // The cases change the same edit one after another, and placeholders are rebuilt after each
    // change, so #ihdat# follows the edit as it stands; the empty date comes out as 01.01.1901
    // rather than blank.
    for (const auto& c : cases) {
        c.change();
        for (const auto& p : letters::placeholders(letters::Kind::Otvet, ishod.attachmentsCard().letterSource())) {
            if (p.text == "#ihdat#") {
                EXPECT_EQ(p.value, c.ihdat);
            }
        }
    }
    // Both an empty and a full phone go through unchanged as digits, with no mask characters
    // added.
    for (const QString& digits : {QString(), QStringLiteral("4951234567")}) {
        find<PhoneEdit>("TelIspoln")->setDigits(digits);
        EXPECT_EQ(ishod.attachmentsCard().letterSource().executorPhone, digits);
    }
}
