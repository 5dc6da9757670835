/*
 * Checks that inserting from the correspondents' and employees' directories fills the right boxes
 * of the outgoing card, chosen by the context string put into UnitGlo::OtkudaVyzov before the
 * Vstavit button is clicked. Rows are picked by emitting mousePressed on each directory's FiKo
 * grid. The text helper reads each box through its own widget type, so telephone boxes are
 * compared as digits.
 */
#include "directory_fixture.h"

#include "outgoing/outgoing_window.h"

#include <QAbstractButton>

TEST_F(DirectoryTest, OutgoingWriteBacksKeepTheCorrespondentsCodeApartFromTheEmployees)
{
    writeFirms({{1, "Петров", "Тула", "ООО Ромашка"}, {2, "Сидоров", "Омск", "АО Порт"}});
    writeStaff({{1, "Орлов", "ОК", "8 (473) 200-10-20"}, {2, "Зуева", "Склад", "12"}});
    openAll();
    TIshod ishod(window.get());
    ishod.setDirectoryWindows(sotr.get(), rekv.get());
    ishod.show();
    const auto control = [&](const char* name) { return in<QWidget>(&ishod, name); };
    const auto text = [&](const char* name) {
        QWidget* w = control(name);
        if (auto* box = qobject_cast<PickListCombo*>(w))
            return box->text();
        if (auto* phone = qobject_cast<PhoneEdit*>(w))
            return phone->digits();
        return qobject_cast<QLineEdit*>(w)->text();
    };
    // The context is set before the click because the tests below show it alone decides which
    // boxes the insert fills.
    const auto insert = [](QWidget* directory, const char* context) {
        UnitGlo::OtkudaVyzov = QString::fromUtf8(context);
        in<QAbstractButton>(directory, "Vstavit")->click();
    };
    sotr->show();
    emit in<StringGrid>(sotr.get(), "FiKo")->mousePressed(1, 1);
    sotr->setCardText(QStringLiteral("DolgnSotr"), QStringLiteral("Начальник"));
    rekv->show();
    // Row 2 of the correspondents is Сидоров, whose code 2 the insert must put into nKod.
    emit in<StringGrid>(rekv.get(), "FiKo")->mousePressed(1, 2);

    insert(rekv.get(), "Из Исходящих");
    EXPECT_EQ(text("FIOKor"), "Сидоров");
    EXPECT_EQ(text("PredprKor"), "АО Порт");  // filled first, and no look-up of the name after it
    EXPECT_EQ(text("DolgnKor"), "Должность 2");
    EXPECT_EQ(text("zGorod"), "Омск");
    EXPECT_EQ(text("nKod"), "2");

    insert(sotr.get(), "ИсходИсполнитель");
    EXPECT_EQ(text("FIOIspoln"), "Орлов");
    EXPECT_EQ(text("OtdelIspoln"), "ОК");
    // The employee's "8 (473) 200-10-20" arrives as ten digits, without the leading 8 or any
    // separators.
    EXPECT_EQ(text("TelIspoln"), "4732001020");
    insert(sotr.get(), "ИсходПодпис");
    EXPECT_EQ(text("KemPodpis"), "Орлов");
    EXPECT_EQ(text("DolgnPodp"), "Начальник");
    EXPECT_EQ(text("nKod"), "2");  // the employees' entries leave the correspondent's code

    // The bird copies the correspondent of that code.
    qobject_cast<PickListCombo*>(control("PredprKor"))->setText(QStringLiteral("другое"));
    // The bird looks the correspondent up by nKod, which is still 2, so it restores that firm's
    // name over the typed "другое".
    in<QAbstractButton>(&ishod, "nPtica")->click();
    EXPECT_EQ(text("PredprKor"), "АО Порт");

    // A context of the incoming card writes nothing into the outgoing one.
    qobject_cast<PickListCombo*>(control("FIOKor"))->setText(QStringLiteral("x"));
    insert(rekv.get(), "Из Входящих");
    EXPECT_EQ(text("FIOKor"), "x");
}
