/*
 * Builds the envelope dialog: fifteen line edits for sender and addressee, a preview check box and
 * two envelope-size buttons, arranged in a grid. fill() loads the sender from the owner's global
 * settings and the addressee from the card. Each size button passes the edits' texts to
 * UnitGlo::PishiKonvert under a form kind, then starts the report printer with that same kind. The
 * preview box writes the global UnitGlo::RegimPechati.
 */
#include "reports/envelope_window.h"

#include "core/reports/report_envelope.h"
#include "core/settings/settings_nokor.h"
#include "core/shared/unitglo_state.h"
#include "platform/handler_guard.h"
#include "reports/report_printer_start.h"
#include "widgets/color_button.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Each edit is parented to the dialog, so Qt deletes it with the window. The object name lets the
// edit be found by name.
QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Both size buttons share one fixed size of 170 by 40, so the row of commands stays even.
TdxfColorButton* envelopeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = roundButton(name, caption, Qt::white, {}, parent);
    button->setFixedSize(170, 40);
    return button;
}

}  // namespace

TKonverti::TKonverti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Konverti"));
    setWindowTitle(QStringLiteral("На конверт напечатать информацию"));

    Firma = edit(this, "Firma");
    Dolgnost = edit(this, "Dolgnost");
    Gorod = edit(this, "Gorod");
    OblKr = edit(this, "OblKr");
    Raion = edit(this, "Raion");
    UlDomKv = edit(this, "UlDomKv");
    PochtInd = edit(this, "PochtInd");
    FIOKomu = edit(this, "FIOKomu");
    DolgnKomu = edit(this, "DolgnKomu");
    NazvOrgan = edit(this, "NazvOrgan");
    GorodKomu = edit(this, "GorodKomu");
    OblKomu = edit(this, "OblKomu");
    RaionKomu = edit(this, "RaionKomu");
    UlKvKomu = edit(this, "UlKvKomu");
    IndexKomu = edit(this, "IndexKomu");

    // Starts checked. The global mode is not written here, only when the user clicks the box.
    PredPro = new QCheckBox(QStringLiteral("Предварительный просмотр"), this);
    PredPro->setObjectName(QStringLiteral("PredPro"));
    PredPro->setToolTip(QStringLiteral("Включить или Выключить"));
    PredPro->setChecked(true);
    // A Latin "x" in one caption and a Cyrillic "х" in the other, as the forms have always had them.
    Polovina = envelopeButton(this, "Polovina", QStringLiteral("Конверт 162x227"));
    Tret = envelopeButton(this, "Tret", QStringLiteral("Конверт 108х218"));

    // The sender on the left, the addressee on the right; the address rows share their labels.
    auto* grid = new QGridLayout;
    auto label = [this](const QString& text) { return new QLabel(text, this); };
    grid->addWidget(label(QStringLiteral("ФИО")), 0, 0);
    grid->addWidget(Firma, 0, 1);
    grid->addWidget(label(QStringLiteral("ФИО")), 0, 2);
    grid->addWidget(FIOKomu, 0, 3);
    grid->addWidget(label(QStringLiteral("Должность")), 1, 0);
    grid->addWidget(Dolgnost, 1, 1);
    grid->addWidget(label(QStringLiteral("Должность")), 1, 2);
    grid->addWidget(DolgnKomu, 1, 3);
    // The organisation row has a label and an edit on the addressee side only, so columns 0 and 1
    // of row 2 stay empty.
    grid->addWidget(label(QStringLiteral("Название организации")), 2, 2);
    grid->addWidget(NazvOrgan, 2, 3);
    const struct {
        const char* text;
        QLineEdit* sender;
        QLineEdit* addressee;
    } rows[] = {{"Город", Gorod, GorodKomu},       {"Обл/край/респ", OblKr, OblKomu},
                {"Район", Raion, RaionKomu},       {"улица д.к.кв.", UlDomKv, UlKvKomu},
                {"Индекс", PochtInd, IndexKomu}};
    // The shared address rows begin under the three rows above. Each row's single label sits in
    // column 0 and serves both sides, so column 2 stays empty from row 3 down.
    int row = 3;
    for (const auto& r : rows) {
        grid->addWidget(label(QString::fromUtf8(r.text)), row, 0);
        grid->addWidget(r.sender, row, 1);
        grid->addWidget(r.addressee, row, 3);
        ++row;
    }
    // Column 1 holds the sender's edits and column 3 the addressee's. The addressee's side is kept
    // wider.
    grid->setColumnMinimumWidth(1, 220);
    grid->setColumnMinimumWidth(3, 260);

    auto* commands = new QHBoxLayout;
    commands->addWidget(PredPro);
    commands->addStretch();
    commands->addWidget(Polovina);
    commands->addWidget(Tret);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(commands);

    connectGuarded(Polovina, &QAbstractButton::clicked, this, &TKonverti::PolovinaClick);
    connectGuarded(Tret, &QAbstractButton::clicked, this, &TKonverti::TretClick);
    // Only the user's clicks change the report mode, not a programmatic check.
    connectGuarded(PredPro, &QAbstractButton::clicked, this, &TKonverti::PredProClick);
}

void TKonverti::fill(const Adresat& komu)
{
    // The sender is reloaded from the global settings on every fill, so sender edits typed in the
    // window are overwritten the next time a card fills it.
    PochtInd->setText(UnitGlo::WladIndex);
    Gorod->setText(UnitGlo::WladGorod);
    OblKr->setText(UnitGlo::WladOblKr);
    Raion->setText(UnitGlo::WladRaion);
    UlDomKv->setText(UnitGlo::WladUlDomKv);
    Firma->setText(UnitGlo::Wladelec);
    Dolgnost->setText(UnitGlo::WladDolgn);
    FIOKomu->setText(komu.FIOKomu);
    DolgnKomu->setText(komu.DolgnKomu);
    NazvOrgan->setText(komu.NazvOrgan);
    GorodKomu->setText(komu.GorodKomu);
    OblKomu->setText(komu.OblKomu);
    RaionKomu->setText(komu.RaionKomu);
    UlKvKomu->setText(komu.UlKvKomu);
    IndexKomu->setText(komu.IndexKomu);
    // Long texts are shown from their beginning.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
}

void TKonverti::PolovinaClick()
{
    // The kind string for the 162x227 button. The same string names both the data written and the
    // printer run.
    PishiKonvert(QStringLiteral("KonA8"));
}

void TKonverti::TretClick()
{
    // The kind string for the 108x218 button, used the same way as KonA8.
    PishiKonvert(QStringLiteral("KonA9"));
}

void TKonverti::PredProClick()
{
    // There are only two modes: Prosm while the box is checked, Molcha otherwise. The value is
    // global, so it stays after the window closes.
    UnitGlo::RegimPechati = PredPro->isChecked() ? QStringLiteral("Prosm") : QStringLiteral("Molcha");
}

// The sender's district and position stay in the window: the envelope forms have no place for them.
void TKonverti::PishiKonvert(const QString& kind)
{
    // The sender's part takes five texts and the addressee's eight, in the order the Adresat type
    // lists them.
    UnitGlo::PishiKonvert(kind, {Firma->text(), Gorod->text(), OblKr->text(), UlDomKv->text(), PochtInd->text(),
                                 {FIOKomu->text(), DolgnKomu->text(), NazvOrgan->text(), GorodKomu->text(),
                                  OblKomu->text(), RaionKomu->text(), UlKvKomu->text(), IndexKomu->text()}});
    // Data file first, printer second. If the write throws, the printer is not reached.
    UnitGlo::ZapustitOtchet(kind);
}
